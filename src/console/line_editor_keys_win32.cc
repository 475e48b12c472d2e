// Reading the Windows console: a command line in the console's line mode,
// with Tab and the wake key as keys that end the read early, as cmd.exe
// reads; an answer key by key; and Ctrl-C during either.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <vector>

#include "console/interrupt.h"
#include "console/line_editor_win32.h"
#include "console/wide_text.h"

namespace zeb::win32_editor {
namespace {

constexpr wchar_t tab_key = L'\t';
constexpr std::size_t read_room = 8192;  // the read buffer has this much room past the line

HANDLE console_input() { return GetStdHandle(STD_INPUT_HANDLE); }

// ---- Ctrl-C during a read ----
//
// Windows ends a line-mode read at Ctrl-C (nothing read, or the operation
// aborted) and runs the handler on a thread of its own, in no set order with
// the read's return. Wine leaves the read waiting with the typed line still
// there; the handler then wakes it with wake_key.

std::atomic<bool> read_waiting{false};

BOOL WINAPI wake_read_at_interrupt(DWORD event) {
  if (event != CTRL_C_EVENT || !read_waiting) return FALSE;  // the session's handler records it
  interrupt_flag = 1;
  for (int waited = 0; waited < 50 && read_waiting; waited += 5) Sleep(5);
  if (read_waiting) put_wake_key();
  return TRUE;
}

// A read that came back empty or failed: Ctrl-C, if the handler records one
// soon. Otherwise the console is gone.
bool interrupt_arrives() {
  for (int waited = 0; waited < 200; waited += 5) {
    if (interrupt_pending()) return true;
    Sleep(5);
  }
  return interrupt_pending();
}

}  // namespace

void wake_reads_at_interrupt() {
  SetConsoleCtrlHandler(wake_read_at_interrupt, TRUE);  // runs before the session's own
}

void put_wake_key() {
  INPUT_RECORD key = {};
  key.EventType = KEY_EVENT;
  key.Event.KeyEvent.bKeyDown = TRUE;
  key.Event.KeyEvent.wRepeatCount = 1;
  key.Event.KeyEvent.uChar.UnicodeChar = wake_key;
  DWORD put = 0;
  WriteConsoleInputW(console_input(), &key, 1, &put);
}

void press_left(std::size_t cells) {
  if (cells == 0) return;
  HANDLE input = console_input();
  DWORD pending = 0;
  GetNumberOfConsoleInputEvents(input, &pending);
  std::vector<INPUT_RECORD> keys(cells + pending);
  DWORD typed = 0;
  if (pending > 0) ReadConsoleInputW(input, keys.data() + cells, pending, &typed);
  for (std::size_t i = 0; i < cells; ++i) {
    KEY_EVENT_RECORD& key = keys[i].Event.KeyEvent;
    keys[i].EventType = KEY_EVENT;
    key.bKeyDown = TRUE;
    key.wRepeatCount = 1;
    key.wVirtualKeyCode = VK_LEFT;
    key.wVirtualScanCode = static_cast<WORD>(MapVirtualKeyW(VK_LEFT, MAPVK_VK_TO_VSC));
    key.uChar.UnicodeChar = 0;
    key.dwControlKeyState = ENHANCED_KEY;
  }
  DWORD put = 0;
  WriteConsoleInputW(input, keys.data(), static_cast<DWORD>(cells + typed), &put);
}

ReadEnd read_console(std::wstring& text, std::size_t& key_at, const PromptWatch* watch) {
  std::wstring buffer = text;
  std::size_t initial = text.size();
  text.clear();
  for (;;) {
    if (interrupt_pending()) return ReadEnd::interrupted;
    std::size_t start = buffer.size() - initial;
    buffer.resize(buffer.size() + read_room);
    CONSOLE_READCONSOLE_CONTROL control = {};
    control.nLength = sizeof control;
    control.nInitialChars = static_cast<ULONG>(initial);
    control.dwCtrlWakeupMask = (1u << tab_key) | (1u << wake_key);
    DWORD got = 0;
    BOOL read = FALSE;
    {
      WatchWaker waker(watch);
      read_waiting = true;
      read = ReadConsoleW(console_input(), buffer.data() + start,
                          static_cast<DWORD>(buffer.size() - start), &got, &control);
      read_waiting = false;
    }
    if (!read || got == 0) return interrupt_arrives() ? ReadEnd::interrupted : ReadEnd::failed;
    buffer.resize(start + got);
    std::wstring_view part = std::wstring_view(buffer).substr(start);
    if (part.ends_with(L"\r\n")) {
      buffer.resize(buffer.size() - 2);
      text = std::move(buffer);
      return ReadEnd::line;
    }
    constexpr wchar_t wake_keys[] = {tab_key, wake_key};
    std::size_t key = part.find_first_of(std::wstring_view(wake_keys, 2));
    if (key != std::wstring_view::npos) {
      key_at = start + key;
      ReadEnd end = part[key] == tab_key ? ReadEnd::tab : ReadEnd::wake;
      buffer.erase(key_at, 1);
      text = std::move(buffer);
      return end;
    }
    initial = 0;  // the buffer filled before the line's end: the rest follows
  }
}

// Enter ends the answer, Backspace takes back a character, Ctrl-C gives
// `interrupted`; Ctrl-Z first, then Enter, ends the input.
LineResult read_answer(std::string& line) {
  HANDLE input = console_input();
  DWORD found_mode = 0;
  GetConsoleMode(input, &found_mode);
  // Keys one by one, no echo, no mouse or window events; Ctrl-C still goes to the handler.
  constexpr DWORD off = ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_WINDOW_INPUT |
                        ENABLE_MOUSE_INPUT | ENABLE_VIRTUAL_TERMINAL_INPUT;
  SetConsoleMode(input, (found_mode & ~off) | ENABLE_PROCESSED_INPUT);
  std::wstring answer;
  LineResult result = LineResult::end_of_input;
  for (bool done = false; !done;) {
    if (interrupt_pending()) {
      result = LineResult::interrupted;
      break;
    }
    DWORD waited = WaitForSingleObject(input, 50);  // looks at the Ctrl-C record in between
    if (waited == WAIT_TIMEOUT) continue;
    INPUT_RECORD records[64];
    DWORD count = 0;
    if (waited != WAIT_OBJECT_0 || !ReadConsoleInputW(input, records, 64, &count)) break;
    for (DWORD i = 0; i < count && !done; ++i) {
      if (records[i].EventType != KEY_EVENT) continue;
      const KEY_EVENT_RECORD& key = records[i].Event.KeyEvent;
      wchar_t c = key.uChar.UnicodeChar;
      // A character typed as Alt and its code on the keypad comes as Alt is let go.
      bool typed = key.bKeyDown || (key.wVirtualKeyCode == VK_MENU && c != 0);
      if (!typed || c == 0) continue;
      for (WORD repeat = 0; repeat < std::max<WORD>(key.wRepeatCount, 1) && !done; ++repeat) {
        if (c == L'\r') {
          bool ended = answer.starts_with(end_of_input_key);
          if (!ended) write_console(L"\r\n");  // at the end the line reader ends the line
          result = ended ? LineResult::end_of_input : LineResult::line;
          done = true;
        } else if (c == L'\b') {
          if (answer.empty()) continue;
          bool pair = answer.size() > 1 && IS_LOW_SURROGATE(answer.back());
          write_console(answer.back() == end_of_input_key ? L"\b\b  \b\b" : L"\b \b");
          answer.pop_back();
          if (pair) answer.pop_back();
        } else if (c == end_of_input_key || c >= L' ') {
          answer += c;
          // A character outside the first plane shows once both of its halves came.
          if (c == end_of_input_key)
            write_console(L"^Z");
          else if (IS_LOW_SURROGATE(c) && answer.size() > 1)
            write_console(answer.substr(answer.size() - 2));
          else if (!IS_HIGH_SURROGATE(c))
            write_console(std::wstring_view(&c, 1));
        }
      }
    }
  }
  SetConsoleMode(input, found_mode);
  if (result == LineResult::line) line = utf8_from_wide(answer);
  return result;
}

}  // namespace zeb::win32_editor
