// The registry store outside Windows: one file in the registry editor's export format (reg_text.h) stands in for
// HKEY_LOCAL_MACHINE. Its path is the environment variable QUENRIL_REGISTRY_FILE, or /etc/quenril/registry.reg where
// that is unset or empty. A key exists when the file has its section.
//
// Opening a key reads the whole file (a regular file of at most kMaxRegistryFileBytes) into memory: the key state
// and the file's bytes are the store's only heap blocks, both released by CloseRegistryKey. A key opened for reading
// reads the file through every symbolic link; one opened with full access finds the store's folder as
// store_folder.h says, so that it follows no link another user could have planted.
//
// A write replaces the file as a whole, under the lock of the store's folder: the file is read again as it is now
// (so that what another writer added meanwhile is kept), the new text goes into a temporary file beside it, which is
// flushed and then renamed over the store. A failed or interrupted write leaves the old file as it was; a writer that
// was killed leaves its temporary file, which the next writer removes (the lock tells that no writer is using it). A
// new text larger than kMaxRegistryFileBytes is not written: no reader would read it.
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
#include "settings/store_folder.h"

namespace quenril {

struct RegistryKeyState {
  char section[PATH_MAX];  // the key's section name: the hive and the key's path
  char store[PATH_MAX];    // the store file's path
  bool fullAccess;
  StoreFolder folder;  // for a key with full access: the folder the store is written in, and its name there
  mode_t mode;         // the file's permissions and owner, which its rewrite keeps
  uid_t owner;
  gid_t group;
  unsigned char* text;  // the file as read, or as this key last wrote it
  size_t size;
};

namespace {

constexpr char kDefaultStore[] = "/etc/quenril/registry.reg";
constexpr char kHive[] = "HKEY_LOCAL_MACHINE\\";
// A new store is readable by every process that asks a switch, whatever the umask.
constexpr mode_t kNewStoreMode = 0644;
constexpr mode_t kPermissionBits = 07777;

const char* StorePath() {
  const char* path = std::getenv("QUENRIL_REGISTRY_FILE");
  return path != nullptr && *path != '\0' ? path : kDefaultStore;
}

template <size_t size>
bool Copy(char (&out)[size], const char* first, const char* second = "", const char* third = "") {
  return std::snprintf(out, size, "%s%s%s", first, second, third) < static_cast<int>(size);
}

void Free(RegistryKeyState* state) {
  if (state == nullptr) return;
  CloseStoreFolder(&state->folder);
  delete[] state->text;
  delete state;
}

// A key state for path, with no text yet; null when there is no memory, the names do not fit, or (with full access)
// the store's folder cannot be found for writing.
RegistryKeyState* NewKey(const char* path, bool fullAccess) {
  RegistryKeyState* state = new (std::nothrow) RegistryKeyState{};
  if (state == nullptr) return nullptr;
  state->fullAccess = fullAccess;
  state->mode = kNewStoreMode;
  state->owner = static_cast<uid_t>(-1);  // fchown leaves an id of -1 as it is
  state->group = static_cast<gid_t>(-1);
  if (!Copy(state->section, kHive, path) || !Copy(state->store, StorePath()) ||
      (fullAccess && !FindStoreFolder(state->store, &state->folder))) {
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

// Reads the store file into the key, replacing the text it held; a store that is missing leaves the key without
// text.
ReadOutcome ReadStore(RegistryKeyState* state) {
  // Not blocking on opening a FIFO or a device; only a regular file is read.
  constexpr int kFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  const int fd = state->fullAccess ? openat(state->folder.folder, state->folder.name, kFlags | O_NOFOLLOW)
                                   : open(state->store, kFlags);
  if (fd < 0) {
    if (errno != ENOENT) return ReadOutcome::kFailed;
    delete[] state->text;
    state->text = nullptr;
    state->size = 0;
    return ReadOutcome::kMissing;
  }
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

// The temporary file's name beside the store: one name, since one writer at a time writes it.
bool TemporaryName(const StoreFolder& folder, char (&out)[NAME_MAX + 1]) { return Copy(out, ".", folder.name, ".new"); }

// Replaces the store file with bytes, or leaves it as it was; under the folder's lock.
bool ReplaceStore(const RegistryKeyState& state, const unsigned char* bytes, size_t size, const StoreFolderLock& lock) {
  const int folder = state.folder.folder;
  char temporary[NAME_MAX + 1];
  if (!TemporaryName(state.folder, temporary)) return false;
  const int fd = openat(folder, temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  if (fchown(fd, state.owner, state.group) != 0) {
    // Only a privileged process can give the file away; the file then stays the writer's own.
  }
  bool written = TransferAll(fd, bytes, size, write) && fchmod(fd, state.mode) == 0 && fsync(fd) == 0;
  written = close(fd) == 0 && written;
  if (!written || renameat(folder, temporary, folder, state.folder.name) != 0) {
    unlinkat(folder, temporary, 0);
    return false;
  }
  lock.SyncFolder();  // the rename itself reaches the disk with the folder
  return true;
}

// Writes the key's text with its section added and, unless name is null, the DWORD set; the key then holds the new
// text. Under the folder's lock, right after the store was read.
bool Rewrite(RegistryKeyState* state, const char* name, uint32_t value, const StoreFolderLock& lock) {
  const size_t size = EditRegText(state->text, state->size, state->section, name, value, nullptr, 0);
  if (size == 0 || size > kMaxRegistryFileBytes) return false;
  unsigned char* text = new (std::nothrow) unsigned char[size];
  if (text == nullptr) return false;
  EditRegText(state->text, state->size, state->section, name, value, text, size);
  if (!ReplaceStore(*state, text, size, lock)) {
    delete[] text;
    return false;
  }
  delete[] state->text;
  state->text = text;
  state->size = size;
  return true;
}

// Runs edit(lock, whether the store exists) under the lock of the store's folder, with the store read as it is now
// and the temporary file of a writer that died removed: every writer holds the lock while its temporary file
// exists, so one found under the lock is nobody's. False when the lock or the store cannot be had.
template <class Edit>
bool UnderLock(RegistryKeyState* state, Edit edit) {
  const StoreFolderLock lock(state->folder);
  char temporary[NAME_MAX + 1];
  if (!lock.held() || !TemporaryName(state->folder, temporary)) return false;
  unlinkat(state->folder.folder, temporary, 0);
  const ReadOutcome outcome = ReadStore(state);
  return outcome != ReadOutcome::kFailed && edit(lock, outcome == ReadOutcome::kRead);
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
  bool exists = false;
  const bool opened = UnderLock(state, [&](const StoreFolderLock& lock, bool stored) {
    if (!CanRewriteStore(state->folder, stored)) return false;
    exists = ScanRegText(state->text, state->size, state->section, nullptr).hasKey;
    return exists || Rewrite(state, nullptr, 0, lock);
  });
  if (!opened) {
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

// The file as it is now is edited, so that what others wrote since the key was opened is kept; a store removed
// meanwhile is made anew.
bool SetRegistryDword(RegistryKey key, const char* name, uint32_t value) {
  return key->fullAccess &&
         UnderLock(key, [&](const StoreFolderLock& lock, bool) { return Rewrite(key, name, value, lock); });
}

void CloseRegistryKey(RegistryKey key) { Free(key); }

}  // namespace quenril
