// Windows: names joined to the folder's path, which is checked against the
// folder opened before each rewrite; CreateFileW with CREATE_NEW and
// FILE_FLAG_OPEN_REPARSE_POINT (never through a reparse point), MoveFileExW
// with MOVEFILE_REPLACE_EXISTING, and LockFileEx for the lock.
#include <windows.h>

#include "board/board_files_system.h"
#include "console/wide_text.h"

namespace zeb::board_system {
namespace {

// Windows error codes are mapped onto the Got kinds; any other code is failed, with the code kept
// for reason_of.
Result failure(DWORD error) {
  Got got = Got::failed;
  if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) got = Got::exists;
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) got = Got::missing;
  if (error == ERROR_DIRECTORY) got = Got::not_folder;
  if (error == ERROR_LOCK_VIOLATION) got = Got::busy;
  return {got, static_cast<long>(error)};
}
Result last_failure() { return failure(GetLastError()); }

bool is_separator(char c) { return c == '\\' || c == '/'; }

// folder.path always ends with a separator, so a name is joined by concatenation: "C:\board\" plus
// "index.html".
std::wstring wide_path(const Folder& folder, const std::string& name) {
  return wide_from_utf8(folder.path + name);
}

// Others may read, write and delete or rename the file while it is open here.
constexpr DWORD share_all = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Backup semantics let CreateFileW open a folder; the reparse-point flag opens a link itself
// rather than its target.
HANDLE open_folder(const std::wstring& path) {
  return CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, share_all, nullptr, OPEN_EXISTING,
                     FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

bool identity(HANDLE handle, BY_HANDLE_FILE_INFORMATION& info) {
  return GetFileInformationByHandle(handle, &info) != 0;
}

// The folder is not kept open (that would keep it from being removed): what
// tells it apart is kept instead.
void keep(Folder& folder, const BY_HANDLE_FILE_INFORMATION& info, std::string path) {
  // 1 is only a mark that the folder counts as open; no handle is kept, and close_folder resets
  // it.
  folder.handle = 1;
  folder.path = std::move(path);
  folder.volume = info.dwVolumeSerialNumber;
  // Volume serial and 64-bit file index together tell the folder apart, which still_named compares
  // later.
  folder.index = static_cast<std::uint64_t>(info.nFileIndexHigh) << 32 | info.nFileIndexLow;
}

}  // namespace

std::string reason_of(long code) {
  wchar_t text[512];
  DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                           static_cast<DWORD>(code), 0, text, 512, nullptr);
  while (n > 0 && (text[n - 1] == L'\r' || text[n - 1] == L'\n' || text[n - 1] == L'.')) --n;
  // Trailing CR, LF and periods are stripped first; when the system has no text, "error " and the
  // code are returned.
  if (n == 0) return "error " + std::to_string(code);
  return utf8_from_wide(std::wstring_view(text, n));
}
std::string reason_of(const Result& result) { return reason_of(result.code); }

