// The caller's message receiver: every message the kernel reports reaches it, with its context, in order, on the
// reporting thread; a null receiver or none registered leaves the messages to the sink alone.
#include <string>
#include <thread>
#include <vector>

#include "support/kernel_test.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A receiver's context: the messages it was given.
struct Received {
  std::vector<std::string> messages;
};

void Keep(const char* message, void* context) { static_cast<Received*>(context)->messages.emplace_back(message); }

constexpr char kNullUnitVector[] = "GUnitVector: tried to create a NULL unit vector";
constexpr char kDivideByZero[] = "GVector: trying to divide by 0.0";

class MessageSinkTest : public KernelTest {};

TEST_F(MessageSinkTest, ReceivesEveryMessageInOrderWithItsContext) {
  Received received;
  SetMessageSink(Keep, &received);
  BuildUnitVector(0, 0, 0);
  GVector{1, 2, 3} / 0.0;
  BuildUnitVector(0, 0, 0);
  EXPECT_THAT(received.messages, ElementsAre(kNullUnitVector, kDivideByZero, kNullUnitVector));
  // The recording sink of the tests still records each of them.
  EXPECT_THAT(sink::Messages(), ElementsAre(kNullUnitVector, kDivideByZero, kNullUnitVector));
}

TEST_F(MessageSinkTest, AFailureWithAStatusReachesTheReceiverAsWell) {
  Received received;
  SetMessageSink(Keep, &received);
  long status = 0;
  SetDistanceTolerance(1.0, &status);  // above the fit tolerance
  EXPECT_EQ(status, 2);
  ASSERT_EQ(received.messages.size(), 1u);
  EXPECT_EQ(received.messages[0], sink::Messages().at(0));
}

TEST_F(MessageSinkTest, ANewReceiverTakesThePlaceOfTheOldAndNullRestoresTheDefault) {
  Received first, second;
  SetMessageSink(Keep, &first);
  SetMessageSink(Keep, &second);
  BuildUnitVector(0, 0, 0);
  EXPECT_THAT(first.messages, IsEmpty());
  EXPECT_THAT(second.messages, ElementsAre(kNullUnitVector));

  SetMessageSink(nullptr, &second);
  BuildUnitVector(0, 0, 0);
  EXPECT_THAT(second.messages, ElementsAre(kNullUnitVector));
  EXPECT_EQ(sink::Count(), 2u);
}

TEST_F(MessageSinkTest, NothingIsReceivedWhileNoReceiverIsRegistered) {
  Received received;
  BuildUnitVector(0, 0, 0);  // before any registration
  SetMessageSink(Keep, &received);
  EXPECT_THAT(received.messages, IsEmpty());
}

// A receiver is called on the thread whose operation reports: one that keeps messages per thread sees exactly that
// thread's messages.
thread_local std::vector<std::string> t_messages;
void KeepPerThread(const char* message, void* /*context*/) { t_messages.emplace_back(message); }

TEST_F(MessageSinkTest, IsCalledOnTheReportingThread) {
  SetMessageSink(KeepPerThread, nullptr);
  constexpr int kThreads = 4;
  std::vector<std::size_t> counts(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &counts] {
      for (int i = 0; i <= t; ++i) BuildUnitVector2d(0, 0);
      counts[t] = t_messages.size();
      for (const std::string& message : t_messages)
        if (message != "GUnitVector2d: tried to create a NULL unit vector") counts[t] = 0;
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(counts[t], static_cast<std::size_t>(t + 1)) << "thread " << t;
}

}  // namespace
