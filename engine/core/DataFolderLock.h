#pragma once
// One running client per data folder: the lock is an advisory lock on a file in the folder,
// held while this object lives and released by the system when the process ends however it
// ends, so a crash never leaves the folder locked.

#include <memory>
#include <string>

namespace engine {

class DataFolderLock {
 public:
  static constexpr const char* kFileName = "client.lock";

  // Takes the folder's lock at once, never waiting; null when another process holds it (held
  // set) or the lock file cannot be made (error set).
  static std::unique_ptr<DataFolderLock> Take(const std::string& folder, bool* held = nullptr,
                                              std::string* error = nullptr);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace engine
