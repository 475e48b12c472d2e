// What the line editors decide, whichever system draws the line: how far
// Tab completes and when a second Tab lists the matches instead, how a list
// shows them, how the prompt and the typed line come back after work from
// the prompt watch, and how many character cells a text and a move of the
// cursor take. Each editor (line_editor_readline.cc, line_editor_win32.cc and
// the files beside it) keeps only its system's calls.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "console/prompt_watch.h"

namespace zeb {

// ---- character cells ----

// Character cells a UTF-8 text takes: one a character.
std::size_t utf8_cells(std::string_view text);

// A cell of a screen whose rows are `width` cells wide, the first at 0, 0.
struct ScreenCell {
  long column;
  long row;
};
// The cells from `cells_back` cells before the cursor, counted back across
// the rows (never before the screen's first cell), to the end of the
// cursor's row: where a line drawn again starts, and what blanks it.
struct ScreenStretch {
  ScreenCell start;
  long cells;
};
ScreenStretch stretch_back(ScreenCell cursor, long width, std::size_t cells_back);
// The same from the start of the row `rows_up` rows above the cursor's.
ScreenStretch stretch_from_rows_above(ScreenCell cursor, long width, std::size_t rows_up);

// ---- Tab ----

// Where the word at the cursor begins, in the line before the cursor: after
// its last blank (words are split at blanks only, as command lines are).
std::size_t word_start(std::string_view before_cursor);

// The longest beginning all the matches share; `matches` is not empty.
std::string_view common_prefix(std::span<const std::string> matches);

// A match that ends in one of `folder_marks` names a folder: no blank goes
// after it, and a list of paths below it shows only what follows the mark.
// The marks are "/", and on Windows "\" as well.
bool names_folder(std::string_view match, std::string_view folder_marks);
// How much of each match a list leaves out: the folders typed in `word`
// so far; 0 when none was.
std::size_t typed_folder_size(std::string_view word, std::string_view folder_marks);
// What a list shows of a match.
std::string_view listed_part(std::string_view match, std::size_t typed_folder);

// What the first Tab puts in place of `word`: the matches' common beginning
// (a code typed in capitals comes back in small letters), and a blank after
// a single match that is not a folder. Empty when it gets no further.
std::string completion_of(std::span<const std::string> matches, std::string_view word,
                          std::string_view folder_marks);

// Tab presses in a row. The first press completes as far as the matches
// agree; the next press on a line that press left as it was, text and
// cursor, lists the matches, unless there is only one, which always
// completes (a folder, then a file in it).
class TabPresses {
 public:
  // Whether this Tab lists; `count_matches` is asked only for a press that follows one.
  template <class CountMatches>
  bool lists(std::string_view line, std::size_t cursor, CountMatches count_matches) const {
    return follows_tab(line, cursor) && count_matches() != 1;
  }
  // The line and the cursor as this Tab left them.
  void left(std::string_view line, std::size_t cursor);
  // Another key came: the next Tab is a first press.
  void forget() { pressed_ = false; }

 private:
  bool follows_tab(std::string_view line, std::size_t cursor) const;
  std::string line_;
  std::size_t cursor_ = 0;
  bool pressed_ = false;
};

// The matches' listed parts in columns read down, as readline lists them,
// on a screen `width` cells wide: sorted, each once, two blanks after the
// widest, the last column ending short of the edge. Starts with the line end
// that takes the list below the typed line, and ends each row with one.
std::string matches_in_columns(std::span<const std::string> matches, std::size_t typed_folder,
                               std::size_t width);

// ---- work above the prompt ----

// Runs the prompt watch's work while a command line is typed. Just before
// its first bytes leave, `clear_line` takes the prompt and the typed line
// off the screen, so that its messages start on a cleared row; when it
// wrote anything, `draw_line` draws the prompt and the line again below
// them.
void run_watch_above_line(const PromptWatch& watch, void (*clear_line)(), void (*draw_line)());

}  // namespace zeb
