// Tab at the Windows console: the completed word written over the typed one,
// or the list of matches under the line, and the line written again below.
#include <vector>

#include "console/line_editor.h"
#include "console/line_editor_win32.h"
#include "console/wide_text.h"

namespace zeb::win32_editor {
namespace {

Completer completer = nullptr;
constexpr std::string_view folder_marks = "/\\";

// The window's width: a list fits what shows.
std::size_t window_width() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info)) return 80;
  return static_cast<std::size_t>(info.srWindow.Right - info.srWindow.Left + 1);
}

// Moves the cursor back over `cells` character cells, across the rows the
// line wraps over.
void move_cursor_back(std::size_t cells) {
  ScreenStretch back;
  if (stretch_before_cursor(cells, back))
    SetConsoleCursorPosition(GetStdHandle(STD_OUTPUT_HANDLE), cell_coord(back.start));
}

}  // namespace

std::size_t complete_at(std::string_view prompt, std::wstring& text, std::size_t key_at,
                        TabPresses& presses) {
  std::wstring after = text.substr(key_at);
  std::string before = utf8_from_wide(std::wstring_view(text).substr(0, key_at));
  std::string line = before + utf8_from_wide(after);
  std::size_t cursor = before.size();
  std::vector<std::string> matches;
  if (completer != nullptr) completer(line, cursor, matches);
  std::size_t word_at = word_start(before);
  std::string_view word = std::string_view(before).substr(word_at);
  if (presses.lists(line, cursor, [&] { return matches.size(); })) {
    if (!matches.empty()) {
      std::size_t typed_folder = typed_folder_size(word, folder_marks);
      write_console(wide_from_utf8(matches_in_columns(matches, typed_folder, window_width())));
      write_console(wide_from_utf8(prompt));
      write_console(text);
      presses.left(line, cursor);
      return key_at;
    }
  } else if (!matches.empty()) {
    std::string completed = completion_of(matches, word, folder_marks);
    if (!completed.empty()) {
      move_cursor_back(utf8_cells(word));
      std::wstring wide_word = wide_from_utf8(completed);
      write_console(wide_word);
      text = wide_from_utf8(std::string_view(before).substr(0, word_at)) + wide_word + after;
      line.replace(word_at, word.size(), completed);
      cursor = word_at + completed.size();
    }
  }
  write_console(after);
  presses.left(line, cursor);
  return text.size() - after.size();
}

}  // namespace zeb::win32_editor

namespace zeb {

void set_editor_completer(Completer new_completer) { win32_editor::completer = new_completer; }

}  // namespace zeb
