#include "board/pages.h"

#include <cstring>

#include "board/board_text.h"
#include "board/lap_cells.h"
#include "board/sectors.h"
#include "board/sha256.h"
#include "db/changes.h"
#include "db/conditions.h"
#include "tables/tables.h"
#include "tables/text.h"

namespace zeb {
namespace {

using namespace std::literals;

// Pages load nothing from anywhere and send nothing anywhere: their own
// inline style (board.css beside this file, built in), the script board.js
// from the board's folder (written there once per whole board, see
// board_script_loader), and requests to their own folder only. Their policy
// allows exactly that style and the small inline script that loads board.js,
// by their hashes (made once, page_start); a script it loads may load others
// (board.js loads version.js from the board's folder: a page opened from
// disk may not read a file, but may load a script).
const std::string& board_script_loader() {
  // board.js is named with the start of its own hash, so that a browser
  // never keeps the script of another build of zeb.
  static const std::string loader = [] {
    auto digest = sha256(board_script);
    std::string text =
        "(function(){var s=document.createElement('script');"
        "s.src=document.body.dataset.root+'board.js?";
    append_hex(text, std::string_view(reinterpret_cast<const char*>(digest.data()), 6));
    text += "';document.body.appendChild(s)})()";
    return text;
  }();
  return loader;
}

const std::string& page_start() {
  static const std::string start =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; script-src '" +
      csp_hash(board_script_loader()) + "' 'strict-dynamic'; style-src '" + csp_hash(board_style) +
      "'; connect-src 'self'; base-uri 'none'; form-action 'none'\">"
      "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">";
  return start;
}

std::string_view short_track_code(RankingRef r) { return ShortTrackTable[r.track][r.short_track]; }
std::string_view car_code(RankingRef r) { return car_table[r.car].code; }

void append_upper(std::string& out, std::string_view code) {
  std::size_t at = out.size();
  out += code;
  upper_text(out.data() + at);
}

// What kind of page it is, for its script (body[data-page]).
enum class PageKind { index, ranking, racers, overlay };
constexpr std::string_view page_kind_names[] = {"index", "ranking", "racers", "overlay"};

// The page's head and the start of its body: `heading` (markup already) is
// its own part of the title and of its description; every page but an
// overlay opens its header with the board's title.
void begin_page(std::string& out, const BoardPageInfo& info, std::string_view root,
                std::string_view heading, PageKind kind) {
  out += page_start();
  out += "<meta name=\"description\" content=\""sv;
  if (!heading.empty()) {
    out += heading;
    out += ": "sv;
  }
  out += "best lap times, how and when each lap was driven, on "sv;
  append_html_utf8(out, info.title);
  out += "\"><title>"sv;
  out += heading;
  if (!heading.empty()) out += " - "sv;
  append_html_utf8(out, info.title);
  out += "</title><style>"sv;
  out += board_style;
  out += "</style></head><body data-page=\""sv;
  out += page_kind_names[static_cast<int>(kind)];
  out += kind == PageKind::overlay ? "\" class=\"overlay"sv : ""sv;
  out += "\" data-v=\""sv;
  append_number(out, static_cast<long>(info.version));
  out += "\" data-root=\""sv;
  out += root;
  out += "\" data-title=\""sv;
  append_html_utf8(out, info.title);
  out += "\">"sv;
  if (kind == PageKind::overlay) return;
  out += "<header><h1><a href=\""sv;
  out += root;
  out += "index.html\">"sv;
  append_html_utf8(out, info.title);
  out += "</a></h1>"sv;
}

void end_page(std::string& out) {
  out += "</main><script>"sv;
  out += board_script_loader();
  out += "</script></body></html>\n"sv;
}

int count_of(const LapRecord* cell) {
  int n = 0;
  while (n < cell_size && !slot_is_empty(cell[n])) ++n;
  return n;
}

void append_place_of(std::string& out, int position, int count) {
  append_number(out, position + 1);
  out += " of "sv;
  append_number(out, count);
}

void append_group_page_name(std::string& out, int group) {
  constexpr char hex[] = "0123456789abcdef";
  out += "racers/"sv;
  out += hex[group >> 4];
  out += hex[group & 0xF];
  out += ".html"sv;
}

void append_racer_link(std::string& out, std::string_view root, const char* racer) {
  out += "<a href=\""sv;
  out += root;
  append_group_page_name(out, racer_group(racer));
  out += "#r-"sv;
  append_hex(out, racer);
  out += "\">"sv;
  append_html(out, racer);
  out += "</a>"sv;
}

void append_gap(std::string& out, std::int32_t ms) {
  out += '+';
  append_time(out, ms);
}

void append_ranking_name(std::string& out, RankingRef r) {
  out += track_table[r.track].name;
  out += ' ';
  append_upper(out, short_track_code(r));
  out += ", "sv;
  out += car_table[r.car].name;
}

// Each ranking's page name, a quote and its name ("bl1-xrt.html\">Blackwood
// BL1, XR GT TURBO"), made once: every row of a racer's view links one.
const std::string& ranking_link(int index);

}  // namespace

RankingRef ranking_at(int index) {
  return {index / (car_count * short_track_slots), index / short_track_slots % car_count,
          index % short_track_slots};
}

std::string ranking_page_name(RankingRef r) {
  std::string name(short_track_code(r));
  name += '-';
  name += car_code(r);
  name += ".html";
  return name;
}

std::string racer_group_page_name(int group) {
  std::string name;
  append_group_page_name(name, group);
  return name;
}

namespace {

const std::string& ranking_link(int index) {
  static std::string links[ranking_slots];
  std::string& link = links[index];
  if (link.empty()) {
    RankingRef r = ranking_at(index);
    link = ranking_page_name(r) + "\">";
    append_ranking_name(link, r);
  }
  return link;
}

}  // namespace

namespace {

// A sector's loss to the ranking's best, as a step of the colour scale:
// within 0.5 % of the best, 1.5 %, 3 %, then plain.
std::string_view sector_class(std::int32_t loss, std::int32_t best) {
  if (loss * 200 <= best) return "s1"sv;
  if (loss * 200 <= best * 3) return "s2"sv;
  if (loss * 100 <= best * 3) return "s3"sv;
  return "s4"sv;
}

// The sectors of a ranking's entries and the holder of each best: the
// columns are those of the entries with the most sectors, and only those
// entries show them and take part in the bests (a replay with fewer splits
// cut its lap differently).
struct RankingSectors {
  Sectors of[cell_size];
  int columns = 0;
  int best[4] = {-1, -1, -1, -1};
  bool shown(int p) const { return of[p].count == columns && columns > 0; }
};

void find_sectors(RankingSectors& s, Cell cell, int count) {
  for (int p = 0; p < count; ++p) {
    // The rows read the names next, which lie a cache line before the splits.
    if (p + 4 < count) __builtin_prefetch(cell[p + 4].racer);
    s.of[p] = sectors_of(cell[p]);
    if (s.of[p].count > s.columns) s.columns = s.of[p].count;
  }
  for (int p = 0; p < count; ++p) {
    if (!s.shown(p)) continue;
    for (int k = 0; k < s.columns; ++k)
      if (s.best[k] == -1 || s.of[p].ms[k] < s.of[s.best[k]].ms[k]) s.best[k] = p;
  }
}

// A ranking row's opening: its id and what the script reads (the time, the
// conditions, the sectors; the name is the second cell's text).
void begin_ranking_row(std::string& out, const LapRecord& e, const RankingSectors& s, int p) {
  out += "<tr id=\"k-"sv;
  append_hex(out, e.racer);
  out += "\" data-ms=\""sv;
  append_number(out, e.laptime);
  out += '"';
  append_condition_data(out, e.conditions);
  out += " data-s=\""sv;
  for (int k = 0; s.shown(p) && k < s.columns; ++k) {
    if (k > 0) out += ',';
    append_number(out, s.of[p].ms[k]);
  }
  out += "\">"sv;
}

void append_gap_cell(std::string& out, std::string_view cls, int p, std::int32_t gap) {
  out += "<td class=\""sv;
  out += cls;
  out += "\">"sv;
  if (p == 0)
    out += "-"sv;
  else
    append_gap(out, gap);
  out += "</td>"sv;
}

void append_sector_cell(std::string& out, const RankingSectors& s, int p, int k) {
  if (!s.shown(p)) {
    out += "<td>-</td>"sv;
    return;
  }
  std::int32_t ms = s.of[p].ms[k], best = s.of[s.best[k]].ms[k];
  if (s.best[k] == p) {
    out += "<td class=\"best\">"sv;
    append_time(out, ms);
    out += "<span class=\"sr\">, best</span></td>"sv;
    return;
  }
  out += "<td class=\""sv;
  out += sector_class(ms - best, best);
  out += "\">"sv;
  append_time(out, ms);
  out += "<span class=\"sr\">, +"sv;  // shown on hover too
  append_time(out, ms - best);
  out += " to the best</span></td>"sv;
}

void append_ideal_lap(std::string& out, Cell cell, const RankingSectors& s) {
  std::int32_t ideal = 0;
  out += "<h2>Ideal lap</h2><div class=\"wide\"><table id=\"ideal\" data-s=\""sv;
  for (int k = 0; k < s.columns; ++k) {
    if (k > 0) out += ',';
    append_number(out, s.of[s.best[k]].ms[k]);
  }
  out +=
      "\"><thead><tr><th>Sector</th>"
      "<th>Best</th><th class=\"l\">Racer</th></tr></thead><tbody>";
  for (int k = 0; k < s.columns; ++k) {
    std::int32_t ms = s.of[s.best[k]].ms[k];
    ideal += ms;
    out += "<tr><td>S"sv;
    append_number(out, k + 1);
    out += "</td><td>"sv;
    append_time(out, ms);
    out += "</td><td class=\"l\">"sv;
    append_racer_link(out, "", cell[s.best[k]].racer);
    out += "</td></tr>"sv;
  }
  out += "<tr id=\"ideal-lap\"><td>Ideal lap</td><td>"sv;
  append_lap_time(out, ideal);
  out += "</td><td></td></tr></tbody></table></div>"sv;
}

}  // namespace

std::string overlay_page_name(RankingRef ranking) {
  return "overlay/" + ranking_page_name(ranking);
}

void write_ranking_page(std::string& out, const BoardPageInfo& info, RankingRef r, Cell cell) {
  int count = entry_count(cell);
  std::string heading;
  append_ranking_name(heading, r);
  begin_page(out, info, "", heading, PageKind::ranking);
  out +=
      "<div class=\"filters\" role=\"group\" aria-label=\"Filters\"><label>Controller "
      "<select id=\"f-ctl\"><option value=\"\">any</option><option>wheel</option>"
      "<option>mouse</option><option>keyboard</option></select></label>"
      "<label><input type=\"checkbox\" id=\"f-clean\"> clean laps only</label>"
      "<span id=\"f-count\" role=\"status\">";
  // What the script writes for the page as it stands, so that nothing moves.
  append_number(out, count);
  out += " of "sv;
  append_number(out, count);
  out += " entries shown</span><a href=\""sv;
  out += overlay_page_name(r);
  out += "\">Stream overlay</a></div></header><main id=\"live\"><h2>"sv;
  out += heading;
  out += "</h2><p class=\"muted\">"sv;
  append_number(out, count);
  out += count == 1 ? " entry"sv : " entries"sv;
  out +=
      "</p><figure id=\"gaps\"><div class=\"chart\"></div><figcaption>Gap to the leader by place, "
      "1 to "sv;
  append_number(out, count);
  out += " from left to right; the tallest bar "sv;
  append_gap(out, cell[count - 1].laptime - cell[0].laptime);
  out +=
      " s.</figcaption></figure>"
      "<section id=\"compare\" aria-label=\"Compare\"><p class=\"muted\">Choose a row (or two) to "
      "compare its lap, sector by sector.</p></section>"
      "<p id=\"f-none\" hidden>No entry matches the filters.</p>"sv;

  RankingSectors sectors;
  find_sectors(sectors, cell, count);
  out +=
      "<div class=\"wide\"><table id=\"ranking\"><thead><tr><th>Place</th><th>Racer</th>"
      "<th>Time</th><th>Lap</th><th>Gap</th><th>Ahead</th><th class=\"l\">Driven with</th>"
      "<th>Date</th>";
  for (int k = 0; k < sectors.columns; ++k) {
    out += "<th>S"sv;
    append_number(out, k + 1);
    out += "</th>"sv;
  }
  out += "</tr></thead><tbody>"sv;
  for (int p = 0; p < count; ++p) {
    const LapRecord& e = cell[p];
    begin_ranking_row(out, e, sectors, p);
    out += "<td><span class=\"n\">"sv;  // the script puts the row's compare box first
    append_number(out, p + 1);
    out += "</span></td><td>"sv;
    append_racer_link(out, "", e.racer);
    out += "</td><td>"sv;
    append_html(out, e.slaptime);
    out += "</td><td>"sv;
    append_number(out, e.lapnum);
    out += "</td>"sv;
    append_gap_cell(out, "g", p, e.laptime - cell[0].laptime);
    append_gap_cell(out, "a", p, p == 0 ? 0 : e.laptime - cell[p - 1].laptime);
    out += "<td class=\"l\">"sv;
    append_condition_badges(out, e.conditions);
    out += "</td><td>"sv;
    append_date(out, e.file_time);
    out += "</td>"sv;
    for (int k = 0; k < sectors.columns; ++k) append_sector_cell(out, sectors, p, k);
    out += "</tr>"sv;
  }
  out += "</tbody></table></div>"sv;
  append_condition_legend(out);
  if (sectors.columns > 0 && sectors.best[0] != -1) append_ideal_lap(out, cell, sectors);
  end_page(out);
}

namespace {

// An overlay's entries as data, one array each: the name, the lap time in
// ms, the controller as the filters name it, 1 for a clean lap, and the
// time's own text only where it is not the lap time written out (a header's
// odd bytes). The script makes the rows from them.
void append_overlay_entry(std::string& out, const LapRecord& e) {
  out += '[';
  append_json_in_page(out, e.racer);
  out += ',';
  append_number(out, e.laptime);
  out += ",\""sv;
  out += filter_controller(e.conditions);
  out += is_clean(e.conditions) ? "\",1"sv : "\",0"sv;
  std::size_t at = out.size();
  append_lap_time(out, e.laptime);
  bool same = std::string_view(out).substr(at) == std::string_view(e.slaptime);
  out.resize(at);
  if (!same) {
    out += ',';
    append_json_in_page(out, e.slaptime);
  }
  out += ']';
}

}  // namespace

void write_overlay_page(std::string& out, const BoardPageInfo& info, RankingRef r, Cell cell) {
  int count = entry_count(cell);
  std::string heading;
  append_ranking_name(heading, r);
  begin_page(out, info, "../", heading, PageKind::overlay);
  out += "<main id=\"live\"><h1>"sv;
  out += heading;
  out +=
      "</h1><table id=\"ranking\"><thead><tr><th>Place</th><th class=\"l\">Racer</th>"
      "<th>Time</th><th>Gap</th></tr></thead><tbody></tbody></table>"
      "<script type=\"application/json\" id=\"rows\">[";
  for (int p = 0; p < count; ++p) {
    if (p > 0) out += ',';
    append_overlay_entry(out, cell[p]);
  }
  out += "]</script>"sv;
  end_page(out);
}

namespace {

// The most recent entries of the whole board, newest first.
struct LatestLap {
  std::int64_t time;
  int ranking, position;
};
constexpr int latest_count = 20;

int find_latest_laps(const Store& store, LatestLap (&latest)[latest_count]) {
  int n = 0;
  const LapRecord* first = &store[0][0][0][0];
  for (int i = 0; i < ranking_slots; ++i) {
    const LapRecord* cell = first + static_cast<std::size_t>(i) * cell_size;
    for (int p = 0; p < cell_size && !slot_is_empty(cell[p]); ++p) {
      std::int64_t t = cell[p].file_time;
      if (t == no_file_time || (n == latest_count && t <= latest[n - 1].time)) continue;
      int at = n < latest_count ? n++ : n - 1;
      for (; at > 0 && latest[at - 1].time < t; --at) latest[at] = latest[at - 1];
      latest[at] = {t, i, p};
    }
  }
  return n;
}

void append_latest_laps(std::string& out, const Store& store) {
  LatestLap latest[latest_count];
  int n = find_latest_laps(store, latest);
  if (n == 0) return;
  out +=
      "<section id=\"latest\"><h2>Latest laps</h2><div class=\"wide\"><table><thead><tr>"
      "<th>Ranking</th><th class=\"l\">Racer</th><th>Time</th><th>Place</th><th>Date</th>"
      "</tr></thead><tbody>";
  const LapRecord* first = &store[0][0][0][0];
  for (int i = 0; i < n; ++i) {
    const LapRecord* cell = first + static_cast<std::size_t>(latest[i].ranking) * cell_size;
    const LapRecord& e = cell[latest[i].position];
    out += "<tr id=\"l-"sv;
    append_hex(out, e.racer);
    out += '-';
    append_number(out, latest[i].ranking);
    out += "\" data-ms=\""sv;  // a new lap elsewhere in its ranking leaves it unmarked
    append_number(out, e.laptime);
    out += "\" data-f=\""sv;
    append_ranking_name(out, ranking_at(latest[i].ranking));
    out += "&#10;"sv;
    append_html(out, e.racer);
    out += "\"><td><a href=\""sv;
    out += ranking_link(latest[i].ranking);
    out += "</a></td><td class=\"l\">"sv;
    append_racer_link(out, "", e.racer);
    out += "</td><td>"sv;
    append_html(out, e.slaptime);
    out += "</td><td>"sv;
    if (latest[i].position == 0) out += "<strong class=\"b\">lead</strong> "sv;
    append_place_of(out, latest[i].position, count_of(cell));
    out += "</td><td>"sv;
    append_date(out, e.file_time);
    out += "</td></tr>"sv;
  }
  out += "</tbody></table></div></section>"sv;
}

}  // namespace

namespace {

// Each ranking that holds entries, in track, layout and car order, as the
// index, names.js and board.json list them.
template <typename Visit>
void for_each_ranking(const Store& store, Visit&& visit) {
  for (int t = 0; t < track_count; ++t)
    for (int s = 0; s < short_track_count(t); ++s)
      for (int c = 0; c < car_count; ++c)
        if (const LapRecord* cell = store[t][c][s]; !slot_is_empty(cell[0]))
          visit(RankingRef{t, c, s}, cell);
}

}  // namespace

void write_index_names(PageText& page, const Store& store) {
  std::string& out = page.text;
  out += "zebNames({"sv;
  bool any = false;
  for_each_ranking(store, [&](RankingRef r, const LapRecord* cell) {
    out += any ? ",\n\"k-"sv : "\n\"k-"sv;
    any = true;
    out += short_track_code(r);
    out += '-';
    out += car_code(r);
    out += "\":["sv;
    for (int p = 0; p < cell_size && !slot_is_empty(cell[p]); ++p) {
      if (p > 0) out += ',';
      append_json_in_page(out, cell[p].racer);
    }
    out += ']';
    page.spill_when_large();
  });
  out += "\n});\n"sv;
}

void write_index_page(PageText& page, const BoardPageInfo& info, const Store& store) {
  std::string& out = page.text;
  begin_page(out, info, "", "", PageKind::index);
  out +=
      "<div class=\"filters\"><label for=\"filter\">Filter</label>"
      "<input id=\"filter\" type=\"search\" placeholder=\"racer, car, track\" "
      "autocomplete=\"off\"><span id=\"f-count\" role=\"status\">";
  // What the script writes for the page as it stands, so that nothing moves.
  int rankings = 0;
  const LapRecord* first = &store[0][0][0][0];
  for (int i = 0; i < ranking_slots; ++i)
    rankings += !slot_is_empty(first[static_cast<std::size_t>(i) * cell_size]);
  append_number(out, rankings);
  out += rankings == 1 ? " ranking"sv : " rankings"sv;
  out +=
      "</span></div></header><main id=\"live\"><p id=\"f-none\" hidden>No ranking matches "
      "the filter.</p>";
  append_latest_laps(out, store);
  int open_track = -1;  // the track whose section is open
  for_each_ranking(store, [&](RankingRef r, const LapRecord* cell) {
    if (r.track != open_track) {
      if (open_track != -1) out += "</tbody></table></div></section>"sv;
      out += "<section class=\"track\" id=\"t-"sv;
      out += track_table[r.track].code;
      out += "\"><h2>"sv;
      out += track_table[r.track].name;
      out +=
          "</h2><div class=\"wide\"><table class=\"rankings\"><thead><tr><th>Layout</th>"
          "<th class=\"l\">Car</th><th>Entries</th><th class=\"l\">Leader</th><th>Time</th>"
          "<th class=\"l\">Found</th></tr></thead><tbody>";
      open_track = r.track;
    }
    out += "<tr id=\"k-"sv;
    out += short_track_code(r);
    out += '-';
    out += car_code(r);
    out += "\" data-f=\""sv;
    out += track_table[r.track].name;
    out += ' ';
    out += short_track_code(r);
    out += ' ';
    out += car_code(r);
    out += ' ';
    out += car_table[r.car].name;
    int count = 0;
    while (count < cell_size && !slot_is_empty(cell[count])) ++count;
    out += "\"><td><a href=\""sv;
    out += ranking_page_name(r);
    out += "\">"sv;
    append_upper(out, short_track_code(r));
    out += "</a></td><td class=\"l\"><a href=\""sv;
    out += ranking_page_name(r);
    out += "\">"sv;
    out += car_table[r.car].name;
    out += "</a></td><td>"sv;
    append_number(out, count);
    out += "</td><td class=\"l\">"sv;
    append_racer_link(out, "", cell[0].racer);
    out += "</td><td>"sv;
    append_html(out, cell[0].slaptime);
    out += "</td><td class=\"l m\"></td></tr>"sv;
    page.spill_when_large();
  });
  if (open_track != -1)
    out += "</tbody></table></div></section>"sv;
  else
    out += "<p class=\"muted\">No rankings yet.</p>"sv;
  end_page(out);
}

namespace {

constexpr std::size_t prefetch_distance = 8;
// The part of a record a row shows: from the racer's name to the file time.
void prefetch_record(const LapRecord& r) {
  const char* from = r.racer;
  const char* to = reinterpret_cast<const char*>(&r.file_time);
  for (; from <= to; from += 64) __builtin_prefetch(from);
  __builtin_prefetch(to);
}

}  // namespace

void write_racer_group_page(PageText& page, const BoardPageInfo& info,
                            std::span<const RacerEntry> entries, const Store& store) {
  std::string& out = page.text;
  const LapRecord* first = &store[0][0][0][0];
  auto entry_of = [first](const RacerEntry& e) -> const LapRecord& {
    return first[static_cast<std::size_t>(e.ranking) * cell_size + e.position];
  };
  // The title names the group's racers (the script names the one shown).
  std::string heading;
  int racers = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i > 0 && entries[i].name_hash == entries[i - 1].name_hash) continue;
    if (++racers > 3) {
      heading += ", ..."sv;
      break;
    }
    if (racers > 1) heading += ", "sv;
    append_html(heading, entry_of(entries[i]).racer);
  }
  if (racers == 0) heading = "Racers";
  begin_page(out, info, "../", heading, PageKind::racers);
  out += "</header><main id=\"live\">"sv;
  if (entries.empty()) out += "<p class=\"muted\">No racers here.</p>"sv;
  const char* racer = nullptr;
  std::uint64_t racer_hash = 0;
  std::string racer_hex;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const RacerEntry& e = entries[i];
    const LapRecord* cell = first + static_cast<std::size_t>(e.ranking) * cell_size;
    const LapRecord& entry = cell[e.position];
    // A racer's entries lie all over the store: ask for those a few rows on
    // now, so that their records are in the cache when their rows are made.
    if (i + prefetch_distance < entries.size()) {
      const RacerEntry& later = entries[i + prefetch_distance];
      const LapRecord* later_cell = first + static_cast<std::size_t>(later.ranking) * cell_size;
      prefetch_record(later_cell[later.position]);
      __builtin_prefetch(&later_cell[0].laptime);
    }
    if (racer == nullptr || e.name_hash != racer_hash) {
      if (racer != nullptr) out += "</tbody></table></div></section>"sv;
      racer = entry.racer;
      racer_hash = e.name_hash;
      racer_hex.clear();  // the section's rows' ids begin with it
      append_hex(racer_hex, racer);
      racer_hex += '-';
      out += "<section class=\"racer\" id=\"r-"sv;
      append_hex(out, racer);
      out += "\"><h2>"sv;
      append_html(out, racer);
      out +=
          "</h2><div class=\"wide\"><table><thead><tr><th>Ranking</th><th>Place</th>"
          "<th>Time</th><th>Gap</th><th class=\"l\">Driven with</th><th>Date</th>"
          "</tr></thead><tbody>"sv;
      page.spill_when_large();
    }
    out += "<tr id=\"k-"sv;
    out += racer_hex;
    append_number(out, e.ranking);
    out += "\"><td><a href=\"../"sv;
    out += ranking_link(e.ranking);
    out += "</a></td><td>"sv;
    append_place_of(out, e.position, e.count);
    out += "</td><td>"sv;
    append_html(out, entry.slaptime);
    out += "</td><td>"sv;
    if (e.position == 0)
      out += "-"sv;
    else
      append_gap(out, entry.laptime - cell[0].laptime);
    out += "</td><td class=\"l\">"sv;
    append_condition_badges(out, entry.conditions);
    out += "</td><td>"sv;
    append_date(out, entry.file_time);
    out += "</td></tr>"sv;
  }
  if (racer != nullptr) out += "</tbody></table></div></section>"sv;
  end_page(out);
}

