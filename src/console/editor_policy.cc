/*
 * Holds the line editors' shared decisions: the cells a UTF-8 text takes, the screen stretch a
 * redrawn line covers, how far Tab completes, and how matches are laid out in columns.
 * run_watch_above_line hooks the output layer so that the typed line is cleared only once the
 * watch really writes.
 */
#include "console/editor_policy.h"

#include <algorithm>
#include <vector>

#include "console/output.h"

namespace zeb {

std::size_t utf8_cells(std::string_view text) {
  std::size_t cells = 0;
  // Counts each byte that is not a UTF-8 continuation byte (10xxxxxx), so a two-byte "é" is one
  // cell.
  for (unsigned char c : text) cells += (c & 0xc0) != 0x80;
  return cells;
}

ScreenStretch stretch_back(ScreenCell cursor, long width, std::size_t cells_back) {
  long end = (cursor.row + 1) * width;
  // Cells are numbered row by row: width 80, cursor at row 2 column 5, 10 back gives 155, so the
  // start is column 75 of row 1 and the stretch is 240 - 155 = 85 cells.
  long at = std::max(cursor.row * width + cursor.column - static_cast<long>(cells_back), 0L);
  return {{at % width, at / width}, end - at};
}

ScreenStretch stretch_from_rows_above(ScreenCell cursor, long width, std::size_t rows_up) {
  return stretch_back(
      cursor, width,
      static_cast<std::size_t>(cursor.column) + rows_up * static_cast<std::size_t>(width));
}

// With no blank, rfind gives npos, and npos + 1 wraps to 0, the line's start.
std::size_t word_start(std::string_view before_cursor) { return before_cursor.rfind(' ') + 1; }

std::string_view common_prefix(std::span<const std::string> matches) {
  std::string_view common = matches.front();
  for (const std::string& match : matches) {
    std::size_t same = 0;
    while (same < common.size() && same < match.size() && common[same] == match[same]) ++same;
    common = common.substr(0, same);
  }
  return common;
}

bool names_folder(std::string_view match, std::string_view folder_marks) {
  return !match.empty() && folder_marks.find(match.back()) != std::string_view::npos;
}

std::size_t typed_folder_size(std::string_view word, std::string_view folder_marks) {
  // As in word_start, npos + 1 gives 0 when the word has no folder mark.
  return word.find_last_of(folder_marks) + 1;
}

std::string_view listed_part(std::string_view match, std::size_t typed_folder) {
  return match.substr(std::min(typed_folder, match.size()));
}

std::string completion_of(std::span<const std::string> matches, std::string_view word,
                          std::string_view folder_marks) {
  std::string_view common = common_prefix(matches);
  bool blank = matches.size() == 1 && !names_folder(common, folder_marks);
  // Nothing goes in when the common beginning is shorter than the word, or equal to it unless a
  // single non-folder match still gains its blank.
  if (common.size() < word.size() || (common == word && !blank)) return {};
  std::string completed(common);
  if (blank) completed += ' ';
  return completed;
}

bool TabPresses::follows_tab(std::string_view line, std::size_t cursor) const {
  return pressed_ && cursor == cursor_ && line == line_;
}

void TabPresses::left(std::string_view line, std::size_t cursor) {
  line_.assign(line);
  cursor_ = cursor;
  pressed_ = true;
}

std::string matches_in_columns(std::span<const std::string> matches, std::size_t typed_folder,
                               std::size_t width) {
  std::vector<std::string_view> parts;
  for (const std::string& match : matches) parts.push_back(listed_part(match, typed_folder));
  std::sort(parts.begin(), parts.end());
  parts.erase(std::unique(parts.begin(), parts.end()), parts.end());
  std::size_t column = 0;
  for (std::string_view part : parts) column = std::max(column, utf8_cells(part));
  column += 2;
  std::size_t columns = std::max<std::size_t>(width / column, 1);
  // Width 80 with an 18-cell widest part gives 20-cell columns; 4 would fill the row exactly, so 3
  // are used.
  if (columns > 1 && columns * column == width)
    --columns;  // the last column ends short of the edge
  std::size_t rows = (parts.size() + columns - 1) / columns;
  std::string list = "\n";
  for (std::size_t row = 0; row < rows; ++row) {
    // Read down: with 7 parts in 3 rows, row 0 holds parts 0, 3 and 6.
    for (std::size_t at = row; at < parts.size(); at += rows) {
      list += parts[at];
      // Only a part with another after it in its row is padded, so rows end without blanks.
      if (at + rows < parts.size()) list.append(column - utf8_cells(parts[at]), ' ');
    }
    list += '\n';
  }
  return list;
}

namespace {

void (*clear_typed_line)() = nullptr;
bool line_cleared = false;

void clear_line_once() {
  clear_typed_line();
  line_cleared = true;
}

}  // namespace

void run_watch_above_line(const PromptWatch& watch, void (*clear_line)(), void (*draw_line)()) {
  clear_typed_line = clear_line;
  line_cleared = false;
  // Runs just before the watch's first bytes leave, and records that the line is gone.
  call_before_next_write(clear_line_once);
  bool wrote = watch.run();
  flush_output();
  call_before_next_write(nullptr);
  if (!wrote && !line_cleared) return;
  if (!line_cleared) clear_line();  // what it wrote never left
  draw_line();
}

}  // namespace zeb
