// The folder in which the registry store outside Windows is written, found without following a symbolic link that
// another user could have planted, and the lock that one writer at a time holds on it.
//
// A link on the store's path, a folder's or the store's own, is followed for writing only when the process's user
// owns it, or when the folder that holds it can be written by no one but that user and root (the test is made on
// the folder's owner and permission bits; access control lists are not read). Otherwise a link that another user
// put into a folder they can write, such as a shared temporary folder, could turn the rewrite of the store into a
// rewrite of any file the process may write, or put the store into a folder of their choosing. Reading the store
// follows every link: it writes nothing.
#ifndef QUENRIL_SRC_SETTINGS_STORE_FOLDER_H
#define QUENRIL_SRC_SETTINGS_STORE_FOLDER_H

#include <climits>

namespace quenril {

// The store's folder, open (a descriptor that names it, whatever happens to its path afterwards), and the store's
// name in it, which is not a link: a trusted link at the end of the path has been followed to the file it names.
struct StoreFolder {
  int folder = -1;
  char name[NAME_MAX + 1] = {};
};

// Resolves path for writing, making the folders on it that are missing (mode kNewFolderMode, whatever the umask).
// False, with nothing open, when a link on it is not to be followed, a folder cannot be entered or made, or the path
// does not end with a file name.
bool FindStoreFolder(const char* path, StoreFolder* found);

void CloseStoreFolder(StoreFolder* found);

// Whether the process may read and write the store in its folder (where the store exists) and make files there.
bool CanRewriteStore(const StoreFolder& found, bool storeExists);

// One writer at a time in the store's folder: an advisory lock on the folder, which every writer holds from reading
// the store to renaming its new text over it. Waits up to kStoreLockWaitMilliseconds for another writer.
class StoreFolderLock {
 public:
  explicit StoreFolderLock(const StoreFolder& found);
  ~StoreFolderLock();
  StoreFolderLock(const StoreFolderLock&) = delete;
  StoreFolderLock& operator=(const StoreFolderLock&) = delete;

  bool held() const { return held_; }
  // Makes the folder's entries (a rename in it) reach the disk.
  void SyncFolder() const;

 private:
  int fd_ = -1;
  bool held_ = false;
};

}  // namespace quenril

#endif
