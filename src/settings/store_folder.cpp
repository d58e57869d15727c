// The registry store's folder for writing: the path walked one name at a time from an open folder, every link on it
// judged before it is followed, and the advisory lock of the writers.
#include "settings/store_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "settings/constants.h"

namespace quenril {

namespace {

// The folders made for a store can be entered and read by every process that asks a switch.
constexpr mode_t kNewFolderMode = 0755;

// Whether the link described by link, held by the open folder holder, may be followed for writing.
bool MayFollow(const struct stat& link, int holder) {
  const uid_t user = geteuid();
  if (link.st_uid == user) return true;
  struct stat folder;
  if (fstat(holder, &folder) != 0) return false;
  return (folder.st_uid == user || folder.st_uid == 0) && (folder.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The name at the front of rest (after any slashes) into name, and rest moved past it; false when it is too long.
bool TakeName(const char** rest, char (&name)[NAME_MAX + 1]) {
  while (**rest == '/') ++*rest;
  const char* end = *rest;
  while (*end != '\0' && *end != '/') ++end;
  const size_t length = static_cast<size_t>(end - *rest);
  if (length > NAME_MAX) return false;
  std::memcpy(name, *rest, length);
  name[length] = '\0';
  *rest = end;
  return true;
}

bool OnlySlashes(const char* text) {
  while (*text == '/') ++text;
  return *text == '\0';
}

// Replaces the path still to walk with the link's target followed by what came after the link; a target from the
// root restarts the walk there. False when the link cannot be read or the result is too long.
bool FollowLink(int* folder, const char* link, const char* after, char (&pending)[PATH_MAX]) {
  char target[PATH_MAX];
  const ssize_t length = readlinkat(*folder, link, target, sizeof target);
  if (length <= 0 || static_cast<size_t>(length) >= sizeof target) return false;
  target[length] = '\0';
  char joined[PATH_MAX];
  const size_t rest = std::strlen(after);
  if (static_cast<size_t>(length) + rest >= sizeof joined) return false;
  std::memcpy(joined, target, static_cast<size_t>(length));
  std::memcpy(joined + length, after, rest + 1);
  std::memcpy(pending, joined, static_cast<size_t>(length) + rest + 1);
  if (target[0] == '/') {
    const int root = open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (root < 0) return false;
    close(*folder);
    *folder = root;
  }
  return true;
}

// Enters the folder name of folder (making it where it is missing) and replaces folder by it.
bool EnterFolder(int* folder, const char* name, bool exists) {
  int next;
  if (exists) {
    next = openat(*folder, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  } else {
    if (mkdirat(*folder, name, kNewFolderMode) != 0) return false;
    // The folder's mode whatever the umask; it is changed through the folder just opened, which is the one made here
    // (another user who replaced it meanwhile would own it).
    next = openat(*folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat made;
    if (next >= 0 && (fstat(next, &made) != 0 || made.st_uid != geteuid() || fchmod(next, kNewFolderMode) != 0)) {
      close(next);
      next = -1;
    }
  }
  if (next < 0) return false;
  close(*folder);
  *folder = next;
  return true;
}

}  // namespace

bool FindStoreFolder(const char* path, StoreFolder* found) {
  char pending[PATH_MAX];
  const size_t length = std::strlen(path);
  if (length == 0 || length >= sizeof pending) return false;
  std::memcpy(pending, path, length + 1);
  int folder = open(path[0] == '/' ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return false;
  const char* rest = pending;
  for (int links = 0;;) {
    char name[NAME_MAX + 1];
    if (OnlySlashes(rest) || !TakeName(&rest, name)) break;  // no file name at the end, or a name too long
    const bool last = OnlySlashes(rest);
    if (last && *rest != '\0') break;  // a folder's path, not a file's
    struct stat entry;
    const bool exists = fstatat(folder, name, &entry, AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists && errno != ENOENT) break;
    if (exists && S_ISLNK(entry.st_mode)) {
      if (!MayFollow(entry, folder) || ++links > kMaxStoreLinks || !FollowLink(&folder, name, rest, pending)) break;
      rest = pending;
      continue;
    }
    if (last) {
      if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) break;
      found->folder = folder;
      std::memcpy(found->name, name, sizeof name);
      return true;
    }
    if (!EnterFolder(&folder, name, exists)) break;
  }
  close(folder);
  return false;
}

void CloseStoreFolder(StoreFolder* found) {
  if (found->folder >= 0) close(found->folder);
  found->folder = -1;
}

// Asked of the real user, as access() does.
bool CanRewriteStore(const StoreFolder& found, bool storeExists) {
  return (!storeExists || faccessat(found.folder, found.name, R_OK | W_OK, 0) == 0) &&
         faccessat(found.folder, ".", W_OK | X_OK, 0) == 0;
}

StoreFolderLock::StoreFolderLock(const StoreFolder& found)
    : fd_(openat(found.folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (fd_ < 0) return;
  // A lock that another process keeps for longer is given up on rather than waited for: anyone who may read the
  // folder can take it.
  const struct timespec pause = {0, 1000000};  // a millisecond
  for (unsigned waited = 0;; ++waited) {
    held_ = flock(fd_, LOCK_EX | LOCK_NB) == 0;
    if (held_ || (errno != EWOULDBLOCK && errno != EINTR) || waited >= kStoreLockWaitMilliseconds) break;
    nanosleep(&pause, nullptr);
  }
}

StoreFolderLock::~StoreFolderLock() {
  if (fd_ >= 0) close(fd_);  // releases the lock
}

void StoreFolderLock::SyncFolder() const {
  if (fd_ >= 0) fsync(fd_);
}

}  // namespace quenril