namespace {

// How the entry's lap was driven: the controller as a word, each aid as true
// or false, the raw bytes as numbers.
void append_conditions_json(std::string& out, const LapConditions& c) {
  auto flag = [&out](std::string_view name, bool on) {
    out += name;
    out += on ? "true"sv : "false"sv;
  };
  auto number = [&out](std::string_view name, long value) {
    out += name;
    append_number(out, value);
  };
  out += ",\"controller\":\""sv;
  out += controller_word(controller_of(c.player_flags));
  flag("\",\"auto_gears\":"sv, has_flag(c, flag_auto_gears));
  flag(",\"shifter\":"sv, has_flag(c, flag_shifter));
  flag(",\"auto_clutch\":"sv, has_flag(c, flag_auto_clutch));
  flag(",\"axis_clutch\":"sv, has_flag(c, flag_axis_clutch));
  flag(",\"brake_help\":"sv, has_flag(c, flag_brake_help));
  flag(",\"abs\":"sv, abs_on(c));
  number(",\"added_mass\":"sv, c.added_mass);
  number(",\"intake_restriction\":"sv, c.intake_restriction);
  number(",\"hotlap_mode\":"sv, c.hotlap_mode);
  flag(",\"clean\":"sv, is_clean(c));
  out += ",\"game_version\":"sv;
  append_json(out, game_version_of(c));
  number(",\"player_flags\":"sv, c.player_flags);
}

// Most entries were driven as the one before them: the text of the last
// conditions written is kept and appended again while they repeat.
class ConditionsJson {
 public:
  void append(std::string& out, const LapConditions& c) {
    if (text_.empty() || std::memcmp(&c, &last_, sizeof c) != 0) {
      last_ = c;
      text_.clear();
      append_conditions_json(text_, c);
    }
    out += text_;
  }

