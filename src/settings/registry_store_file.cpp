// The registry store outside Windows: one file in the registry editor's export format (reg_text.h) stands in for
// HKEY_LOCAL_MACHINE. Its path is the environment variable QUENRIL_REGISTRY_FILE, or /etc/quenril/registry.reg where
// that is unset or empty. A key exists when the file has its section.
//
// Opening a key reads the whole file (a regular file of at most kMaxRegistryFileBytes) into memory: the key state
// and the file's bytes are the store's only heap blocks, both released by CloseRegistryKey. A write replaces the file
// as a whole: the new text goes into a temporary file beside it, which is flushed and then renamed over the store, so
// that a failed or interrupted write leaves the old file as it was.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "settings/reg_text.h"
#include "settings/registry_store.h"

namespace quenril {

struct RegistryKeyState {
  char section[PATH_MAX];  // the key's section name: the hive and the key's path
  char store[PATH_MAX];    // the store file (for a key with full access, its symbolic links resolved)
  bool fullAccess;
  mode_t mode;  // the file's permissions and owner, which its rewrite keeps
  uid_t owner;
  gid_t group;
  unsigned char* text;  // the file as read, or as this key last wrote it
  size_t size;
};

namespace {

constexpr char kDefaultStore[] = "/etc/quenril/registry.reg";
constexpr char kHive[] = "HKEY_LOCAL_MACHINE\\";
constexpr char kTemporarySuffix[] = ".XXXXXX";
// A new store is readable by every process that asks a switch; the folders made for it can be entered by all.
constexpr mode_t kNewStoreMode = 0644;
constexpr mode_t kNewFolderMode = 0755;
constexpr mode_t kPermissionBits = 07777;

const char* StorePath() {
  const char* path = std::getenv("QUENRIL_REGISTRY_FILE");
  return path != nullptr && *path != '\0' ? path : kDefaultStore;
}

bool Copy(char (&out)[PATH_MAX], const char* first, const char* second = "") {
  return std::snprintf(out, PATH_MAX, "%s%s", first, second) < PATH_MAX;
}

void Free(RegistryKeyState* state) {
  if (state == nullptr) return;
  delete[] state->text;
  delete state;
}

// A key state for path, with no text yet; null when there is no memory or the names do not fit.
RegistryKeyState* NewKey(const char* path, bool fullAccess) {
  RegistryKeyState* state = new (std::nothrow) RegistryKeyState{};
  if (state == nullptr) return nullptr;
  state->fullAccess = fullAccess;
  state->mode = kNewStoreMode;
  state->owner = static_cast<uid_t>(-1);  // fchown leaves an id of -1 as it is
  state->group = static_cast<gid_t>(-1);
  bool named = Copy(state->section, kHive, path);
  if (named && fullAccess) {
    // Writes go to the file a symbolic link names, so that the link stays. A store that does not exist yet is
    // written where its path says.
    named = realpath(StorePath(), state->store) != nullptr || (errno == ENOENT && Copy(state->store, StorePath()));
  } else if (named) {
    named = Copy(state->store, StorePath());
  }
  if (!named) {
    Free(state);
    return nullptr;
  }
  return state;
}

enum class ReadOutcome { kRead, kMissing, kFailed };

// Reads (read) or writes (write) all of size bytes, going on after a signal; false on an error or an early end.
template <class Byte, class Transfer>
bool TransferAll(int fd, Byte* bytes, size_t size, Transfer transfer) {
  for (size_t done = 0; done < size;) {
    const ssize_t n = transfer(fd, bytes + done, size - done);
    if (n > 0)
      done += static_cast<size_t>(n);
    else if (n == 0 || errno != EINTR)
      return false;
  }
  return true;
}

bool ReadAll(int fd, unsigned char* buffer, size_t size) {
  if (!TransferAll(fd, buffer, size, read)) return false;
  // The file must end there: one that grew while it was read is not read in part.
  unsigned char more;
  ssize_t n;
  while ((n = read(fd, &more, 1)) < 0 && errno == EINTR) {
  }
  return n == 0;
}

// Reads the store file into the key, replacing the text it held.
ReadOutcome ReadStore(RegistryKeyState* state) {
  // Not blocking on opening a FIFO or a device; only a regular file is read.
  const int fd = open(state->store, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return errno == ENOENT ? ReadOutcome::kMissing : ReadOutcome::kFailed;
  ReadOutcome outcome = ReadOutcome::kFailed;
  struct stat status;
  if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size >= 0 &&
      static_cast<unsigned long long>(status.st_size) <= kMaxRegistryFileBytes) {
    const size_t size = static_cast<size_t>(status.st_size);
    unsigned char* text = new (std::nothrow) unsigned char[size > 0 ? size : 1];
    if (text != nullptr && ReadAll(fd, text, size)) {
      delete[] state->text;
      state->text = text;
      state->size = size;
      state->mode = status.st_mode & kPermissionBits;
      state->owner = status.st_uid;
      state->group = status.st_gid;
      outcome = ReadOutcome::kRead;
    } else {
      delete[] text;
    }
  }
  close(fd);
  return outcome;
}

// The folder of the store file, into out.
bool FolderOf(const char* store, char (&out)[PATH_MAX]) {
  if (!Copy(out, store)) return false;
  char* slash = std::strrchr(out, '/');
  if (slash == nullptr) return Copy(out, ".");
  slash[slash == out ? 1 : 0] = '\0';
  return true;
}

// Whether the store file and its folder may be written: the file is replaced through a new file in the folder.
bool CanRewrite(const char* store) {
  char folder[PATH_MAX];
  return FolderOf(store, folder) && access(store, R_OK | W_OK) == 0 && access(folder, W_OK | X_OK) == 0;
}

// Makes the folders on the store file's path that are missing; true when its folder can then be written.
bool MakeFolders(const char* store) {
  char folder[PATH_MAX];
  if (!FolderOf(store, folder)) return false;
  for (char* p = folder + 1; *p != '\0'; ++p) {
    if (*p != '/') continue;
    *p = '\0';
    const bool made = mkdir(folder, kNewFolderMode) == 0 || errno == EEXIST;
    *p = '/';
    if (!made) return false;
  }
  if (mkdir(folder, kNewFolderMode) != 0 && errno != EEXIST) return false;
  return access(folder, W_OK | X_OK) == 0;
}

// Replaces the store file with bytes, or leaves it as it was.
bool ReplaceStore(const RegistryKeyState& state, const unsigned char* bytes, size_t size) {
  char temporary[PATH_MAX];
  if (!Copy(temporary, state.store, kTemporarySuffix)) return false;
  const int fd = mkostemp(temporary, O_CLOEXEC);
  if (fd < 0) return false;
  if (fchown(fd, state.owner, state.group) != 0) {
    // Only a privileged process can give the file away; the file then stays the writer's own.
  }
  bool written = TransferAll(fd, bytes, size, write) && fchmod(fd, state.mode) == 0 && fsync(fd) == 0;
  written = close(fd) == 0 && written;
  if (!written || rename(temporary, state.store) != 0) {
    unlink(temporary);
    return false;
  }
  // The rename itself reaches the disk with the folder.
  char folder[PATH_MAX];
  if (FolderOf(state.store, folder)) {
    const int folderFd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
      fsync(folderFd);
      close(folderFd);
    }
  }
  return true;
}

// Writes the key's text with its section added and, unless name is null, the DWORD set; the key then holds the new
// text.
bool Rewrite(RegistryKeyState* state, const char* name, uint32_t value) {
  const size_t size = EditRegText(state->text, state->size, state->section, name, value, nullptr, 0);
  if (size == 0) return false;
  unsigned char* text = new (std::nothrow) unsigned char[size];
  if (text == nullptr) return false;
  EditRegText(state->text, state->size, state->section, name, value, text, size);
  if (!ReplaceStore(*state, text, size)) {
    delete[] text;
    return false;
  }
  delete[] state->text;
  state->text = text;
  state->size = size;
  return true;
}

bool Query(RegistryKey key, const char* name, uint32_t* type, RegistryData& data) {
  const RegTextScan scan = ScanRegText(key->text, key->size, key->section, name);
  if (!scan.hasValue || scan.value.size > kRegistryDataBytes) return false;
  std::memcpy(data, scan.value.head, static_cast<size_t>(scan.value.size));
  *type = scan.value.type;
  return true;
}

}  // namespace