Result open_top_folder(const std::string& path, Folder& folder) {
  // Each prefix ending at a separator, and the whole path, is created in turn; "C:\a\b" tries
  // "C:\a" and "C:\a\b".
  for (std::size_t at = 1; at <= path.size(); ++at) {
    if (at != path.size() && !is_separator(path[at])) continue;
    // At a separator right after "C:", the prefix is only the drive, which is not created.
    if (path[at - 1] == ':') continue;  // "C:" itself
    if (CreateDirectoryW(wide_from_utf8(path.substr(0, at)).c_str(), nullptr)) continue;
    DWORD error = GetLastError();
    // ERROR_ACCESS_DENIED is passed over like ERROR_ALREADY_EXISTS; the open below decides whether
    // the folder is usable.
    if (error != ERROR_ALREADY_EXISTS && error != ERROR_ACCESS_DENIED) return failure(error);
  }
  // The folder as typed: a link there is followed.
  HANDLE dir = CreateFileW(wide_from_utf8(path).c_str(), FILE_READ_ATTRIBUTES, share_all, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (dir == INVALID_HANDLE_VALUE) return last_failure();
  BY_HANDLE_FILE_INFORMATION info;
  bool is_folder = identity(dir, info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  CloseHandle(dir);
  // Something that is not a folder fails with ERROR_DIRECTORY as its code.
  if (!is_folder) return {Got::failed, ERROR_DIRECTORY};
  // A trailing separator is added so wide_path can join names by concatenation.
  keep(folder, info, path.empty() || is_separator(path.back()) ? path : path + '\\');
  return {};
}

Result open_inner_folder(const Folder& parent, const char* name, Folder& folder) {
  // Opened without following a reparse point, so a link shows its own attributes and is reported
  // as link.
  HANDLE dir = open_folder(wide_path(parent, name));
  if (dir == INVALID_HANDLE_VALUE) return last_failure();
  BY_HANDLE_FILE_INFORMATION info;
  Result r;
  if (!identity(dir, info))
    r = last_failure();
  else if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
    r = {Got::link, ERROR_CANT_ACCESS_FILE};
  else if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
    r = {Got::not_folder, ERROR_DIRECTORY};
  CloseHandle(dir);
  // The folder is marked open only on success, with its path ending in a separator.
  if (r.ok()) keep(folder, info, parent.path + name + "\\");
  return r;
}

Result make_inner_folder(const Folder& parent, const char* name) {
  if (!CreateDirectoryW(wide_path(parent, name).c_str(), nullptr)) return last_failure();
  return {};
}

// Nothing is held open here, so closing only clears the mark.
void close_folder(Folder& folder) { folder.handle = no_handle; }

bool still_named(const Folder& folder, const Folder* parent, const std::string& name) {
  // With no parent, name is a full path followed through links as open_top_folder does; inside a
  // parent, a link is not followed, so a link in the inner folder's place does not match.
  std::wstring path = parent == nullptr ? wide_from_utf8(name) : wide_path(*parent, name);
  HANDLE now = parent == nullptr
                   ? CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, share_all, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)
                   : open_folder(path);
  if (now == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info;
  // found stays unmarked when identity fails, so the answer is then false.
  Folder found;
  if (identity(now, info)) keep(found, info, "");
  CloseHandle(now);
  // A folder removed and made again under the same name gets another index, so this is false and
  // prepare remakes it.
  return found.handle != no_handle && found.volume == folder.volume && found.index == folder.index;
}

Result create_new(const Folder& folder, const std::string& name, Handle& file) {
  // Share mode 0 keeps others from opening the spare while it is written; CREATE_NEW fails with
  // exists when anything has the name.
  HANDLE f = CreateFileW(wide_path(folder, name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (f == INVALID_HANDLE_VALUE) return last_failure();
  file = reinterpret_cast<Handle>(f);
  return {};
}

// A page is always created new here: MoveFileEx replaces the old file, so no
// spare is left to write over.
Result open_spare(const Folder&, const std::string&, Handle&) {
  // Always missing, so BoardFile::open creates a new spare on every write.
  return failure(ERROR_FILE_NOT_FOUND);
}

Result write_all(Handle file, const char* data, std::size_t size) {
  while (size > 0) {
    // Each write is capped so the byte count fits a DWORD.
    DWORD chunk = size > 0x10000000 ? 0x10000000 : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!WriteFile(reinterpret_cast<HANDLE>(file), data, chunk, &written, nullptr))
      return last_failure();
    data += written;
    size -= written;
  }
  return {};
}

Result set_size(Handle file, std::uint64_t size) {
  LARGE_INTEGER at;
  at.QuadPart = static_cast<LONGLONG>(size);
  HANDLE f = reinterpret_cast<HANDLE>(file);
  // The pointer is moved to size and the file ends there.
  if (!SetFilePointerEx(f, at, nullptr, FILE_BEGIN) || !SetEndOfFile(f)) return last_failure();
  return {};
}

Result close_file(Handle file) {
  if (!CloseHandle(reinterpret_cast<HANDLE>(file))) return last_failure();
  return {};
}

Result rename_over(const Folder& folder, const std::string& from, const std::string& to) {
  std::wstring old_name = wide_path(folder, from), new_name = wide_path(folder, to);
  // A reader that has the old file open without FILE_SHARE_DELETE holds the
  // rename up for a moment: a few tries.
  for (int attempt = 0;; ++attempt) {
    // Up to 21 tries with 10 ms between them, about 200 ms in all, before the last error is
    // returned.
    if (MoveFileExW(old_name.c_str(), new_name.c_str(), MOVEFILE_REPLACE_EXISTING)) return {};
    if (attempt == 20) return last_failure();
    Sleep(10);
  }
}

Result exchange(const Folder&, const std::string&, const std::string&) {
  // Never supported here, so put_in_place always falls back to rename_over.
  return failure(ERROR_NOT_SUPPORTED);
}

Result remove_name(const Folder& folder, const std::string& name) {
  std::wstring path = wide_path(folder, name);
  DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return last_failure();
  // A link to a folder is removed as a folder would be: the link goes, not what it names.
  bool done = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? RemoveDirectoryW(path.c_str())
                                                           : DeleteFileW(path.c_str());
  if (!done) return last_failure();
  return {};
}

void list_names(const Folder& folder, std::vector<std::string>& names) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(wide_path(folder, "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  // Whatever FindFirstFileW lists is kept, "." and ".." included outside a drive root;
  // remove_leftovers passes those over.
  do names.push_back(utf8_from_wide(found.cFileName));
  while (FindNextFileW(search, &found));
  FindClose(search);
}

Result read_start(const Folder& folder, const char* name, char* buffer, std::size_t capacity,
                  std::size_t& got) {
  HANDLE f = CreateFileW(wide_path(folder, name).c_str(), GENERIC_READ, share_all, nullptr,
                         OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (f == INVALID_HANDLE_VALUE) return last_failure();
  BY_HANDLE_FILE_INFORMATION info;
  DWORD n = 0;
  Result r;
  // A link reads as missing, as for a page that is not there.
  if (!identity(f, info) || (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
    r = {Got::missing, ERROR_FILE_NOT_FOUND};
  else if (!ReadFile(f, buffer, static_cast<DWORD>(capacity), &n, nullptr))
    r = last_failure();
  CloseHandle(f);
  // got is set even on failure, to 0 or to what was read.
  got = n;
  return r;
}

Result take_lock(const Folder& folder, const char* name, Handle& lock) {
  std::wstring path = wide_path(folder, name);
  for (int attempt = 0; attempt < 10; ++attempt) {
    // OPEN_ALWAYS creates the lock file when it is missing; a link there is opened as itself.
    HANDLE f =
        CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, share_all, nullptr, OPEN_ALWAYS,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (f == INVALID_HANDLE_VALUE) return last_failure();
    BY_HANDLE_FILE_INFORMATION info;
    if (identity(f, info) && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
      CloseHandle(f);  // a link of that name: the file in its place
      // The link is removed and the open tried again, at most 10 times in all.
      remove_name(folder, name);
      continue;
    }
    OVERLAPPED at = {};
    // One byte at offset 0 is locked without waiting; a held lock fails with ERROR_LOCK_VIOLATION,
    // which is busy, and BoardFolder::open reports it as taken.
    if (LockFileEx(f, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
      lock = reinterpret_cast<Handle>(f);
      return {};
    }
    Result r = last_failure();
    CloseHandle(f);
    return r;
  }
  // Ten tries that each met a link are reported as busy.
  return failure(ERROR_LOCK_VIOLATION);
}

void release_lock(Handle lock) { CloseHandle(reinterpret_cast<HANDLE>(lock)); }

}  // namespace zeb::board_system
