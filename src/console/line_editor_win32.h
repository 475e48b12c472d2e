// What the files of the Windows console's line editor share, one file for
// each of its concerns:
// - line_editor_win32.cc: a command line from the prompt to Enter, and the
//   prompt watch's work above it;
// - line_editor_keys_win32.cc: reading the console, a line at a time or a
//   key at a time, and Ctrl-C during a read;
// - line_editor_waker_win32.cc: the thread that wakes a read for the prompt watch;
// - line_editor_history_win32.cc: this session's history;
// - line_editor_completion_win32.cc: Tab's completion and list on the screen.
// What they decide alike with the readline editor is in console/editor_policy.h.
#pragma once

#include <windows.h>

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "console/editor_policy.h"
#include "console/line_reader.h"
#include "console/prompt_watch.h"

namespace zeb::win32_editor {

void write_console(std::wstring_view text);

// Character cells a UTF-16 text takes: one a character, a pair of halves one.
std::size_t wide_cells(std::wstring_view text);

// The cells from `cells` before the console's cursor to the end of its row
// (console/editor_policy.h); false when the console tells nothing.
bool stretch_before_cursor(std::size_t cells, ScreenStretch& stretch);
COORD cell_coord(ScreenCell cell);

// ---- reading the console ----

// The key that wakes a read that waits: the Ctrl-C handler puts it when the
// read goes on waiting after Ctrl-C (as under Wine), the waker for the
// prompt watch's work. Like Tab it ends the read, and the console does not
// show it. Ctrl-^ types it too: then it is ignored.
constexpr wchar_t wake_key = 0x1e;
constexpr wchar_t end_of_input_key = 0x1a;  // Ctrl-Z, then Enter

// The handler that records Ctrl-C during a read and wakes the read.
void wake_reads_at_interrupt();
void put_wake_key();
// Moves the cursor of the next read `cells` characters to the left: as many
// Left keys go into the console's input, ahead of keys typed meanwhile.
void press_left(std::size_t cells);

enum class ReadEnd { line, tab, wake, interrupted, failed };
// Reads on from `text`, which the console shows before the cursor as typed.
// At a line's end `text` is the line; at Tab or wake_key it is the line
// without that key, and `key_at` is where the key was typed. With a `watch`,
// its work wakes the read too.
ReadEnd read_console(std::wstring& text, std::size_t& key_at, const PromptWatch* watch);
// Reads an answer key by key, echoing it: a line-mode read would put it in
// the console's history.
LineResult read_answer(std::string& line);

// ---- waking a read for the prompt watch ----

// For as long as it lives, a thread waits for the watch's event, or for its
// timeout, and then wakes the read with wake_key.
class WatchWaker {
 public:
  explicit WatchWaker(const PromptWatch* watch);
  ~WatchWaker();
  WatchWaker(const WatchWaker&) = delete;
  WatchWaker& operator=(const WatchWaker&) = delete;

 private:
  void wait(HANDLE changed, int timeout_ms);

  HANDLE stop_ = nullptr;
  std::mutex lock_;
  bool waking_ = false;  // the read still waits: a key may be put
  std::thread thread_;
};

// ---- history ----

// The console keeps the lines of a program after it ends and gives them to
// the next process of the same name: a new zeb starts with none.
void forget_earlier_sessions();

// ---- Tab ----

// Tab was typed at `key_at` in `text`; the console shows the line with the
// cursor there. Completes, or lists the matches on the press after, and
// leaves the cursor at the line's end, where the next read takes it up.
// Returns where the cursor belongs in the line: behind the completed word.
std::size_t complete_at(std::string_view prompt, std::wstring& text, std::size_t key_at,
                        TabPresses& presses);

}  // namespace zeb::win32_editor
