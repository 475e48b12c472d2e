/*
 * Checks a pdb command's word count and flag, looks up the flag's words, and passes the indices to
 * the matching listing in db/listing.h. Each rejection writes one line and lists nothing.
 */
#include "db/pdb.h"

#include <string_view>

#include "console/output.h"
#include "db/flag_words.h"
#include "db/listing.h"
#include "tables/commands.h"

namespace zeb {

void pdb_command(char** words, int count) {
  // A flag alone (two words) and more than four words are both refused before the flag is looked
  // up.
  if (count == 2 || count > 4) {
    write_line("\tsyntax: pdb [-t track | -c car | -s shortrack] | [-cs car shorttrack]");
    return;
  }
  if (count == 1) {
    list_all(db, db_size);
    return;
  }
  int kind = find_flag(pdb_flags, words[1]);
  if (kind < 0) {
    write_line("\tvalid flags: -r, -t, -c, -s, -cs");
    return;
  }
  const CommandFlag& flag = pdb_flags.rows[kind];
  int given = count - 2;
  if (given < flag.word_count()) {
    write_line(flag.too_few);
    return;
  }
  if (given > flag.word_count()) {
    write_line("\ttsyntax: pdb [-t track | -c car | -s shortrack] | [-cs car shorttrack]");
    return;
  }
  FlagWords named;
  if (!look_up_flag_words(flag, words + 2, named)) return;
  // kind is a row of pdb_flags read as a PdbFlag, so the rows' order must follow the enum's.
  switch (static_cast<PdbFlag>(kind)) {
    case PdbFlag::track: list_by_track(db, named.track, db_size); break;
    case PdbFlag::car: list_by_car(db, named.car, db_size); break;
    case PdbFlag::short_track:
      list_by_short_track(db, named.track, named.short_track, db_size);
      break;
    case PdbFlag::combo:
      list_by_combo(db, named.track, named.car, named.short_track, db_size);
      break;
    case PdbFlag::racer: list_by_racer(db, named.racer, db_size); break;
  }
}

}  // namespace zeb
