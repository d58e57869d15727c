// The registry store outside Windows through its six operations, and so its folder walk (store_folder.cpp): the files
// it reads, the file it writes, the links it follows, and the store that a failed write leaves.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "settings/reg_forms.h"
#include "settings/registry_store.h"

namespace fs = std::filesystem;
using namespace quenril;

namespace {

// The operations take the path without its root; in the file the section stands below
// HKEY_LOCAL_MACHINE, as in kSection.
constexpr char kDebugKey[] = "SOFTWARE\\Veltraco\\Plexa\\Core\\Debug";
const std::string kHeader = "Windows Registry Editor Version 5.00\n\n";
const std::string kSection = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Veltraco\\Plexa\\Core\\Debug]\n";

// A switch file as the registry editor exports it (here with LF; the forms add CRLF and UTF-16).
const std::string kExport = kHeader +
                            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Veltraco\\Plexa\\Core]\n"
                            "\"InstallDir\"=\"C:\\\\Program Files\\\\Plexa\"\n"
                            "\n" +
                            kSection +
                            "\"MathValidateLevel\"=dword:0000012c\n"
                            "\"SkipCheckGeom3dBoundaries\"=dword:00000001\n"
                            "\"ValidateMathEnabled\"=hex:01,00,00,00\n"
                            "\"Note\"=\"1\"\n"
                            "\"Trace\"=hex(b):01,00,00,00,00,00,00,00\n"
                            "\"Wrapped\"=hex(3):02,\\\n"
                            "  00,00,00\n"
                            "\n";

// Gives each test its own folder and points the store at a file in it through an environment
// variable. Write and Read go to the same path directly, so a test can lay out the bytes before an
// operation and compare them afterwards.
class RegistryFileStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X in place and creates the folder, so it needs a string that it
    // may change.
    std::string pattern = testing::TempDir() + "quenril-store-XXXXXX";
    ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
    folder_ = pattern;
    UseStore(folder_ / "registry.reg");
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  // Sets both sides at once: the path that Write and Read use and the variable that names the
  // store. A test that changes stores midway calls it before the next open.
  void UseStore(const fs::path& store) {
    store_ = store;
    setenv("QUENRIL_REGISTRY_FILE", store.c_str(), 1);
  }
  // The temporary stream is closed at the end of the statement, so the bytes are in the file
  // before an operation reads it.
  void Write(const std::string& bytes) const { std::ofstream(store_, std::ios::binary) << bytes; }
  std::string Read(const fs::path& file) const {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string Read() const { return Read(store_); }
  // Every file and folder below the test's folder, sorted, so that a stray temporary file shows.
  std::vector<std::string> Entries() const {
    std::vector<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder_))
      entries.push_back(entry.path().lexically_relative(folder_).string());
    std::sort(entries.begin(), entries.end());
    return entries;
  }
  static fs::perms Permissions(const fs::path& file) { return fs::status(file).permissions(); }

  fs::path folder_;
  fs::path store_;
};

std::string Data(const RegistryData& data) { return std::string(data, data + kRegistryDataBytes); }

TEST_F(RegistryFileStoreTest, AnExportedFileIsReadAsItIs) {
  struct Query {
    const char* name;
    bool read;
    uint32_t type;
    std::string data;  // all 4 bytes of the buffer, which starts as "...."
  };
  // A query copies a value only if it fits the 4-byte buffer. Note has 2 bytes, '1' and its zero,
  // so the last two dots stay. Trace has 8 bytes: the query fails, leaves all four dots and does
  // not report type 11 either.
  const Query queries[] = {
      {"MathValidateLevel", true, 4, std::string("\x2c\x01\x00\x00", 4)},
      {"skipcheckgeom3dboundaries", true, 4, std::string("\x01\x00\x00\x00", 4)},
      {"ValidateMathEnabled", true, 3, std::string("\x01\x00\x00\x00", 4)},
      {"Note", true, 1, std::string("1\0..", 4)},
      {"Wrapped", true, 3, std::string("\x02\x00\x00\x00", 4)},
      {"Trace", false, 0, "...."},
      {"InstallDir", false, 0, "...."},
      {"Missing", false, 0, "...."},
  };
  for (const RegForm& form : kRegForms) {
    SCOPED_TRACE(form.name);
    Write(form.encode(kExport));
    RegistryKey key = nullptr;
    ASSERT_TRUE(OpenRegistryKeyForReading(kDebugKey, &key));
    for (const Query& q : queries) {
      SCOPED_TRACE(q.name);
      RegistryData data = {'.', '.', '.', '.'}, typed = {'.', '.', '.', '.'};
      uint32_t type = 0;
      EXPECT_EQ(QueryRegistryValue(key, q.name, data), q.read);
      EXPECT_EQ(QueryRegistryValueWithType(key, q.name, &type, typed), q.read);
      EXPECT_EQ(Data(data), q.data);
      EXPECT_EQ(Data(typed), q.data);
      EXPECT_EQ(type, q.type);
    }
    CloseRegistryKey(key);
  }
}

