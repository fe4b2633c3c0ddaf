#include "engine/core/DataFolderLock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

namespace engine {

std::unique_ptr<DataFolderLock> DataFolderLock::Take(const std::string& folder, bool* held,
                                                     std::string* error) {
  if (held) *held = false;
  std::string file = (std::filesystem::path(folder) / kFileName).string();
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (error) *error = "cannot make '" + file + "': " + std::strerror(errno);
    return nullptr;
  }
  // flock, not fcntl: its lock belongs to this open file, so a second taker in the same
  // process is refused as well, and no other descriptor's close drops it.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int why = errno;
    ::close(fd);
    if (why == EWOULDBLOCK) {
      if (held) *held = true;
      if (error) *error = "'" + folder + "' is in use by another running client";
    } else if (error) {
      *error = "cannot lock '" + file + "': " + std::strerror(why);
    }
    return nullptr;
  }
  return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() {
  ::close(fd_);
}

}  // namespace engine
