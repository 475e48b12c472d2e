#include "board/board.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "board/board_files.h"
#include "board/board_text.h"
#include "board/page_text.h"
#include "board/pages.h"
#include "console/system_io.h"
#include "db/changes.h"
#include "db/store.h"
#include "folders/file_block.h"

namespace zeb {
namespace {

using namespace std::literals;
using Clock = std::chrono::steady_clock;
constexpr auto rewrite_interval = std::chrono::seconds(1);
// A write that failed is tried again at the next change, and after this at the latest.
constexpr auto retry_interval = std::chrono::seconds(10);

// One of the two threads that write a rewrite's files: its own text and the
// first failure it met ("" while all goes well).
struct Writer {
  PageText page;
  std::string failure;
  // Puts the page made in place; false once anything failed.
  bool put_in_place() {
    if (!failure.empty()) return false;
    std::string reason;
    if (page.finish(reason)) return true;
    failure = reason;
    return false;
  }
};

struct Board {
  bool open = false;
  BoardFolder files;
  std::string shown_folder;  // as typed, for messages
  std::string title;
  std::uint64_t version = 0;
  Clock::time_point last_write{};
  bool whole_next = true;  // the first write, and the one after a failed write
  bool retry = false;      // the last write failed: it is tried again
  bool ever_failed = false;
  std::string told;                       // the failure last told, not told again while it lasts
  std::vector<RacerEntry> racer_entries;  // reused from write to write
  std::vector<RacerEntry> racer_entries_by_group;  // the same, put in their groups
  Writer writers[2];  // the rankings, then the index; the racers, board.json, then rankings
};
Board board;

// A failed write: one line (not repeated while the same failure lasts), the
// session goes on, and the next try rewrites the whole board.
void report_failure(const std::string& reason) {
  if (reason != board.told) {
    write_board_failure(board.shown_folder, reason);
    board.told = reason;
  }
  board.whole_next = true;
  board.retry = true;
  board.ever_failed = true;
}

// version.txt for pages read over http, version.js for pages opened from
// disk (which may load a script but not read a file).
bool write_version_file(Writer& w) {
  w.page.begin(board.files, "version.js");
  w.page.text += "window.zebVersion&&zebVersion(\""sv;
  append_number(w.page.text, static_cast<long>(board.version));
  w.page.text += "\");\n"sv;
  if (!w.put_in_place()) return false;
  w.page.begin(board.files, "version.txt");
  append_number(w.page.text, static_cast<long>(board.version));
  w.page.text += '\n';
  return w.put_in_place();
}

// The pages' script, the same from write to write of one build of zeb:
// written with the whole board and when it went, before any page that loads it.
bool write_script_file(Writer& w, bool whole) {
  if (!whole && board.files.has_file("board.js")) return true;
  w.page.begin(board.files, "board.js");
  w.page.text += board_script;
  return w.put_in_place();
}

// The racer groups whose pages change with these changes: the racers whose
// entry went, and those at and behind the first changed place of each
// ranking (their place or their gap to the leader moved).
std::bitset<racer_group_count> groups_changed(const StoreChanges& changes) {
  std::bitset<racer_group_count> groups = changes.racer_groups;
  if (groups.all()) return groups;
  for (int i = 0; i < ranking_slots; ++i) {
    if (changes.changed_from[i] == unchanged) continue;
    const LapRecord* cell = &db[0][0][0][0] + static_cast<std::size_t>(i) * cell_size;
    int from = changes.changed_from[i];
    for (int p = from; p < cell_size && !slot_is_empty(cell[p]); ++p)
      groups.set(racer_group(cell[p].racer));
  }
  return groups;
}

bool write_racer_groups(Writer& w, const std::bitset<racer_group_count>& groups,
                        const BoardPageInfo& info) {
  std::vector<RacerEntry>& found = board.racer_entries;
  found.clear();
  std::array<std::size_t, racer_group_count + 1> starts{};
  for (int i = 0; i < ranking_slots; ++i) {
    const LapRecord* cell = &db[0][0][0][0] + static_cast<std::size_t>(i) * cell_size;
    RankingRef r = ranking_at(i);
    auto order = static_cast<std::uint16_t>(
        (r.track * short_track_slots + r.short_track) * car_count + r.car);
    std::size_t first = found.size();
    int p = 0;
    for (; p < cell_size && !slot_is_empty(cell[p]); ++p) {
      std::uint64_t hash = racer_name_hash(cell[p].racer);
      int g = racer_group(hash);
      if (!groups.test(g)) continue;
      found.push_back({hash, static_cast<std::uint16_t>(i), order, static_cast<std::uint8_t>(p),
                       static_cast<std::uint8_t>(g), 0});
      ++starts[g + 1];
    }
    for (std::size_t e = first; e < found.size(); ++e)
      found[e].count = static_cast<std::uint8_t>(p);
  }
  // Into their groups in one pass, then each group by racer: a 64-bit hash of
  // the name tells the racers apart (two names that share one would only
  // share a section of the page).
  for (int g = 0; g < racer_group_count; ++g) starts[g + 1] += starts[g];
  std::vector<RacerEntry>& entries = board.racer_entries_by_group;
  entries.resize(found.size());
  std::array<std::size_t, racer_group_count> next;
  std::copy(starts.begin(), starts.end() - 1, next.begin());
  for (const RacerEntry& e : found) entries[next[e.group]++] = e;
  for (int g = 0; g < racer_group_count; ++g) {
    if (!groups.test(g)) continue;
    auto at = entries.begin() + static_cast<std::ptrdiff_t>(starts[g]);
    auto end = entries.begin() + static_cast<std::ptrdiff_t>(starts[g + 1]);
    std::sort(at, end, [](const RacerEntry& a, const RacerEntry& b) {
      if (a.name_hash != b.name_hash) return a.name_hash < b.name_hash;
      return a.order < b.order;  // a racer's rankings in track, layout and car order
    });
    w.page.begin(board.files, racer_group_page_name(g));
    write_racer_group_page(w.page, info, std::span<const RacerEntry>(at, end), db);
    if (!w.put_in_place()) return false;
  }
  return true;
}

// The changed rankings' pages and overlays (or their removal), each taken
// in turn from `next` by whichever writer is free, so that the two threads
// finish together.
bool write_rankings(Writer& w, const StoreChanges& changes, const BoardPageInfo& info,
                    std::atomic<int>& next) {
  for (int i; (i = next.fetch_add(1, std::memory_order_relaxed)) < ranking_slots;) {
    if (changes.changed_from[i] == unchanged) continue;
    RankingRef r = ranking_at(i);
    if (!short_track_exists(r.track, r.short_track)) continue;
    std::string page = ranking_page_name(r);
    std::string overlay = overlay_page_name(r);
    Cell cell = cell_of(db, r.track, r.car, r.short_track);
    if (slot_is_empty(cell[0])) {  // emptied: its pages go
      if (!remove_board_file(board.files, page, w.failure) ||
          !remove_board_file(board.files, overlay, w.failure))
        return false;
      continue;
    }
    w.page.begin(board.files, page);
    write_ranking_page(w.page.text, info, r, cell);
    if (!w.put_in_place()) return false;
    w.page.begin(board.files, overlay);
    write_overlay_page(w.page.text, info, r, cell);
    if (!w.put_in_place()) return false;
  }
  return true;
}

// The changed racers' group pages and board.json, then rankings.
void write_racers(Writer& w, const StoreChanges& changes, const BoardPageInfo& info,
                  std::atomic<int>& next) {
  if (!write_racer_groups(w, groups_changed(changes), info)) return;
  w.page.begin(board.files, "board.json");
  write_board_json(w.page, info, db);
  if (w.put_in_place()) write_rankings(w, changes, info, next);
}

// Two threads write the files while the store stands still (nothing else
// runs until both are done); the index and version.txt come last, so that a
// page that sees the new version finds the new files.
void write_changes(const StoreChanges& changes) {
  BoardPageInfo info{board.title, board.version};
  Writer& first = board.writers[0];
  Writer& second = board.writers[1];
  first.failure.clear();
  second.failure.clear();
  std::atomic<int> next_ranking{0};
  std::thread racers([&] { write_racers(second, changes, info, next_ranking); });
  write_rankings(first, changes, info, next_ranking);
  racers.join();
  // The index once every ranking's page is in place, version.txt last.
  if (first.failure.empty() && second.failure.empty()) {
    first.page.begin(board.files, "names.js");
    write_index_names(first.page, db);
    if (first.put_in_place()) {
      first.page.begin(board.files, "index.html");
      write_index_page(first.page, info, db);
      if (first.put_in_place()) write_version_file(first);
    }
  }
  std::string& failure = first.failure.empty() ? second.failure : first.failure;
  if (!failure.empty()) {
    report_failure(failure);
  } else {
    board.retry = false;
    board.told.clear();
  }
}

// A folder made again (it went, or racers/ did) gets the whole board.
void write_now(bool whole) {
  StoreChanges changes;
  take_changes(changes);
  board.last_write = Clock::now();
  ++board.version;  // each try has a number of its own, written only when all went well
  bool remade = false;
  std::string reason;
  if (!board.files.prepare(remade, reason)) return report_failure(reason);
  if (whole || remade || board.whole_next) {
    std::memset(changes.changed_from, 0, sizeof changes.changed_from);
    changes.racer_groups.set();
    board.whole_next = false;
    whole = true;
  }
  Writer& w = board.writers[0];
  w.failure.clear();
  if (!write_script_file(w, whole)) return report_failure(w.failure);
  write_changes(changes);
}

bool retry_is_due() { return board.retry && Clock::now() - board.last_write >= retry_interval; }

}  // namespace

bool open_board(const std::string& folder, std::string_view title, std::string& reason,
                bool* taken) {
  board.open = false;
  board.shown_folder = folder;
  board.title = utf8_or_windows_1252(title);
  board.whole_next = true;
  board.retry = board.ever_failed = false;
  board.told.clear();
  BoardFolder::Opened opened = board.files.open(folder, reason);
  if (taken != nullptr) *taken = opened == BoardFolder::Opened::taken;
  if (opened != BoardFolder::Opened::ok) return false;
  board.version = board.files.read_version();
  for (Writer& w : board.writers) w.page.text.reserve(1 << 19);
  board.open = true;
  read_file_times = true;  // every entry shows when its lap was driven
  return true;
}

void write_board_failure(std::string_view folder, std::string_view reason) {
  std::string line = "zeb: cannot write the board into ";
  line.append(folder).append(": ").append(reason) += '\n';
  write_standard_error(line.data(), line.size());
}

bool board_is_open() { return board.open; }

void close_board() {
  board.files.close();
  board.open = false;
  read_file_times = false;
}

void write_whole_board() {
  if (board.open) write_now(true);
}

void write_board_if_due() {
  if (!board.open) return;
  bool changed = store_changed() && Clock::now() - board.last_write >= rewrite_interval;
  if (changed || retry_is_due()) write_now(false);
}

void write_board_changes() {
  if (board.open && (store_changed() || board.retry)) write_now(false);
}

int board_due_ms() {
  if (!board.open || (!store_changed() && !board.retry)) return -1;
  auto wait = store_changed() ? rewrite_interval : retry_interval;
  auto since = Clock::now() - board.last_write;
  if (since >= wait) return 0;
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(wait - since);
  return static_cast<int>(left.count()) + 1;
}

bool board_write_failed() { return board.ever_failed; }

}  // namespace zeb