TEST_F(RegistryFileStoreTest, OnlyAReadableStoreWithTheKeysSectionOpens) {
  RegistryKey key = nullptr;
  bool created = false;
  EXPECT_FALSE(OpenRegistryKeyForReading(kDebugKey, &key)) << "no file";

  Write(kHeader + "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Veltraco\\Plexa\\Core]\n\"A\"=dword:00000001\n");
  EXPECT_FALSE(OpenRegistryKeyForReading(kDebugKey, &key)) << "another key's section only";

  // The largest file read, and one byte more.
  std::string big = kHeader + kSection;
  // Takes off 2 for the semicolon and the line break, so the comment brings the file to the limit
  // exactly.
  big += ";" + std::string(kMaxRegistryFileBytes - big.size() - 2, 'x') + "\n";
  ASSERT_EQ(big.size(), kMaxRegistryFileBytes);
  Write(big);
  ASSERT_TRUE(OpenRegistryKeyForReading(kDebugKey, &key));
  CloseRegistryKey(key);
  // Cleared after the one open that succeeds, so that the checks at the end show that no failing
  // call handed out a key.
  key = nullptr;
  Write(big + "\n");
  EXPECT_FALSE(OpenRegistryKeyForReading(kDebugKey, &key)) << "too large";
  EXPECT_FALSE(CreateRegistryKey(kDebugKey, &key, &created)) << "too large to rewrite";

  UseStore(folder_ / "a-folder");
  fs::create_directory(store_);
  EXPECT_FALSE(OpenRegistryKeyForReading(kDebugKey, &key)) << "a folder";
  EXPECT_FALSE(CreateRegistryKey(kDebugKey, &key, &created)) << "a folder";

  // registry.reg is a regular file by now, the oversized one from above, so no folder of that name
  // can be made to hold the store.
  UseStore(folder_ / "registry.reg" / "registry.reg");
  EXPECT_FALSE(OpenRegistryKeyForReading(kDebugKey, &key)) << "below a file";
  EXPECT_FALSE(CreateRegistryKey(kDebugKey, &key, &created)) << "below a file";
  EXPECT_EQ(key, nullptr);
  EXPECT_FALSE(created);
}

// The store and the folders made for it can be read by every process, whatever the umask.
TEST_F(RegistryFileStoreTest, CreatingMakesTheStoreAndItsFolders) {
  UseStore(folder_ / "made" / "deeper" / "registry.reg");
  RegistryKey key = nullptr;
  bool created = false;
  const mode_t umaskBefore = umask(077);
  const bool made = CreateRegistryKey(kDebugKey, &key, &created);
  umask(umaskBefore);
  ASSERT_TRUE(made);
  EXPECT_TRUE(created);
  CloseRegistryKey(key);
  EXPECT_EQ(Read(), kHeader + kSection);
  EXPECT_EQ(Permissions(store_), fs::perms(0644));
  EXPECT_EQ(Permissions(folder_ / "made"), fs::perms(0755));
  EXPECT_EQ(Permissions(folder_ / "made" / "deeper"), fs::perms(0755));

  ASSERT_TRUE(CreateRegistryKey(kDebugKey, &key, &created));
  EXPECT_FALSE(created);
  EXPECT_TRUE(SetRegistryDword(key, "A", 7));
  // A name is text in the file, never a path.
  EXPECT_TRUE(SetRegistryDword(key, "..\\../escape", 0xFFFFFFFF));
  RegistryData data = {};
  uint32_t type = 0;
  EXPECT_TRUE(QueryRegistryValueWithType(key, "A", &type, data));
  EXPECT_EQ(type, 4u);
  EXPECT_EQ(Data(data), std::string("\x07\x00\x00\x00", 4));
  CloseRegistryKey(key);
  EXPECT_EQ(Read(), kHeader + kSection + "\"A\"=dword:00000007\n\"..\\\\../escape\"=dword:ffffffff\n");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"made", "made/deeper", "made/deeper/registry.reg"}));
}

