// The line editor at a Windows console: the console's own line editing and
// history (Left/Right, Home/End, Esc, Up/Down, F7/F8), with zeb's Tab
// completion on top. A command line is read in the console's line mode with
// Tab as a key that ends the read early, as cmd.exe reads; zeb then writes
// the completion and reads on with the line given back to the console as
// already typed. While a command line is read, work from the prompt watch
// (replays arriving in watched folders) wakes the read the same way; its
// messages go above the prompt and the line is given back as typed. After
// either, the cursor goes back where it was in the line: the read begins
// with it at the line's end, and Left keys put ahead of any typed since move
// it there. A del answer is read key by key, so that it stays out of the
// console's history. The files beside this one hold each concern
// (console/line_editor_win32.h).
#include "console/line_editor_win32.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "console/interrupt.h"
#include "console/line_editor.h"
#include "console/output.h"
#include "console/wide_text.h"

namespace zeb::win32_editor {

void write_console(std::wstring_view text) {
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  while (!text.empty()) {
    DWORD written = 0;
    DWORD size = static_cast<DWORD>(std::min<std::size_t>(text.size(), 16384));
    if (!WriteConsoleW(out, text.data(), size, &written, nullptr) || written == 0) return;
    text.remove_prefix(written);
  }
}

std::size_t wide_cells(std::wstring_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](wchar_t c) { return !IS_LOW_SURROGATE(c); }));
}

bool stretch_before_cursor(std::size_t cells, ScreenStretch& stretch) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info) || info.dwSize.X <= 0)
    return false;
  stretch = stretch_back({info.dwCursorPosition.X, info.dwCursorPosition.Y}, info.dwSize.X, cells);
  return true;
}

COORD cell_coord(ScreenCell cell) {
  return {static_cast<SHORT>(cell.column), static_cast<SHORT>(cell.row)};
}

namespace {

void set_up_once() {
  static bool done = false;
  if (done) return;
  done = true;
  forget_earlier_sessions();
  wake_reads_at_interrupt();
}

// ---- work above the prompt ----

// The prompt and the typed line, as the console shows them.
std::wstring shown_prompt;
const std::wstring* shown_text = nullptr;

// Takes the prompt and the typed line off the screen, the cursor at their
// end before, at the start of their first row after.
void clear_prompt_line() {
  ScreenStretch line;
  if (!stretch_before_cursor(wide_cells(shown_prompt) + wide_cells(*shown_text), line)) return;
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD written = 0;
  FillConsoleOutputCharacterW(out, L' ', static_cast<DWORD>(line.cells), cell_coord(line.start),
                              &written);
  SetConsoleCursorPosition(out, cell_coord(line.start));
}

void draw_prompt_line() {
  write_console(shown_prompt);
  write_console(*shown_text);
}

// The read was woken with `text` typed and the cursor at `key_at`: the
// cursor goes to the line's end, the watch does its work above the line,
// and the cursor is at the line's end again, where the next read takes it up.
void run_watch(const PromptWatch& watch, std::string_view prompt, const std::wstring& text,
               std::size_t key_at) {
  write_console(std::wstring_view(text).substr(key_at));
  shown_prompt = wide_from_utf8(prompt);
  shown_text = &text;
  run_watch_above_line(watch, clear_prompt_line, draw_prompt_line);
}

// ---- command lines ----

LineResult read_command_line(std::string_view prompt, std::string& line) {
  const PromptWatch* watch = prompt_watch();
  std::wstring text;
  TabPresses presses;
  for (;;) {
    std::size_t key_at = 0;
    ReadEnd end = read_console(text, key_at, watch);
    switch (end) {
      case ReadEnd::line:
        if (text.starts_with(end_of_input_key)) return LineResult::end_of_input;
        line = utf8_from_wide(text);
        return LineResult::line;
      case ReadEnd::tab: {
        std::size_t cursor = complete_at(prompt, text, key_at, presses);
        press_left(wide_cells(std::wstring_view(text).substr(cursor)));
        break;
      }
      case ReadEnd::wake:
        presses.forget();
        // Wine's read woken after Ctrl-C; otherwise the prompt watch, a key
        // left over from a wake, or Ctrl-^: the line goes on.
        if (interrupt_pending()) return LineResult::interrupted;
        if (watch != nullptr)
          run_watch(*watch, prompt, text, key_at);
        else
          write_console(std::wstring_view(text).substr(key_at));
        press_left(wide_cells(std::wstring_view(text).substr(key_at)));
        break;
      case ReadEnd::interrupted: return LineResult::interrupted;
      case ReadEnd::failed: return LineResult::end_of_input;
    }
  }
}

}  // namespace
}  // namespace zeb::win32_editor

namespace zeb {

bool line_editor_available() { return true; }

LineResult edit_line(std::string_view prompt, std::string& line, LineUse use) {
  using namespace win32_editor;
  set_up_once();
  flush_output();  // what zeb wrote comes before the prompt
  write_console(wide_from_utf8(prompt));
  line.clear();
  return use == LineUse::answer ? read_answer(line) : read_command_line(prompt, line);
}

}  // namespace zeb