bool OpenRegistryKeyForReading(const char* path, RegistryKey* key) {
  RegistryKeyState* state = NewKey(path, false);
  if (state == nullptr) return false;
  if (ReadStore(state) != ReadOutcome::kRead ||
      !ScanRegText(state->text, state->size, state->section, nullptr).hasKey) {
    Free(state);
    return false;
  }
  *key = state;
  return true;
}

bool QueryRegistryValue(RegistryKey key, const char* name, RegistryData& data) {
  uint32_t type;
  return Query(key, name, &type, data);
}

bool CreateRegistryKey(const char* path, RegistryKey* key, bool* created) {
  RegistryKeyState* state = NewKey(path, true);
  if (state == nullptr) return false;
  bool opened;
  switch (ReadStore(state)) {
    case ReadOutcome::kRead:
      opened = CanRewrite(state->store);
      break;
    case ReadOutcome::kMissing:
      opened = MakeFolders(state->store);
      break;
    default:
      opened = false;
  }
  const bool exists = opened && ScanRegText(state->text, state->size, state->section, nullptr).hasKey;
  if (!opened || (!exists && !Rewrite(state, nullptr, 0))) {
    Free(state);
    return false;
  }
  *key = state;
  *created = !exists;
  return true;
}

bool QueryRegistryValueWithType(RegistryKey key, const char* name, uint32_t* type, RegistryData& data) {
  return Query(key, name, type, data);
}

bool SetRegistryDword(RegistryKey key, const char* name, uint32_t value) {
  if (!key->fullAccess) return false;
  // The file as it is now, so that what others wrote since the key was opened is kept; a store removed meanwhile is
  // made anew.
  switch (ReadStore(key)) {
    case ReadOutcome::kRead:
      break;
    case ReadOutcome::kMissing:
      delete[] key->text;
      key->text = nullptr;
      key->size = 0;
      break;
    default:
      return false;
  }
  return Rewrite(key, name, value);
}

void CloseRegistryKey(RegistryKey key) { Free(key); }

}  // namespace quenril
