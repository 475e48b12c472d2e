// The words after a pdb or del flag, looked up as the flag's row says.
#pragma once

#include "tables/commands.h"

namespace zeb {

// What the words after a flag named.
struct FlagWords {
  char* racer = nullptr;
  int track = -1;  // a track code's, or a short-track code's track
  int car = -1;
  int short_track = -1;
};

// Looks up `words` (as many as the flag takes) in order, each code in its
// table, lower-casing it; at the first that names nothing, writes the list
// of what may be typed there and returns false.
bool look_up_flag_words(const CommandFlag& flag, char** words, FlagWords& named);

}  // namespace zeb
