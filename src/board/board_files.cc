/*
 * Keeps the board's folder and its racers and overlay folders open under a lock, and writes each
 * page through a hidden spare beside it that is then swapped or renamed over the page.
 * BoardFolder::open takes the folder and its lock. prepare runs before each rewrite: it reopens
 * whatever went or was replaced and, once per opening, sweeps leftovers. folder_of maps a page
 * path to the folder holding it and its name there. BoardFile opens or creates that page's spare,
 * appends pieces with write, then put_in_place trims, closes and installs it; discard or the
 * destructor removes a spare never installed.
 */
#include "board/board_files.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace zeb {
namespace {

using namespace board_system;

constexpr std::string_view spare_end = ".zeb-spare";
// What a zeb before spares left while writing: ".NAME.NUMBER.zeb-new".
constexpr std::string_view temporary_end = ".zeb-new";

// The page's spare: hidden, beside it.
std::string spare_name(std::string_view name) {
  // For example, "index.html" gives ".index.html.zeb-spare".
  std::string spare(".");
  spare += name;
  spare += spare_end;
  return spare;
}

// The page a spare is for; empty for any other name.
std::string_view page_of_spare(std::string_view name) {
  // Names no longer than the suffix plus the dot are rejected, so a page found is never empty:
  // ".index.html.zeb-spare" (21 chars) gives substr(1, 10), "index.html".
  if (name.size() <= spare_end.size() + 1 || name[0] != '.' || !name.ends_with(spare_end))
    return {};
  return name.substr(1, name.size() - 1 - spare_end.size());
}

bool is_temporary(std::string_view name) {
  // Only the leading dot and the suffix are checked; the NAME and NUMBER between them are not
  // parsed.
  return name.size() > temporary_end.size() + 1 && name[0] == '.' && name.ends_with(temporary_end);
}

// What a killed zeb left: temporary files, and spares whose page is gone.
void remove_leftovers(const Folder& folder) {
  std::vector<std::string> names;
  list_names(folder, names);
  // Sorted so binary_search can ask whether a spare's page is in this same listing; a spare beside
  // a present page is kept for reuse.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    std::string_view page = page_of_spare(name);
    if (is_temporary(name) ||
        (!page.empty() && !std::binary_search(names.begin(), names.end(), page)))
      remove_name(folder, name);
  }
}

}  // namespace

// Closes first so nothing of an earlier folder survives, and closes again on any failure so the
// object is never half open; busy from take_lock becomes taken.
BoardFolder::Opened BoardFolder::open(const std::string& path, std::string& reason) {
  close();
  path_ = path;
  Result r = open_top_folder(path, top_);
  if (r.ok()) r = take_lock(top_, board_lock_name, lock_);
  if (r.ok()) return Opened::ok;
  reason = reason_of(r);
  close();
  return r.got == Got::busy ? Opened::taken : Opened::failed;
}

void BoardFolder::close() {
  if (lock_ != no_handle) release_lock(lock_);
  lock_ = no_handle;
  close_folder(racers_);
  close_folder(overlay_);
  close_folder(top_);
  // Reset so the first prepare after a reopening sweeps leftovers again.
  cleaned_ = false;
}

bool BoardFolder::prepare(bool& remade, std::string& reason) {
  remade = false;
  // still_named with no parent compares the open folder with path_ looked up as a path, so a
  // folder removed or replaced under the same path is reopened and its lock taken again.
  if (!is_open() || !still_named(top_, nullptr, path_)) {
    std::string path = path_;
    Opened opened = open(path, reason);
    if (opened == Opened::taken) reason = "another zeb writes there now";
    if (opened != Opened::ok) return false;
    remade = true;
  }
  // racers is checked before overlay, and a failure of either returns before the sweep.
  if (!prepare_inner(racers_, "racers", remade, reason) ||
      !prepare_inner(overlay_, "overlay", remade, reason))
    return false;
  // The sweep runs only after all three folders are open, and only once per opening.
  if (!cleaned_) {
    remove_leftovers(top_);
    remove_leftovers(racers_);
    remove_leftovers(overlay_);
    cleaned_ = true;
  }
  return true;
}

bool BoardFolder::prepare_inner(Folder& inner, const char* name, bool& remade,
                                std::string& reason) {
  // An inner folder still named the same in top_ is kept as it is.
  if (inner.handle != no_handle && still_named(inner, &top_, name)) return true;
  close_folder(inner);
  Result r = open_inner_folder(top_, name, inner);
  // When the name is a link, the link is removed; r is then ok with no handle, which leads to
  // making the folder below.
  if (r.got == Got::link) r = remove_name(top_, name);  // the folder in its place
  if (r.got == Got::ok && inner.handle != no_handle) return true;
  // ok here means a link was just removed, missing means nothing was there; either way the folder
  // is made and remade asks for the whole board. not_folder or another error is returned as the
  // reason.
  if (r.got == Got::ok || r.got == Got::missing) {
    r = make_inner_folder(top_, name);
    if (r.ok()) r = open_inner_folder(top_, name, inner);
    remade = true;
  }
  if (r.ok()) return true;
  reason = reason_of(r);
  return false;
}

