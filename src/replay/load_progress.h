// A run of loads at a terminal (a folder, or a burst of replays arriving in a
// watched folder): one progress line, redrawn in place at most ten times a
// second and erased at the end, and of each file's messages only those of a
// file that could not be filed because of the file itself, with its path.
// A terminal that scrolled a line for every file would hide the problems.
// The line never wraps: it is cut to the terminal's width, read again at
// each draw and at once when the terminal's size changes, the word
// shortened in its middle with "..." when it must.
#pragma once

#include "replay/load_run.h"

namespace zeb {

// The terminal's reporter (replay/load_run.h).
LoadReporter& quiet_load_reporter();

}  // namespace zeb
