// POSIX: every name taken relative to the folder's descriptor (openat,
// renameat, unlinkat, mkdirat), O_NOFOLLOW on every open inside the board's
// folder, and flock(2) for the lock. Spares are told free by a write lease
// and swapped in by renameat2's RENAME_EXCHANGE (Linux); elsewhere a page is
// always created new.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "board/board_files_system.h"

namespace zeb::board_system {
namespace {

Result failure(int error) {
  Got got = Got::failed;
  if (error == EEXIST) got = Got::exists;
  if (error == ENOENT) got = Got::missing;
  if (error == ELOOP) got = Got::link;
  if (error == ENOTDIR) got = Got::not_folder;
  if (error == EWOULDBLOCK) got = Got::busy;
  return {got, error};
}
Result last_failure() { return failure(errno); }

int fd(const Folder& folder) { return static_cast<int>(folder.handle); }

bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

std::string reason_of(long code) { return std::strerror(static_cast<int>(code)); }
std::string reason_of(const Result& result) { return reason_of(result.code); }

Result open_top_folder(const std::string& path, Folder& folder) {
  for (std::size_t at = 1; at <= path.size(); ++at) {
    if (at != path.size() && path[at] != '/') continue;
    if (::mkdir(path.substr(0, at).c_str(), 0777) != 0 && errno != EEXIST) return last_failure();
  }
  int dir = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return last_failure();
  if (::faccessat(dir, ".", W_OK | X_OK, AT_EACCESS) != 0) {
    Result r = failure(errno);
    ::close(dir);
    return {Got::failed, r.code};
  }
  folder.handle = dir;
  folder.path = path;
  return {};
}

Result open_inner_folder(const Folder& parent, const char* name, Folder& folder) {
  int dir = ::openat(fd(parent), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dir < 0) {
    Result r = last_failure();
    struct stat info;
    // O_DIRECTORY may win over O_NOFOLLOW in what a link gives.
    if (r.got == Got::not_folder && ::fstatat(fd(parent), name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISLNK(info.st_mode))
      r.got = Got::link;
    return r;
  }
  folder.handle = dir;
  folder.path = parent.path + "/" + name;
  return {};
}

Result make_inner_folder(const Folder& parent, const char* name) {
  if (::mkdirat(fd(parent), name, 0777) != 0) return last_failure();
  return {};
}

void close_folder(Folder& folder) {
  if (folder.handle != no_handle) ::close(fd(folder));
  folder.handle = no_handle;
}

bool still_named(const Folder& folder, const Folder* parent, const std::string& name) {
  struct stat open_one, named;
  if (::fstat(fd(folder), &open_one) != 0 || open_one.st_nlink == 0) return false;
  int found = parent == nullptr ? ::stat(name.c_str(), &named)
                                : ::fstatat(fd(*parent), name.c_str(), &named, AT_SYMLINK_NOFOLLOW);
  return found == 0 && same_file(open_one, named);
}

Result create_new(const Folder& folder, const std::string& name, Handle& file) {
  int f = ::openat(fd(folder), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                   0644);
  if (f < 0) return last_failure();
  file = f;
  return {};
}

namespace {

// Whether no other descriptor has the file open: a write lease is granted
// only then. Another process opening it while the lease is held sends
// SIGURG, which is ignored, rather than SIGIO, which would end zeb.
Result only_holder(int f) {
#if defined(F_SETLEASE) && defined(F_SETSIG)
  if (::fcntl(f, F_SETSIG, SIGURG) != 0 || ::fcntl(f, F_SETLEASE, F_WRLCK) != 0)
    return {errno == EAGAIN || errno == EBUSY ? Got::busy : Got::failed, errno};
  ::fcntl(f, F_SETLEASE, F_UNLCK);
  return {};
#else
  (void)f;
  return failure(ENOTSUP);
#endif
}

}  // namespace

Result open_spare(const Folder& folder, const std::string& name, Handle& file) {
  int f = ::openat(fd(folder), name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (f < 0) return last_failure();
  struct stat info;
  Result r = ::fstat(f, &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 1
                 ? only_holder(f)
                 : Result{Got::link, ELOOP};
  if (!r.ok()) {
    ::close(f);
    return r;
  }
  file = f;
  return {};
}

Result write_all(Handle file, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(static_cast<int>(file), data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return last_failure();
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return {};
}

Result set_size(Handle file, std::uint64_t size) {
  if (::ftruncate(static_cast<int>(file), static_cast<off_t>(size)) != 0) return last_failure();
  return {};
}

Result close_file(Handle file) {
  if (::close(static_cast<int>(file)) != 0) return last_failure();
  return {};
}

Result rename_over(const Folder& folder, const std::string& from, const std::string& to) {
  if (::renameat(fd(folder), from.c_str(), fd(folder), to.c_str()) != 0) return last_failure();
  return {};
}

Result exchange(const Folder& folder, const std::string& from, const std::string& to) {
#ifdef RENAME_EXCHANGE
  // Only over a plain file: a link is replaced and a folder refused by rename_over.
  struct stat info;
  if (::fstatat(fd(folder), to.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return last_failure();
  if (!S_ISREG(info.st_mode)) return failure(EINVAL);
  if (::renameat2(fd(folder), from.c_str(), fd(folder), to.c_str(), RENAME_EXCHANGE) != 0)
    return last_failure();
  return {};
#else
  (void)folder, (void)from, (void)to;
  return failure(ENOTSUP);
#endif
}

Result remove_name(const Folder& folder, const std::string& name) {
  if (::unlinkat(fd(folder), name.c_str(), 0) != 0) return last_failure();
  return {};
}

void list_names(const Folder& folder, std::vector<std::string>& names) {
  int copy = ::openat(fd(folder), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* dir = copy < 0 ? nullptr : ::fdopendir(copy);
  if (dir == nullptr) {
    if (copy >= 0) ::close(copy);
    return;
  }
  while (const dirent* entry = ::readdir(dir)) names.emplace_back(entry->d_name);
  ::closedir(dir);
}

Result read_start(const Folder& folder, const char* name, char* buffer, std::size_t capacity,
                  std::size_t& got) {
  int f = ::openat(fd(folder), name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (f < 0) return last_failure();
  ssize_t n = ::read(f, buffer, capacity);
  ::close(f);
  if (n < 0) return failure(EIO);
  got = static_cast<std::size_t>(n);
  return {};
}

Result take_lock(const Folder& folder, const char* name, Handle& lock) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    int f =
        ::openat(fd(folder), name, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (f < 0) {
      Result r = last_failure();
      if (r.got != Got::link) return r;
      ::unlinkat(fd(folder), name, 0);  // a link of that name: the file in its place
      continue;
    }
    if (::flock(f, LOCK_EX | LOCK_NB) != 0) {
      Result r = last_failure();
      ::close(f);
      return r;
    }
    // The file locked must be the one named now, not one another zeb replaced meanwhile.
    struct stat locked, named;
    if (::fstat(f, &locked) == 0 && ::fstatat(fd(folder), name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        same_file(locked, named)) {
      lock = f;
      return {};
    }
    ::close(f);
  }
  return failure(EWOULDBLOCK);
}

void release_lock(Handle lock) { ::close(static_cast<int>(lock)); }

}  // namespace zeb::board_system
