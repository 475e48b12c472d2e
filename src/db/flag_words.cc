/*
 * Fills a FlagWords from a flag's words. Each word goes to the lookup named by its row's takes
 * entry. The first code that names nothing writes that table's valid codes and ends the walk,
 * leaving the fields already filled as they are.
 */
#include "db/flag_words.h"

#include "console/output.h"
#include "tables/tables.h"

namespace zeb {

bool look_up_flag_words(const CommandFlag& flag, char** words, FlagWords& named) {
  for (int i = 0; i < flag.word_count(); ++i) {
    char* word = words[i];
    switch (flag.takes[i]) {
      case Names::track:
        named.track = track_index_by_code(word);
        if (named.track < 0) {
          write_line(valid_tracks_text);
          return false;
        }
        break;
      case Names::car:
        named.car = car_index_by_code(word);
        if (named.car < 0) {
          write_line(valid_cars_text);
          return false;
        }
        break;
      // A short-track code resolves to both its track and its layout, so it sets two fields.
      case Names::short_track: {
        ShortTrackRef ref = resolve_short_track(word);
        if (!ref.resolved()) {
          write_line(valid_short_tracks_text);
          return false;
        }
        named.track = ref.track;
        named.short_track = ref.short_track;
        break;
      }
      case Names::racer: named.racer = word; break;
      case Names::nothing: break;
    }
  }
  return true;
}

}  // namespace zeb
