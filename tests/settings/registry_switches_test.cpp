// The registry debug switches against the registry store of this platform, and so, on Windows, the tests of that
// store (registry_store_win32.cpp). Their caches live for the process, so every test here must run in a process of
// its own, with a store it sets up before its first question.
#include <atomic>
#include <thread>
#include <vector>

#include "settings/switch_store.h"
#include "support/kernel_test.h"

namespace {

class RegistrySwitchesTest : public KernelTest {
 protected:
  void TearDown() override { EXPECT_EQ(sink::Count(), 0u) << "the switches report nothing"; }

  SwitchStore store_;
};

// The five switches in one row, so that a test tells at a glance which one is off.
struct Answers {
  int validateCoreMath, boundarySelfXO, geom3dBoundary, validateAllGTSrfBnd, mathValidateLevel;
};

::testing::AssertionResult AnswerAll(const Answers& expected) {
  const Answers got = {CheckRegistryValidateCoreMath(), CheckRegistryBoundarySelfXO(), CheckRegistryForGeom3dBoundary(),
                       CheckRegistryValidateAllGTSrfBnd(), CheckRegistryForMathValidateLevel()};
  if (got.validateCoreMath == expected.validateCoreMath && got.boundarySelfXO == expected.boundarySelfXO &&
      got.geom3dBoundary == expected.geom3dBoundary && got.validateAllGTSrfBnd == expected.validateAllGTSrfBnd &&
      got.mathValidateLevel == expected.mathValidateLevel)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "answers " << got.validateCoreMath << " " << got.boundarySelfXO << " "
                                       << got.geom3dBoundary << " " << got.validateAllGTSrfBnd << " "
                                       << got.mathValidateLevel << ", expected " << expected.validateCoreMath << " "
                                       << expected.boundarySelfXO << " " << expected.geom3dBoundary << " "
                                       << expected.validateAllGTSrfBnd << " " << expected.mathValidateLevel;
}

constexpr Answers kInitialAnswers = {0, 0, 1, 0, 0};

TEST_F(RegistrySwitchesTest, WithoutTheKeyEverySwitchGivesItsInitialAnswer) {
  EXPECT_TRUE(AnswerAll(kInitialAnswers));
  EXPECT_FALSE(store_.HasKey());
}

TEST_F(RegistrySwitchesTest, WithoutTheValuesEverySwitchGivesItsInitialAnswer) {
  store_.AddKey();
  store_.SetDword("Unrelated", 1);
  EXPECT_TRUE(AnswerAll(kInitialAnswers));
}

// Each switch gets another value in each of the next tests, so that a switch reading another's value shows.
TEST_F(RegistrySwitchesTest, TheFirstDataByteDecides) {
  store_.SetDword("ValidateMathEnabled", 257);  // first byte 1
  store_.SetDword("ValidateBndSelfInterXO", 256);
  store_.SetDword("SkipCheckGeom3dBoundaries", 1);
  store_.SetDword("ValidateAllGTSrfBnd", 1);
  store_.SetDword("MathValidateLevel", 255);
  EXPECT_TRUE(AnswerAll({1, 0, 0, 1, -1}));
}

TEST_F(RegistrySwitchesTest, TheFirstDataByteDecidesWhateverTheType) {
  store_.SetDword("ValidateMathEnabled", 256);
  store_.SetBinary("ValidateBndSelfInterXO", {1, 9, 9, 9});  // exactly 4 bytes fit
  store_.SetDword("SkipCheckGeom3dBoundaries", 2);
  store_.SetString("ValidateAllGTSrfBnd", "1");  // starts with the character code of 1
  store_.SetDword("MathValidateLevel", 300);     // first byte 44
  EXPECT_TRUE(AnswerAll({0, 1, 1, 0, 44}));
}

// Data that does not fit 4 bytes is not read at all: its first byte would give other answers.
TEST_F(RegistrySwitchesTest, DataLongerThanFourBytesIsNotRead) {
  store_.SetBinary("ValidateMathEnabled", {1, 0, 0, 0, 0});
  store_.SetString("ValidateBndSelfInterXO", "\x01xyz");  // 5 bytes with the terminator
  store_.SetBinary("SkipCheckGeom3dBoundaries", {1, 2, 3, 4, 5});
  store_.SetBinary("ValidateAllGTSrfBnd", {1, 0, 0, 0, 0, 0, 0, 0});
  store_.SetBinary("MathValidateLevel", {5, 0, 0, 0, 0});
  EXPECT_TRUE(AnswerAll(kInitialAnswers));
}

TEST_F(RegistrySwitchesTest, ChangesAfterTheFirstQueryAreNotSeenAlsoAfterTheReset) {
  store_.SetDword("ValidateMathEnabled", 1);
  store_.SetDword("ValidateBndSelfInterXO", 1);
  store_.SetDword("SkipCheckGeom3dBoundaries", 1);
  store_.SetDword("ValidateAllGTSrfBnd", 1);
  store_.SetDword("MathValidateLevel", 3);
  const Answers first = {1, 1, 0, 1, 3};
  EXPECT_TRUE(AnswerAll(first));
  for (const char* name : {"ValidateMathEnabled", "ValidateBndSelfInterXO", "SkipCheckGeom3dBoundaries",
                           "ValidateAllGTSrfBnd", "MathValidateLevel"})
    store_.SetDword(name, 2);
  EXPECT_TRUE(AnswerAll(first));
  ResetRegistryValidationMathFlag();
  EXPECT_EQ(CheckRegistryValidateCoreMath(), 1);
  store_.RemoveKey();
  ResetRegistryValidationMathFlag();
  EXPECT_TRUE(AnswerAll(first));
}

// The registry's value is never read; the level given is kept as it is, also outside the signed byte's range.
TEST_F(RegistrySwitchesTest, SetMathValidateLevelBeforeTheFirstQuery) {
  store_.SetDword("MathValidateLevel", 3);
  SetMathValidateLevel(5);
  EXPECT_EQ(CheckRegistryForMathValidateLevel(), 5);
  SetMathValidateLevel(-1000);
  EXPECT_EQ(CheckRegistryForMathValidateLevel(), -1000);
  EXPECT_TRUE(AnswerAll({0, 0, 1, 0, -1000})) << "no other switch moves";
}

TEST_F(RegistrySwitchesTest, SetMathValidateLevelAfterTheFirstQuery) {
  store_.SetDword("MathValidateLevel", 3);
  EXPECT_EQ(CheckRegistryForMathValidateLevel(), 3);
  SetMathValidateLevel(5);
  EXPECT_EQ(CheckRegistryForMathValidateLevel(), 5);
}

char* Name(const char* name) { return const_cast<char*>(name); }

// The cache remembers the name it holds: the same name is answered from it, another name is read or created and
// takes its place.
TEST_F(RegistrySwitchesTest, DebugEntryCreatesTheKeyWithTheDefaultAndCachesPerName) {
  EXPECT_EQ(CheckDebugRegEntryCoreMath(Name("A"), 7), 7);
  uint32_t stored = 0;
  EXPECT_TRUE(store_.Dword("A", &stored));
  EXPECT_EQ(stored, 7u);

  store_.SetDword("A", 11);
  EXPECT_EQ(CheckDebugRegEntryCoreMath(Name("A"), 0), 7) << "the same name comes from the cache";
  EXPECT_EQ(CheckDebugRegEntryCoreMath(Name("a"), 0), 7) << "as the registry, the cache ignores the case";

  EXPECT_EQ(CheckDebugRegEntryCoreMath(Name("B"), 9), 9);
  EXPECT_TRUE(store_.Dword("B", &stored));
  EXPECT_EQ(stored, 9u);
  EXPECT_TRUE(store_.Dword("A", &stored));
  EXPECT_EQ(stored, 11u) << "creating B leaves A as it was";

  EXPECT_EQ(CheckDebugRegEntryCoreMath(Name("A"), 0), 11) << "A is read again: B took the cache";
  EXPECT_EQ(CheckDebugRegEntryCoreMath(Name("B"), 0), 9);
}

TEST_F(RegistrySwitchesTest, DebugEntryReadsAnExistingValueAndWritesNothing) {
  store_.SetDword("Existing", 0x01020304);
  store_.SetDword("AllBits", 0xFFFFFFFF);
  store_.SetString("Text", "abc");  // 4 bytes: read as a DWORD, the type is not tested
  store_.SetBinary("Short", {5});   // the missing bytes are zero
  const std::string before = store_.Snapshot();
  EXPECT_EQ(CheckDebugRegEntryCoreMath(Name("Existing"), 5), 0x01020304);
  EXPECT_EQ(CheckDebugRegEntryCoreMath(Name("AllBits"), 5), -1);
  EXPECT_EQ(CheckDebugRegEntryCoreMath(Name("Text"), 5), 0x00636261);
  EXPECT_EQ(CheckDebugRegEntryCoreMath(Name("Short"), 6), 5);
  EXPECT_EQ(store_.Snapshot(), before);

  // Data too long for 4 bytes cannot be read: the default takes its place, as for a missing value. A null name is
  // the key's default value, as the empty name.
  store_.SetString("Long", "too long");
  EXPECT_EQ(CheckDebugRegEntryCoreMath(Name("Long"), -3), -3);
  uint32_t stored = 0;
  EXPECT_TRUE(store_.Dword("Long", &stored));
  EXPECT_EQ(stored, 0xFFFFFFFDu);
  EXPECT_EQ(CheckDebugRegEntryCoreMath(nullptr, 4), 4);
  EXPECT_TRUE(store_.Dword("", &stored));
  EXPECT_EQ(stored, 4u);
  EXPECT_EQ(CheckDebugRegEntryCoreMath(Name(""), 8), 4);
}

TEST_F(RegistrySwitchesTest, DebugEntryWithoutTheRightToCreateAnswersZero) {
  if (!store_.RefuseCreation()) GTEST_SKIP() << "the key's parent exists here and is not this test's to replace";
  const std::string before = store_.Snapshot();
  EXPECT_EQ(CheckDebugRegEntryCoreMath(Name("A"), 7), 0);
  EXPECT_EQ(CheckDebugRegEntryCoreMath(Name("A"), 7), 0);
  EXPECT_EQ(CheckDebugRegEntryCoreMath(Name("B"), 9), 0);
  EXPECT_FALSE(store_.HasKey());
  EXPECT_EQ(store_.Snapshot(), before);
}

// Threads that ask at once for the first time may all read the registry; each gets the registry's answer, and the
// named switch never gives one name's answer for another. Every switch is asked, the math validation's two caches
// among them.
TEST_F(RegistrySwitchesTest, ThreadsAskingAtOnceGetTheRegistrysAnswers) {
  store_.SetDword("MathValidateLevel", 300);
  store_.SetDword("SkipCheckGeom3dBoundaries", 1);
  store_.SetDword("ValidateMathEnabled", 1);
  store_.SetDword("ValidateBndSelfInterXO", 1);
  store_.SetDword("ValidateAllGTSrfBnd", 1);
  store_.SetDword("Entry", 12);
  store_.SetDword("Other", 34);
  constexpr int kThreads = 4;
  constexpr int kRounds = 100;
  std::atomic<bool> go{false};
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&go, &wrong, t] {
      while (!go.load()) {
      }
      for (int round = 0; round < kRounds; ++round) {
        const bool entry = (t + round) % 2 == 0;
        const int expected = entry ? 12 : 34;
        if (CheckRegistryForMathValidateLevel() != 44 || CheckRegistryForGeom3dBoundary() != 0 ||
            CheckRegistryValidateCoreMath() != 1 || CheckRegistryBoundarySelfXO() != 1 ||
            CheckRegistryValidateAllGTSrfBnd() != 1 ||
            CheckDebugRegEntryCoreMath(Name(entry ? "Entry" : "Other"), 0) != expected)
          ++wrong;
        if (round % 10 == 0) ResetRegistryValidationMathFlag();
      }
    });
  go = true;
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