// A write changes the lines it sets and nothing else, keeps the file's encoding, line ends and permissions, and goes
// to the file that a symbolic link names.
TEST_F(RegistryFileStoreTest, SettingKeepsEveryOtherByte) {
  const fs::path file = folder_ / "registry.reg";
  UseStore(folder_ / "link.reg");
  // The link dangles until the first Write goes through it and creates the file.
  fs::create_symlink(file, store_);
  std::string expected = kExport;
  // 14 is the length of dword:0000012c, and the 11 below is that of the last line of Wrapped with
  // its line break. New is thus expected after the whole continued value and ahead of the blank
  // line.
  expected.replace(expected.find("dword:0000012c"), 14, "dword:0000002a");
  expected.insert(expected.find("  00,00,00\n") + 11, "\"New\"=dword:00000007\n");
  for (const RegForm& form : kRegForms) {
    SCOPED_TRACE(form.name);
    Write(form.encode(kExport));
    fs::permissions(file, fs::perms(0640));

    RegistryKey key = nullptr;
    ASSERT_TRUE(OpenRegistryKeyForReading(kDebugKey, &key));
    EXPECT_FALSE(SetRegistryDword(key, "New", 1)) << "a key opened for reading";
    CloseRegistryKey(key);
    EXPECT_EQ(Read(file), form.encode(kExport));

    // Starts as true, so the check below proves that the call sets it to false for an existing
    // section.
    bool created = true;
    ASSERT_TRUE(CreateRegistryKey(kDebugKey, &key, &created));
    EXPECT_FALSE(created);
    EXPECT_TRUE(SetRegistryDword(key, "MathValidateLevel", 42));
    EXPECT_TRUE(SetRegistryDword(key, "New", 7));
    CloseRegistryKey(key);
    EXPECT_EQ(Read(file), form.encode(expected));
    EXPECT_EQ(Permissions(file), fs::perms(0640));
    EXPECT_TRUE(fs::is_symlink(store_));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"link.reg", "registry.reg"}));
  }
}

// The file is never written in place: a write that fails on the way (here: the process may not write a file that
// large) leaves the store and its folder as they were.
TEST_F(RegistryFileStoreTest, AFailedWriteLeavesTheStoreAsItWas) {
  std::string comments;
  // About 130,000 bytes, 65 a line, far more than the 4096 allowed below.
  for (int k = 0; k < 2000; ++k) comments += "; a comment line that makes the file larger than the write limit\n";
  const std::string store = kHeader + kSection + comments;
  const std::string otherKey = kHeader + "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Other]\n" + comments;
  Write(store);
  struct rlimit original;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &original), 0);
  struct rlimit limited = original;
  // Only the soft limit is lowered, which lets the process raise it again afterwards.
  limited.rlim_cur = 4096;
  // Passing the limit raises SIGXFSZ, which by default ends the process; with the signal ignored,
  // the write fails with an error instead.
  void (*previous)(int) = signal(SIGXFSZ, SIG_IGN);

  RegistryKey key = nullptr;
  bool created = false;
  ASSERT_TRUE(CreateRegistryKey(kDebugKey, &key, &created));
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  // The result is kept and checked only after the limit is lifted, so that the limit does not hit
  // what the test itself writes.
  const bool set = SetRegistryDword(key, "A", 7);
  setrlimit(RLIMIT_FSIZE, &original);
  CloseRegistryKey(key);
  EXPECT_FALSE(set);
  EXPECT_EQ(Read(), store);
  EXPECT_EQ(Entries(), std::vector<std::string>{"registry.reg"});

  // Adding the key's section fails the same way, and the key is then not created.
  Write(otherKey);
  key = nullptr;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  const bool opened = CreateRegistryKey(kDebugKey, &key, &created);
  setrlimit(RLIMIT_FSIZE, &original);
  signal(SIGXFSZ, previous);
  EXPECT_FALSE(opened);
  EXPECT_EQ(key, nullptr);
  EXPECT_EQ(Read(), otherKey);
  EXPECT_EQ(Entries(), std::vector<std::string>{"registry.reg"});
}