std::uint64_t BoardFolder::read_version() const {
  char text[24];
  std::size_t n = 0;
  // Only the first 24 bytes are read; a missing or unreadable file gives 0.
  if (!read_start(top_, "version.txt", text, sizeof text, n).ok()) return 0;
  std::uint64_t v = 0;
  // Digits are taken up to the first non-digit: "42\n" gives 42, and text starting with a letter
  // gives 0.
  for (std::size_t i = 0; i < n && text[i] >= '0' && text[i] <= '9'; ++i)
    v = v * 10 + static_cast<std::uint64_t>(text[i] - '0');
  return v;
}

bool BoardFolder::has_file(const char* name) const {
  // One byte is enough: only whether read_start succeeds matters, so an empty file also counts.
  char start[1];
  std::size_t n = 0;
  return read_start(top_, name, start, sizeof start, n).ok();
}

const Folder& BoardFolder::folder_of(std::string_view page, std::string& name) const {
  // "racers/GG.html" gives slash 6, name "GG.html" and racers_; "index.html" has no slash and
  // stays in top_. Any prefix other than "overlay/" maps to racers_.
  std::size_t slash = page.find('/');
  name = page.substr(slash == std::string_view::npos ? 0 : slash + 1);
  if (slash == std::string_view::npos) return top_;
  return page.starts_with("overlay/") ? overlay_ : racers_;
}

bool BoardFile::open(const BoardFolder& folder, std::string_view page, std::string& reason) {
  discard();
  folder_ = &folder.folder_of(page, name_);
  spare_ = spare_name(name_);
  written_ = 0;
  // An existing spare is reused only when open_spare finds it free; otherwise a new spare is
  // created.
  Result r = open_spare(*folder_, spare_, handle_);
  reused_ = r.ok();
  if (!reused_) {
    // In use, a link, not a plain file, or planted: never written through.
    if (r.got != Got::missing) remove_name(*folder_, spare_);
    r = create_new(*folder_, spare_, handle_);
    // exists after a first create means something took the name meanwhile; it is removed once and
    // creation tried once more.
    if (r.got == Got::exists && remove_name(*folder_, spare_).ok())
      r = create_new(*folder_, spare_, handle_);
  }
  if (r.ok()) return true;
  // Cleared so discard and the destructor do nothing for a failed open.
  handle_ = no_handle;
  reason = reason_of(r);
  return false;
}

bool BoardFile::write(const char* data, std::size_t size, std::string& reason) {
  Result r = write_all(handle_, data, size);
  if (!r.ok()) reason = reason_of(r);
  // written_ is the length put_in_place cuts a reused spare to.
  written_ += size;
  return r.ok();
}

bool BoardFile::put_in_place(std::string& reason) {
  // handle_ is cleared first so discard or the destructor never closes this handle a second time,
  // whatever happens below.
  Handle file = handle_;
  handle_ = no_handle;
  // A reused spare may hold an older, longer page: 5000 old bytes with 3000 written are cut to
  // 3000.
  Result r = reused_ ? set_size(file, written_) : Result{};  // a new file has no more
  Result closed = close_file(file);
  // A set_size error is kept over a close error.
  if (r.ok()) r = closed;
  // exchange leaves the old page as the next spare; where it fails (no swap on this system, no
  // plain file there) rename_over replaces the page and no spare remains.
  if (r.ok() && !exchange(*folder_, spare_, name_).ok()) r = rename_over(*folder_, spare_, name_);
  if (r.ok()) return true;
  reason = reason_of(r);
  // On failure the spare goes and the page stays as it was.
  remove_name(*folder_, spare_);
  return false;
}

void BoardFile::discard() {
  if (handle_ == no_handle) return;
  close_file(handle_);
  remove_name(*folder_, spare_);
  handle_ = no_handle;
}

bool remove_board_file(const BoardFolder& folder, std::string_view page, std::string& reason) {
  std::string name;
  const Folder& in = folder.folder_of(page, name);
  // The spare's removal is best effort; only the page's own result decides, and a page already
  // gone counts as removed.
  remove_name(in, spare_name(name));
  Result r = remove_name(in, name);
  if (r.ok() || r.got == Got::missing) return true;
  reason = reason_of(r);
  return false;
}

}  // namespace zeb
