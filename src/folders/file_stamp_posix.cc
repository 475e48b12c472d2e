// POSIX systems: a file's stamp from stat, in nanoseconds.
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "folders/watch_backend.h"

namespace zeb {

bool file_stamp(const std::string& path, FileStamp& stamp) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  stamp.size = static_cast<std::uint64_t>(st.st_size);
  stamp.time = std::int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec;
  return true;
}

// Opened, not only looked up: a network file system then asks its server
// again rather than answer from what it kept of the folder.
bool folder_stamp(const std::string& path, FileStamp& stamp) {
  int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool got = ::fstat(fd, &st) == 0;
  ::close(fd);
  if (!got) return false;
  stamp.size = static_cast<std::uint64_t>(st.st_size);
  stamp.time = std::int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec;
  return true;
}

std::int64_t stamp_now() {
  timespec now;
  ::clock_gettime(CLOCK_REALTIME, &now);
  return std::int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
}

// File systems stamp with the kernel's coarse clock, up to a timer tick
// behind: 100 ms covers any tick.
std::int64_t earliest_stamp_from_now() { return stamp_now() - 100000000; }

}  // namespace zeb