// A new text that no reader would read, one larger than the largest file read, is not written: the value or the
// section is refused and the store stays as it was.
TEST_F(RegistryFileStoreTest, NoWriteMakesTheStoreTooLargeToRead) {
  const auto nearlyFull = [](const std::string& head, size_t room) {
    return head + ";" + std::string(kMaxRegistryFileBytes - head.size() - room - 2, 'x') + "\n";
  };
  const std::string line = "\"A\"=dword:00000007\n";
  RegistryKey key = nullptr;
  bool created = false;
  Write(nearlyFull(kHeader + kSection, line.size() - 1));
  ASSERT_TRUE(CreateRegistryKey(kDebugKey, &key, &created));
  EXPECT_FALSE(SetRegistryDword(key, "A", 7));
  CloseRegistryKey(key);
  EXPECT_EQ(Read(), nearlyFull(kHeader + kSection, line.size() - 1));

  Write(nearlyFull(kHeader + kSection, line.size()));  // room for the line, to the byte
  ASSERT_TRUE(CreateRegistryKey(kDebugKey, &key, &created));
  EXPECT_TRUE(SetRegistryDword(key, "A", 7));
  CloseRegistryKey(key);
  EXPECT_EQ(Read().size(), kMaxRegistryFileBytes);
  ASSERT_TRUE(OpenRegistryKeyForReading(kDebugKey, &key));
  CloseRegistryKey(key);

  Write(nearlyFull(kHeader, 8));  // no room for the section
  key = nullptr;
  EXPECT_FALSE(CreateRegistryKey(kDebugKey, &key, &created));
  EXPECT_EQ(key, nullptr);
  EXPECT_EQ(Read(), nearlyFull(kHeader, 8));
  EXPECT_EQ(Entries(), std::vector<std::string>{"registry.reg"});
}

// Gives a symbolic link at link to target the owner uid; false where the process may not (it is not privileged).
bool PlantLink(const fs::path& target, const fs::path& link, uid_t uid) {
  fs::create_symlink(target, link);
  return lchown(link.c_str(), uid, static_cast<gid_t>(-1)) == 0;
}

constexpr uid_t kOtherUser = 65534;

// A link that another user planted in a folder that others can write is never written through, whether it names
// the store, a folder on its path or nothing yet; the same link is followed when it is the process's user's own, or
// when no one but the process's user and root can write the folder that holds it. Reading follows every link.
TEST_F(RegistryFileStoreTest, WritesFollowOnlyLinksNoOtherUserCouldHavePlanted) {
  const fs::path shared = folder_ / "shared", victim = folder_ / "victim", elsewhere = folder_ / "elsewhere";
  fs::create_directory(shared);
  fs::permissions(shared, fs::perms(01777));
  fs::create_directory(elsewhere);
  const std::string secret = kHeader + kSection + "\"Secret\"=dword:00000001\n";
  std::ofstream(victim, std::ios::binary) << secret;
  fs::permissions(victim, fs::perms(0600));
  if (!PlantLink(victim, shared / "registry.reg", kOtherUser)) GTEST_SKIP() << "needs the right to give a link away";
  PlantLink(elsewhere, shared / "folder", kOtherUser);
  PlantLink(folder_ / "dangling-target", shared / "dangling.reg", kOtherUser);

  RegistryKey key = nullptr;
  bool created = false;
  for (const fs::path& store : {shared / "registry.reg", shared / "folder" / "registry.reg", shared / "dangling.reg"}) {
    SCOPED_TRACE(store.string());
    UseStore(store);
    EXPECT_FALSE(CreateRegistryKey(kDebugKey, &key, &created));
    EXPECT_EQ(key, nullptr);
  }
  EXPECT_EQ(Read(victim), secret);
  EXPECT_TRUE(fs::is_empty(elsewhere));
  EXPECT_FALSE(fs::exists(folder_ / "dangling-target"));
  UseStore(shared / "registry.reg");
  ASSERT_TRUE(OpenRegistryKeyForReading(kDebugKey, &key)) << "reading follows the link";
  CloseRegistryKey(key);

  // The process's user's own link, in the shared folder.
  ASSERT_EQ(lchown((shared / "registry.reg").c_str(), geteuid(), static_cast<gid_t>(-1)), 0);
  ASSERT_TRUE(CreateRegistryKey(kDebugKey, &key, &created));
  EXPECT_TRUE(SetRegistryDword(key, "A", 7));
  CloseRegistryKey(key);
  EXPECT_EQ(Read(victim), secret + "\"A\"=dword:00000007\n");
  EXPECT_TRUE(fs::is_symlink(shared / "registry.reg"));

  // Another user's link in a folder that only the process's user can write.
  const fs::path own = folder_ / "own";
  fs::create_directory(own);
  fs::permissions(own, fs::perms(0755));
  PlantLink(elsewhere, own / "folder", kOtherUser);
  UseStore(own / "folder" / "registry.reg");
  ASSERT_TRUE(CreateRegistryKey(kDebugKey, &key, &created));
  CloseRegistryKey(key);
  EXPECT_TRUE(fs::exists(elsewhere / "registry.reg"));
}

