// A run of loads at a terminal (a folder, or a burst of replays arriving in a
// watched folder): one progress line, redrawn in place at most ten times a
// second and erased at the end, and of each file's messages only those of a
// file that could not be filed because of the file itself, with its path.
// A terminal that scrolled a line for every file would hide the problems.
// The line never wraps: it is cut to the terminal's width, read again at
// each draw and at once when the terminal's size changes, the word
// shortened in its middle with "..." when it must.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "replay/load_run.h"

namespace zeb {

class QuietLoads final : public LoadReporter {
 public:
  void begin(std::string_view word, std::uint32_t total) override;
  // A file's messages are held back while it loads...
  void before_file() override;
  // ...and shown only for a problem; the progress line is redrawn when due.
  void after_file(std::string_view path, LoadOutcome outcome) override;
  void end() override;  // erases the progress line

 private:
  void draw();
  void erase();
  void compose(std::size_t columns);
  std::size_t rows_above(std::size_t columns) const;

  std::string word_;
  std::uint32_t total_ = 0;
  std::uint32_t done_ = 0, filed_ = 0;
  std::chrono::steady_clock::time_point start_, next_draw_;
  std::size_t shown_ = 0;  // the progress line's width on screen, 0 when not drawn
  int resizes_seen_ = 0;   // the terminal's size changes when it was last drawn
  std::string line_, counts_;
  std::string held_;             // the messages of the file being loaded
  std::string* sink_ = nullptr;  // where the output went before
};

// The terminal's reporter (replay/load_run.h).
LoadReporter& quiet_load_reporter();

}  // namespace zeb