 private:
  LapConditions last_{};
  std::string text_;
};

// When the replay was last changed, in UTC, or null.
void append_date_json(std::string& out, std::int64_t file_time) {
  out += ",\"date\":\""sv;
  if (append_utc_time(out, file_time)) {
    out += '"';
  } else {
    out.pop_back();
    out += "null"sv;
  }
}

}  // namespace

void write_board_json(PageText& page, const BoardPageInfo& info, const Store& store) {
  std::string& out = page.text;
  out += "{\"version\":"sv;
  append_number(out, static_cast<long>(info.version));
  out += ",\"title\":"sv;
  append_json_utf8(out, info.title);
  out += ",\"rankings\":["sv;
  bool first_ranking = true;
  ConditionsJson conditions;
  for_each_ranking(store, [&](RankingRef r, const LapRecord* cell) {
    out += first_ranking ? "\n{\"track\":\""sv : ",\n{\"track\":\""sv;
    first_ranking = false;
    out += track_table[r.track].code;
    out += "\",\"layout\":\""sv;
    out += short_track_code(r);
    out += "\",\"car\":\""sv;
    out += car_code(r);
    out += "\",\"track_name\":\""sv;
    out += track_table[r.track].name;
    out += "\",\"car_name\":\""sv;
    out += car_table[r.car].name;
    out += "\",\"page\":\""sv;
    out += ranking_page_name(r);
    out += "\",\"entries\":["sv;
    for (int p = 0; p < cell_size && !slot_is_empty(cell[p]); ++p) {
      const LapRecord& e = cell[p];
      out += p == 0 ? "\n{\"pos\":"sv : ",\n{\"pos\":"sv;
      append_number(out, p);
      out += ",\"racer\":"sv;
      append_json(out, e.racer);
      out += ",\"ms\":"sv;
      append_number(out, e.laptime);
      out += ",\"time\":"sv;
      append_json(out, e.slaptime);
      out += ",\"lap\":"sv;
      append_number(out, e.lapnum);
      Sectors sectors = sectors_of(e);
      out += ",\"splits\":["sv;
      for (int k = 0; k < sectors.split_count; ++k) {
        if (k > 0) out += ',';
        append_number(out, sectors.splits[k]);
      }
      out += "],\"sectors\":"sv;
      if (sectors.count == 0) {
        out += "null"sv;
      } else {
        out += '[';
        for (int k = 0; k < sectors.count; ++k) {
          if (k > 0) out += ',';
          append_number(out, sectors.ms[k]);
        }
        out += ']';
      }
      conditions.append(out, e.conditions);
      append_date_json(out, e.file_time);
      out += '}';
    }
    out += "]}"sv;
    page.spill_when_large();
  });
  out += "]}\n"sv;
}

}  // namespace zeb