// A link that names no file yet is followed as one that names a file: the store is made where it points, and the
// link stays.
TEST_F(RegistryFileStoreTest, ADanglingLinkGetsTheStoreItNames) {
  const fs::path target = folder_ / "target" / "registry.reg";
  UseStore(folder_ / "link.reg");
  fs::create_symlink(target, store_);
  RegistryKey key = nullptr;
  bool created = false;
  ASSERT_TRUE(CreateRegistryKey(kDebugKey, &key, &created));
  EXPECT_TRUE(created);
  CloseRegistryKey(key);
  EXPECT_TRUE(fs::is_symlink(store_));
  EXPECT_EQ(Read(target), kHeader + kSection);
}

// Writers of several processes at once each keep what the others added: none of their values is lost.
TEST_F(RegistryFileStoreTest, ConcurrentWritersLoseNoValue) {
  constexpr int kWriters = 8, kValues = 25;
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      bool all = true;
      for (int v = 0; v < kValues; ++v) {
        RegistryKey key;
        bool created;
        const std::string name = "W" + std::to_string(w) + "V" + std::to_string(v);
        all = CreateRegistryKey(kDebugKey, &key, &created) && SetRegistryDword(key, name.c_str(), 100 * w + v) && all;
        if (all) CloseRegistryKey(key);
      }
      _exit(all ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  RegistryKey key = nullptr;
  ASSERT_TRUE(OpenRegistryKeyForReading(kDebugKey, &key));
  for (int w = 0; w < kWriters; ++w)
    for (int v = 0; v < kValues; ++v) {
      const std::string name = "W" + std::to_string(w) + "V" + std::to_string(v);
      RegistryData data = {};
      EXPECT_TRUE(QueryRegistryValue(key, name.c_str(), data)) << name;
      EXPECT_EQ(data[0], static_cast<unsigned char>(100 * w + v)) << name;
    }
  CloseRegistryKey(key);
  EXPECT_EQ(Entries(), std::vector<std::string>{"registry.reg"});
}

// A writer killed in the middle of its write (here by the file size limit's signal) leaves its temporary file and
// the store as it was; the next writer removes the temporary file.
TEST_F(RegistryFileStoreTest, TheNextWriterRemovesWhatAKilledOneLeft) {
  std::string store = kHeader + kSection;
  for (int k = 0; k < 2000; ++k) store += "; a comment line that makes the file larger than the write limit\n";
  Write(store);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    struct rlimit limited = {4096, 4096};
    signal(SIGXFSZ, SIG_DFL);
    RegistryKey key;
    bool created;
    if (setrlimit(RLIMIT_FSIZE, &limited) == 0 && CreateRegistryKey(kDebugKey, &key, &created))
      SetRegistryDword(key, "A", 7);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ);
  EXPECT_EQ(Read(), store);
  EXPECT_EQ(Entries(), (std::vector<std::string>{".registry.reg.new", "registry.reg"}));

  RegistryKey key = nullptr;
  bool created = false;
  ASSERT_TRUE(CreateRegistryKey(kDebugKey, &key, &created));
  EXPECT_TRUE(SetRegistryDword(key, "A", 7));
  CloseRegistryKey(key);
  EXPECT_EQ(Read(), kHeader + kSection + "\"A\"=dword:00000007\n" + store.substr(kHeader.size() + kSection.size()));
  EXPECT_EQ(Entries(), std::vector<std::string>{"registry.reg"});
}

}  // namespace
