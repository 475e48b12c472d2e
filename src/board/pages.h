// The board's files, each appended to a PageText. Names and marks the
// browser side relies on (docs/board-json.md describes board.json):
//   index.html            every ranking with entries; input#filter; section
//                         #latest with the latest laps (tr#l-HEX-RANKING);
//                         per track section.track; per ranking
//                         tr#k-LAYOUT-CAR with data-f (track, layout and
//                         car); names.js holds its racers in place order
//   LAYOUT-CAR.html       one ranking (bl1r-xrt.html): select#f-ctl and
//                         input#f-clean (the filters, kept in the address as
//                         #f=wheel,clean), figure#gaps (the gap chart),
//                         section#compare (#c=HEX,HEX), table#ranking with a
//                         row tr#k-HEX per entry (HEX: the racer's bytes in
//                         hex; data-ms, data-ctl, data-clean, data-s the
//                         sectors), td.best on the best time of each sector
//                         and td.s1-s4 on the others by their loss to it,
//                         table#ideal with the ideal lap (data-s); the
//                         script puts each row's compare box (input.cmp)
//                         first in the row's first cell
//   overlay/LAYOUT-CAR.html  the same ranking for a streaming program: the
//                         first 10 places (#n=5 for another number); its
//                         entries as data (script#rows, JSON) from which
//                         the script makes table#ranking's rows tr#k-HEX
//   racers/GG.html        the racers of group GG (two hex digits of a hash
//                         of the name): section.racer#r-HEX each; the page
//                         shows the one its address's #r-HEX names
//   names.js              zebNames({"k-LAYOUT-CAR": [racer, ...], ...})
//   board.js              the pages' script, which each page loads (a
//                         small inline script that its policy allows)
//   board.json, version.txt (the version number alone), version.js (the
//                         same for a page opened from disk)
// Every page: main#live holds what changes; body[data-v] is the version
// that wrote it, body[data-root] the way back to the board's folder and
// body[data-page] its kind (index, ranking, racers, overlay).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "board/page_text.h"
#include "db/store.h"

namespace zeb {

struct BoardPageInfo {
  std::string_view title;
  std::uint64_t version;
};

// A ranking's place in the store and its page's name.
struct RankingRef {
  int track, car, short_track;
};
std::string ranking_page_name(RankingRef ranking);
std::string racer_group_page_name(int group);       // "racers/GG.html"
std::string overlay_page_name(RankingRef ranking);  // "overlay/bl1-xrt.html"

void write_ranking_page(std::string& out, const BoardPageInfo& info, RankingRef ranking,
                        Cell entries);  // a ranking's 150 rows stay small
void write_overlay_page(std::string& out, const BoardPageInfo& info, RankingRef ranking,
                        Cell entries);
void write_index_page(PageText& page, const BoardPageInfo& info, const Store& store);

// One entry of a racer's view: the ranking and the place.
struct RacerEntry {
  std::uint64_t name_hash;  // racer_name_hash: the same racer's entries go together
  std::uint16_t ranking;    // ranking_index
  std::uint16_t order;      // the ranking's place in track, layout, car order
  std::uint8_t position;
  std::uint8_t group;
  std::uint8_t count;  // the entries of its ranking
};
// `entries` of one group, each racer's together (sorted by name_hash).
void write_racer_group_page(PageText& page, const BoardPageInfo& info,
                            std::span<const RacerEntry> entries, const Store& store);
void write_board_json(PageText& page, const BoardPageInfo& info, const Store& store);
// names.js: the racers of each ranking in place order, by the index row's id,
// for the index's filter, which loads it once something is typed (a large
// board's index stays small).
void write_index_names(PageText& page, const Store& store);

// The ranking behind an index of the store's rankings.
RankingRef ranking_at(int index);

}  // namespace zeb
