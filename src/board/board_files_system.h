// The system calls under the board's files (board_files.cc holds the rule
// they serve): one file per system beside this one. Nothing here decides
// anything; each call does one thing to one name in one folder and says how
// it went.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zeb::board_system {

using Handle = std::intptr_t;
constexpr Handle no_handle = -1;

// How a call went: `failed` carries the system's error code for reason_of.
enum class Got { ok, exists, missing, link, not_folder, busy, failed };
struct Result {
  Got got = Got::ok;
  long code = 0;
  bool ok() const { return got == Got::ok; }
};
// The system's own words for an error code.
std::string reason_of(long code);
// The reason a result gives, whatever its kind.
std::string reason_of(const Result& result);

// A folder zeb writes in: the handle it was opened as, or where a handle
// held open would keep the folder from being removed (Windows) a mark and
// what told the folder apart when it was opened; and its path with its
// separator, for the systems that name files by path.
struct Folder {
  Handle handle = no_handle;
  std::string path;
  std::uint64_t volume = 0, index = 0;
};

// The board's own folder as typed (a link there is the user's choice): made
// with those above it when missing, then opened. `failed` when it is no
// folder or cannot be written.
Result open_top_folder(const std::string& path, Folder& folder);
// A folder inside another, never through a link: `link` when the name is
// one, `missing`, or `not_folder`.
Result open_inner_folder(const Folder& parent, const char* name, Folder& folder);
Result make_inner_folder(const Folder& parent, const char* name);
void close_folder(Folder& folder);
// Whether `name` (in `parent`, or a path when `parent` is null) still names
// the folder that was opened: false when it went or another took its place.
bool still_named(const Folder& folder, const Folder* parent, const std::string& name);

// Creates `name` new, for writing: `exists` when anything has that name, a
// link included, which is never followed.
Result create_new(const Folder& folder, const std::string& name, Handle& file);
// Opens the plain file `name` to be written over from its start, when
// nobody else has it open: `missing`, `link` for a link or anything but a
// plain file with one name, `busy` when another process has it open (a
// reader of a page that was replaced), `failed` where that cannot be told.
Result open_spare(const Folder& folder, const std::string& name, Handle& file);
Result write_all(Handle file, const char* data, std::size_t size);
// Cuts the file to `size` bytes (a spare may have been longer).
Result set_size(Handle file, std::uint64_t size);
Result close_file(Handle file);
// Renames `from` over `to` in one step; a link named `to` is replaced, not followed.
Result rename_over(const Folder& folder, const std::string& from, const std::string& to);
// Swaps the plain files `from` and `to` in one step, so that the old file
// stays as `from` to be written over next time: freeing a replaced file's
// blocks and allocating new ones is most of a rewrite's time. `failed` when
// `to` is not a plain file or the system cannot swap.
Result exchange(const Folder& folder, const std::string& from, const std::string& to);
// Removes a file or a link of that name (a link to a folder too); `missing`
// when there is none.
Result remove_name(const Folder& folder, const std::string& name);
// The names in the folder.
void list_names(const Folder& folder, std::vector<std::string>& names);
// The start of a file, not read through a link (a link reads as `missing`).
Result read_start(const Folder& folder, const char* name, char* buffer, std::size_t capacity,
                  std::size_t& got);

// Takes the lock file `name` in the folder for as long as the returned
// handle is open; `busy` while another process holds it. A link of that name
// is replaced by the file.
Result take_lock(const Folder& folder, const char* name, Handle& lock);
void release_lock(Handle lock);

}  // namespace zeb::board_system
