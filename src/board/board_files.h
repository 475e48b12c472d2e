// The board's files on disk. zeb holds a lock file in DIR for its whole run,
// so one zeb writes there at a time. Each file is written whole under a
// hidden name beside it, its spare (".index.html.zeb-spare"), and then put in
// place in one step, so a reader or a web server sees the old file or the
// new one, never half of one. Where the system can swap two names, the old
// file stays as the spare and the next write goes over it, once nobody has it
// open: its blocks are reused rather than freed and allocated again.
// Elsewhere, or when the spare is in use, the spare is created new and
// renamed over the page. zeb never reads or writes through a link inside
// DIR. (The rule is here and in board_files.cc, the system calls in one file
// per system.)
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "board/board_files_system.h"

namespace zeb {

// The lock file's name in DIR. It stays when zeb ends: the next run finds it
// and DIR is as the last run left it.
inline constexpr const char* board_lock_name = ".zeb-lock";

class BoardFolder {
 public:
  enum class Opened { ok, taken, failed };
  // Makes the folder when missing, opens it and takes its lock: `taken` when
  // another zeb holds it; `failed` with the reason. Writes no page.
  Opened open(const std::string& path, std::string& reason);
  void close();
  bool is_open() const { return top_.handle != board_system::no_handle; }

  // Before each rewrite: the folder, racers/ and overlay/ as they should be.
  // A folder that went (or another in its place) is made again, the lock
  // taken again, and `remade` asks for the whole board; a link named racers
  // or overlay becomes the folder. The first call also removes what a zeb
  // that was killed left behind, and the spares of pages that are gone.
  bool prepare(bool& remade, std::string& reason);

  // The number that version.txt starts with, 0 when there is none.
  std::uint64_t read_version() const;
  // Whether the folder holds a file `name` (a link does not count).
  bool has_file(const char* name) const;

  // The folder that holds `page` ("index.html", "racers/GG.html",
  // "overlay/bl1-xrt.html") and its name there.
  const board_system::Folder& folder_of(std::string_view page, std::string& name) const;

 private:
  std::string path_;
  board_system::Folder top_, racers_, overlay_;
  board_system::Handle lock_ = board_system::no_handle;
  bool cleaned_ = false;
  bool prepare_inner(board_system::Folder& inner, const char* name, bool& remade,
                     std::string& reason);
};

// One file being written: open, written in pieces, then put in place.
class BoardFile {
 public:
  BoardFile() = default;
  BoardFile(const BoardFile&) = delete;
  BoardFile& operator=(const BoardFile&) = delete;
  ~BoardFile() { discard(); }  // a file never put in place is removed
  // Opens `page`'s spare, or creates it; false with the reason.
  bool open(const BoardFolder& folder, std::string_view page, std::string& reason);
  bool write(const char* data, std::size_t size, std::string& reason);
  // Closes it and puts it in place of the page.
  bool put_in_place(std::string& reason);
  // Closes it and removes the spare, when one is open.
  void discard();

 private:
  const board_system::Folder* folder_ = nullptr;
  std::string name_;
  std::string spare_;
  std::uint64_t written_ = 0;
  bool reused_ = false;  // the spare was there: it may be longer than what is written
  board_system::Handle handle_ = board_system::no_handle;
};

// Removes the page, and its spare, when they are there; false with the reason only when it is
// there and stays.
bool remove_board_file(const BoardFolder& folder, std::string_view page, std::string& reason);

}  // namespace zeb
