// What every system's watcher shares: the watched folders, the files met
// and not yet handed over, when they count as complete, the walks that find
// what the system did not report, the folders that are scanned, and the
// start-up words that are not there yet. All of it is one engine, below.
#include "folders/folder_watch.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "console/output.h"
#include "folders/folder_walk.h"
#include "folders/watch_backend.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A file that nobody writes counts as complete once its size and time have
// stayed the same this long; one met by a scan, over two scans.
constexpr auto settle_time = std::chrono::milliseconds(500);
constexpr auto scan_interval = std::chrono::seconds(2);
// How often files met are looked at, and watched folders checked for being there.
constexpr int settle_look_ms = 100;
constexpr auto presence_look = std::chrono::seconds(1);
// Files met this close together arrive together: they wait for the quiet
// after the last of them and are handed over in one go, in path order; a
// stream that never pauses hands over what is complete after `longest_hold`.
constexpr auto together = std::chrono::milliseconds(250);
constexpr auto longest_hold = std::chrono::milliseconds(900);
// A scan lists only the folders whose own time changed; a file rewritten in
// place changes no folder's time, so each scan also looks at a share of the
// files it knows, every one of them at least once in this many scans.
constexpr std::size_t sweep_scans = 30;
constexpr std::size_t least_sweep = 500;

// A file's size and time: what tells one save of it from the next.
using Seen = FileStamp;

std::optional<Seen> look_at(const std::string& path) {
  Seen seen;
  if (!file_stamp(path, seen)) return std::nullopt;
  return seen;
}

fs::path path_of(std::string_view utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string text_of(const fs::path& path) {
  std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::string identity_of(std::string_view word) {
  std::error_code error;
  std::string identity = text_of(fs::canonical(path_of(word), error));
  return error ? std::string(word) : identity;
}

bool covers(const std::string& above, const std::string& folder) {
  if (above == folder) return true;
  std::string prefix = above;
  if (!prefix.empty() && prefix.back() != static_cast<char>(fs::path::preferred_separator))
    prefix += static_cast<char>(fs::path::preferred_separator);
  return folder.starts_with(prefix);
}

// The order of a folder load: paths compared with "/" as the separator.
bool path_before(const std::string& a, const std::string& b) {
  auto key = [](char c) { return static_cast<unsigned char>(c == path_separator ? '/' : c); };
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [&](char x, char y) { return key(x) < key(y); });
}

std::string_view name_of(const fs::directory_entry& entry, std::u8string& name) {
  name = entry.path().filename().u8string();
  return std::string_view(reinterpret_cast<const char*>(name.data()), name.size());
}

// Whether the listing holds the replay at `below` (its path below the
// listed folder, with the system's separator).
bool lists(const FolderList& list, std::string below) {
  std::replace(below.begin(), below.end(), path_separator, '/');
  auto entry = std::lower_bound(list.entries.begin(), list.entries.end(), below,
                                [&](const WalkedEntry& e, const std::string& b) {
                                  return joined_before(folder_path(list, e.folder),
                                                       entry_name(list, e), b, {});
                                });
  return entry != list.entries.end() && !entry->unopenable() &&
         !joined_before(below, {}, folder_path(list, entry->folder), entry_name(list, *entry));
}

struct WatchedFolder {
  std::string word;        // as typed
  std::string path;        // the word with its separator
  std::string identity;    // its path with links resolved, to tell it again
  std::int64_t since = 0;  // watching began: a file older than this was there before
  bool gone = false;
  int past_limit = 0;  // folders below it that are scanned for want of watches
  bool limit_told = false;
};

// A tree scanned instead of watched, or as well: each folder in it with its
// own time when last listed, and the replays in it when last looked at.
// A folder whose time has not changed is not listed again.
struct ScannedFolder {
  Seen stamp;
  std::vector<std::pair<std::string, Seen>> files;  // its replays by name, in name order
};
struct ScannedTree {
  std::uint32_t folder = 0;
  std::string path;
  std::string file_system;  // why it is scanned as well; empty when instead
  bool told = false;
  std::map<std::string, ScannedFolder> folders;  // by path with its separator
  std::size_t file_count = 0;
  // Where the sweep of files rewritten in place goes on: a folder, a file in it.
  std::string sweep_folder;
  std::size_t sweep_file = 0;
};

struct Pending {
  std::uint32_t folder;
  Met how;
  Seen seen;  // when last looked at
  Clock::time_point steady_since;
};

// Folder loads' listings: a replay a load listed was loaded then, unless
// it changed after the listing.
struct Listing {
  std::string top;  // the word as typed with its separator
  FolderList list;
  std::int64_t listed_at;
};

// A start-up word that was not there: loaded once it is (a folder at once,
// a file once complete).
struct Awaited {
  std::string word;
  std::optional<Seen> seen;
  Clock::time_point steady_since;
};

// What a folder load's watch says after its summary.
enum class Announce { nothing, watching, cannot };

class WatchEngine {
 public:
  bool on = false;
  const WatchBackend* backend = nullptr;
  const WatchBackend& use() const { return backend != nullptr ? *backend : system_watch_backend(); }

  void forget() {
    for (std::uint32_t i = 0; i < watched.size(); ++i)
      if (!watched[i].gone) use().stop(i);
    bool was_on = on;
    const WatchBackend* was_backend = backend;
    *this = WatchEngine();
    on = was_on;
    backend = was_backend;
  }

  void begin(std::string_view word) {
    announce = Announce::nothing;
    announced_word = word;
    std::string identity = identity_of(word);
    std::erase_if(awaited, [&](const Awaited& a) { return a.word == word; });
    for (std::uint32_t i = 0; i < watched.size(); ++i) {
      WatchedFolder& w = watched[i];
      if (!covers(w.identity, identity)) continue;
      if (!w.gone) return;
      if (w.identity != identity) continue;
      // A folder that was gone and is loaded again: watched again now.
      w.word = word;
      join_path(w.path, word, {}, {});
      announce = start(i) ? Announce::watching : Announce::cannot;
      w.gone = announce != Announce::watching;
      return;
    }
    auto index = static_cast<std::uint32_t>(watched.size());
    WatchedFolder& w = watched.emplace_back();
    w.word = word;
    join_path(w.path, word, {}, {});
    w.identity = identity;
    if (start(index)) {
      announce = Announce::watching;
    } else {
      watched.pop_back();
      announce = Announce::cannot;
    }
  }

  void take_listed(const FolderList& list) {
    if (watched.empty()) return;
    listed_at = stamp_now();
    use().read_events();
    for (ScannedTree& tree : scanned)
      if (!watched[tree.folder].gone) scan(tree, true);
    std::string top;
    join_path(top, list.word, {}, {});
    for (auto at = pending.lower_bound(top); at != pending.end() && at->first.starts_with(top);) {
      if (lists(list, at->first.substr(top.size())) && at->second.how != Met::writing) {
        if (std::optional<Seen> seen = look_at(at->first)) handed[at->first] = *seen;
        at = pending.erase(at);
      } else {
        ++at;
      }
    }
  }

  void keep_listing(FolderList&& list) {
    if (watched.empty()) return;
    std::string top;
    join_path(top, list.word, {}, {});
    std::erase_if(listings, [&](const Listing& l) { return l.top == top; });
    listings.push_back({std::move(top), std::move(list), listed_at});
  }

  void announce_watch() {
    std::string_view word = announced_word;
    if (announce == Announce::watching) {
      write_format("\twatching %s for new replays\n", {word});
      for (std::uint32_t i = 0; i < watched.size(); ++i)
        if (watched[i].word == word) tell_scans(i);
    } else if (announce == Announce::cannot) {
      write_format("\tcannot watch %s for new replays\n", {word});
    }
    announce = Announce::nothing;
    wrote_line = false;  // written with the load's own lines
  }

  bool await(std::string_view word) {
    std::error_code error;
    if (fs::status(path_of(word), error).type() != fs::file_type::not_found) return false;
    write_format("\t%s is not there yet; it will be loaded when it is\n", {word});
    if (std::none_of(awaited.begin(), awaited.end(),
                     [&](const Awaited& a) { return a.word == word; }))
      awaited.push_back({std::string(word), {}, {}});
    return true;
  }

  void note(std::uint32_t folder, const std::string& path, Met how) {
    last_met = use().now();
    if (pending.empty()) first_met = last_met;
    auto [at, added] = pending.try_emplace(path, Pending{folder, how, {}, last_met});
    if (added) return;
    Pending& p = at->second;
    // A walk or a scan tells nothing new of a file whose writer is known.
    if ((how == Met::found || how == Met::scanned) &&
        (p.how == Met::closed || p.how == Met::writing))
      return;
    p.how = how;
  }

  void lost_events(std::uint32_t folder) {
    // A writer's close may have been among what was dropped.
    for (auto& [path, p] : pending)
      if (p.folder == folder && p.how == Met::writing) p.how = Met::found;
    const WatchedFolder& w = watched[folder];
    std::int64_t since = w.since;
    walk_replays(w.path, [&](std::string path, const fs::directory_entry&) {
      Seen seen;
      if (!file_stamp(path, seen)) return;
      auto was = handed.find(path);
      bool changed;
      if (was != handed.end()) {
        changed = !(was->second == seen);
      } else {
        std::int64_t loaded = loaded_with_listing(path);
        changed = loaded != 0 ? seen.time >= loaded : seen.time >= since;
      }
      // Complete unless a writer still has it: what was dropped arrives with
      // what was reported, as one arrival.
      if (changed) note(folder, path, use().in_use(path) ? Met::found : Met::closed);
    });
  }

  void gone(std::uint32_t folder) {
    WatchedFolder& w = watched[folder];
    if (w.gone) return;
    w.gone = true;
    wrote_line = true;
    use().stop(folder);
    std::erase_if(scanned, [&](const ScannedTree& t) { return t.folder == folder; });
    std::erase_if(pending, [&](const auto& p) { return p.second.folder == folder; });
    write_format("\t%s is gone; it will be watched again when it is back\n",
                 {std::string_view(w.word)});
  }

  // A tree to scan: `file_system` tells why it is scanned as well; none, that
  // it is scanned instead. A tree inside one of the folder's trees already
  // scanned adds nothing.
  void add_scan(std::uint32_t folder, const std::string& path, bool past_limit,
                std::string_view file_system) {
    for (const ScannedTree& tree : scanned)
      if (tree.folder == folder && path.starts_with(tree.path)) return;
    std::erase_if(scanned, [&](const ScannedTree& t) {
      return t.folder == folder && t.path.starts_with(path);
    });
    ScannedTree& tree = scanned.emplace_back();
    tree.folder = folder;
    tree.path = path;
    tree.file_system = file_system;
    int folders = scan(tree, false);
    if (past_limit) watched[folder].past_limit += folders;
    next_scan = use().now() + scan_interval;
  }

  std::intptr_t descriptor() const { return watched.empty() ? -1 : use().descriptor(); }

  int timeout_ms() const {
    if (watched.empty() && awaited.empty()) return -1;
    for (const auto& [path, p] : pending)
      if (p.how != Met::writing) return settle_look_ms;
    for (const Awaited& a : awaited)
      if (a.seen) return settle_look_ms;
    return static_cast<int>(std::chrono::milliseconds(presence_look).count());
  }

  std::vector<ArrivedReplays> take_arrived(bool& wrote) {
    std::vector<ArrivedReplays> arrived;
    wrote = false;
    if (watched.empty() && awaited.empty()) return arrived;
    use().read_events();
    Clock::time_point now = use().now();
    look_for_gone_and_back(now);
    scan_due_trees(now);
    for (std::uint32_t i = 0; i < watched.size(); ++i) tell_scans(i);
    wrote = wrote_line;
    wrote_line = false;
    look_for_awaited(now, arrived);
    if (now - last_met < together && now - first_met < longest_hold) return arrived;
    std::vector<std::pair<std::string, std::uint32_t>> ready;
    for (auto at = pending.begin(); at != pending.end();) {
      std::optional<Seen> seen = look_at(at->first);
      if (!seen) {  // gone again, or no regular file: nothing to load
        at = pending.erase(at);
        continue;
      }
      if (!is_complete(at->first, at->second, *seen, now)) {
        ++at;
        continue;
      }
      auto [was, added] = handed.try_emplace(at->first, *seen);
      if (added || !(was->second == *seen)) {  // one save is handed over once
        was->second = *seen;
        ready.emplace_back(at->first, at->second.folder);
      }
      at = pending.erase(at);
    }
    std::sort(ready.begin(), ready.end(), [](const auto& a, const auto& b) {
      if (a.second != b.second) return a.second < b.second;
      return path_before(a.first, b.first);
    });
    for (std::size_t i = 0; i < ready.size(); ++i) {
      if (i == 0 || ready[i - 1].second != ready[i].second)
        arrived.push_back({watched[ready[i].second].word, {}});
      arrived.back().paths.push_back(std::move(ready[i].first));
    }
    return arrived;
  }

 private:
  std::vector<WatchedFolder> watched;
  std::vector<ScannedTree> scanned;
  std::set<std::string> scans_told;  // trees scanned as well that were said so
  Clock::time_point next_scan, next_presence_look;
  std::map<std::string, Pending> pending;        // by the path as written
  std::unordered_map<std::string, Seen> handed;  // each file as last handed over (or loaded)
  Clock::time_point first_met, last_met;         // since files were last handed over
  std::vector<Listing> listings;
  std::int64_t listed_at = 0;  // of the load under way
  std::vector<Awaited> awaited;
  // A line of the watches' own was written since the last hand-over.
  bool wrote_line = false;
  Announce announce = Announce::nothing;
  std::string announced_word;

  // Watches a folder's tree (again); false when the system refuses it.
  bool start(std::uint32_t folder) {
    WatchedFolder& w = watched[folder];
    w.since = earliest_stamp_from_now();
    w.past_limit = 0;
    if (!use().start(folder, w.path)) return false;
    std::string_view file_system = use().unreported_file_system(w.path);
    if (!file_system.empty()) add_scan(folder, w.path, false, file_system);
    return true;
  }

  // Lists one folder of a scanned tree: the replays in it are looked at,
  // the folders in it not yet known are listed too. With `note`, what is new
  // or changed since the last look is met.
  void list_folder(ScannedTree& tree, const std::string& path, ScannedFolder& known, bool note) {
    std::error_code error;
    fs::directory_iterator listing(path_of(path), fs::directory_options::skip_permission_denied,
                                   error);
    std::vector<std::string> below;
    std::vector<std::pair<std::string, Seen>> files;
    std::u8string name;
    std::string file = path;
    for (; !error && listing != fs::directory_iterator(); listing.increment(error)) {
      const fs::directory_entry& entry = *listing;
      std::string_view text = name_of(entry, name);
      if (entry.is_directory(error)) {
        if (!entry.is_symlink(error)) below.push_back(path + std::string(text) + path_separator);
        continue;
      }
      if (!is_replay_name(text)) continue;
      file.resize(path.size());
      file += text;
      Seen seen;
      if (file_stamp(file, seen)) files.emplace_back(text, seen);
    }
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    if (note) {
      auto old = known.files.begin();
      for (const auto& [text, seen] : files) {
        while (old != known.files.end() && old->first < text) ++old;
        if (old == known.files.end() || old->first != text || !(old->second == seen))
          this->note(tree.folder, path + text, Met::scanned);
      }
    }
    tree.file_count += files.size();
    tree.file_count -= known.files.size();
    known.files = std::move(files);
    for (const std::string& folder : below)
      if (tree.folders.find(folder) == tree.folders.end()) visit_folder(tree, folder, note);
  }

  // A folder of a scanned tree, listed again when its own time changed. A
  // time this recent may not yet show a name made in the same tick: such a
  // folder is listed again at the next scan.
  void visit_folder(ScannedTree& tree, const std::string& path, bool note) {
    Seen stamp;
    if (!folder_stamp(path, stamp)) {
      if (auto gone = tree.folders.find(path); gone != tree.folders.end()) {
        tree.file_count -= gone->second.files.size();
        tree.folders.erase(gone);
      }
      return;
    }
    auto [known, added] = tree.folders.try_emplace(path);
    if (!added && known->second.stamp == stamp) return;
    known->second.stamp = stamp.time >= earliest_stamp_from_now() ? Seen{} : stamp;
    list_folder(tree, path, known->second, note);
  }

  // Scans a tree; with `note`, what is new or changed since the last scan
  // is met. The number of folders in it.
  int scan(ScannedTree& tree, bool note) {
    if (tree.folders.empty()) {
      visit_folder(tree, tree.path, note);
    } else {
      std::vector<std::string> folders;
      folders.reserve(tree.folders.size());
      for (const auto& [path, known] : tree.folders) folders.push_back(path);
      for (const std::string& path : folders) visit_folder(tree, path, note);
    }
    if (note) sweep(tree);
    return static_cast<int>(tree.folders.size());
  }

  // Looks at the next share of the tree's files, from where the last sweep
  // ended, round and round: a file rewritten in place changes no folder's
  // time.
  void sweep(ScannedTree& tree) {
    std::size_t share =
        std::min(tree.file_count, std::max(least_sweep, tree.file_count / sweep_scans + 1));
    if (tree.folders.empty()) return;
    auto folder = tree.folders.lower_bound(tree.sweep_folder);
    std::string file;
    for (std::size_t looked = 0, turns = 0; looked < share && turns <= tree.folders.size();
         ++turns) {
      if (folder == tree.folders.end()) folder = tree.folders.begin();
      auto& files = folder->second.files;
      if (tree.sweep_folder != folder->first) {  // gone since, or round again
        tree.sweep_folder = folder->first;
        tree.sweep_file = 0;
      }
      for (; tree.sweep_file < files.size() && looked < share; ++tree.sweep_file, ++looked) {
        auto& [name, seen] = files[tree.sweep_file];
        file = folder->first + name;
        Seen now;
        if (!file_stamp(file, now) || now == seen) continue;
        seen = now;
        note(tree.folder, file, Met::scanned);
      }
      if (tree.sweep_file < files.size()) break;
      ++folder;
      tree.sweep_folder = folder == tree.folders.end() ? std::string() : folder->first;
      tree.sweep_file = 0;
    }
  }

  void scan_due_trees(Clock::time_point now) {
    if (scanned.empty() || now < next_scan) return;
    for (ScannedTree& tree : scanned)
      if (!watched[tree.folder].gone) scan(tree, true);
    next_scan = now + scan_interval;
  }

  // The lines the folder's scans owe: folders past the limit of watches,
  // trees on file systems that report nothing made elsewhere.
  void tell_scans(std::uint32_t folder) {
    WatchedFolder& w = watched[folder];
    if (w.past_limit != 0 && !w.limit_told) {
      w.limit_told = true;
      wrote_line = true;
      write_format(use().past_limit_line,
                   {w.past_limit, std::string_view(w.word), use().watch_limit()});
    }
    for (ScannedTree& tree : scanned) {
      if (tree.folder != folder || tree.file_system.empty() || tree.told) continue;
      tree.told = true;
      std::string shown = tree.path == w.path ? w.word : tree.path.substr(0, tree.path.size() - 1);
      if (!scans_told.insert(shown).second) continue;
      wrote_line = true;
      write_format(
          "\t%s is on %s, which reports no changes made elsewhere; it is scanned every 2 s\n",
          {std::string_view(shown), std::string_view(tree.file_system)});
    }
  }

  // Watched folders that are gone or back.
  void look_for_gone_and_back(Clock::time_point now) {
    if (now < next_presence_look) return;
    next_presence_look = now + presence_look;
    for (std::uint32_t i = 0; i < watched.size(); ++i) {
      WatchedFolder& w = watched[i];
      std::error_code error;
      bool there = fs::is_directory(path_of(w.word), error);
      if (!w.gone && !there) {
        gone(i);
      } else if (w.gone && there && start(i)) {
        w.gone = false;
        walk_replays(w.path, [&](std::string path, const fs::directory_entry&) {
          handed.erase(path);  // all it holds now arrives
          note(i, path, Met::found);
        });
      }
    }
  }

  // Start-up words that are there now: a folder at once, a file once it is
  // complete as a file met on a walk is.
  void look_for_awaited(Clock::time_point now, std::vector<ArrivedReplays>& arrived) {
    for (auto at = awaited.begin(); at != awaited.end();) {
      std::error_code error;
      fs::file_status status = fs::status(path_of(at->word), error);
      std::optional<Seen> seen = fs::is_regular_file(status) ? look_at(at->word) : std::nullopt;
      bool ready = fs::is_directory(status);
      if (seen) {
        if (!at->seen || !(*at->seen == *seen)) {
          at->seen = seen;
          at->steady_since = now;
        } else {
          ready = now - at->steady_since >= settle_time && !use().in_use(at->word);
        }
      } else if (!fs::exists(status)) {
        at->seen.reset();
      } else {
        ready = true;  // neither file nor folder: `l WORD` says what it is
      }
      if (!ready) {
        ++at;
        continue;
      }
      arrived.push_back({at->word, {}, true});
      at = awaited.erase(at);
    }
  }

  // When a replay that zeb has not handed over was last loaded for certain:
  // by the last folder load that listed it, or never (0).
  std::int64_t loaded_with_listing(const std::string& path) const {
    for (const Listing& l : listings)
      if (path.starts_with(l.top) && lists(l.list, path.substr(l.top.size()))) return l.listed_at;
    return 0;
  }

  // Whether a pending file is complete now; updates what was seen of it.
  bool is_complete(const std::string& path, Pending& p, const Seen& seen, Clock::time_point now) {
    if (p.how == Met::closed) return true;
    if (p.how == Met::writing) return false;
    if (!(seen == p.seen)) {
      p.seen = seen;
      p.steady_since = now;
      return false;
    }
    auto settle = p.how == Met::scanned ? std::chrono::duration_cast<Clock::duration>(scan_interval)
                                        : std::chrono::duration_cast<Clock::duration>(settle_time);
    return now - p.steady_since >= settle && !use().in_use(path);
  }
};

WatchEngine& engine() {
  static WatchEngine the_engine;
  return the_engine;
}

}  // namespace

bool walk_replays(const std::string& path, const ReplayVisitor& met) {
  std::error_code error;
  fs::path top = path_of(path);
  fs::recursive_directory_iterator walk(top, fs::directory_options::skip_permission_denied, error);
  if (error) return false;
  std::u8string name;
  for (; walk != fs::recursive_directory_iterator(); walk.increment(error)) {
    if (error) break;
    const fs::directory_entry& entry = *walk;
    if (entry.is_symlink(error)) {
      walk.disable_recursion_pending();  // links and junctions to folders are not followed
      if (entry.is_directory(error)) continue;
    }
    if (!is_replay_name(name_of(entry, name))) continue;
    if (!entry.is_regular_file(error)) continue;  // a link counts when it leads to a file
    std::u8string below = entry.path().lexically_relative(top).make_preferred().u8string();
    met(path + std::string(below.begin(), below.end()), entry);
  }
  return true;
}

void set_watching(bool on) { engine().on = on; }
bool watching() { return engine().on; }
void set_watch_backend(const WatchBackend* backend) { engine().backend = backend; }
void forget_watches() { engine().forget(); }
void begin_watch(std::string_view word) { engine().begin(word); }
void take_listed(const FolderList& list) { engine().take_listed(list); }
void keep_listing(FolderList&& list) { engine().keep_listing(std::move(list)); }
void announce_watch() { engine().announce_watch(); }
bool await_start_up_word(std::string_view word) { return engine().on && engine().await(word); }
void note_replay(std::uint32_t folder, const std::string& path, Met how) {
  engine().note(folder, path, how);
}
void watch_lost_events(std::uint32_t folder) { engine().lost_events(folder); }
void watch_gone(std::uint32_t folder) { engine().gone(folder); }
void scan_instead(std::uint32_t folder, const std::string& path, bool past_limit) {
  engine().add_scan(folder, path, past_limit, {});
}
void scan_as_well(std::uint32_t folder, const std::string& path, std::string_view file_system) {
  engine().add_scan(folder, path, false, file_system);
}
std::intptr_t watch_descriptor() { return engine().descriptor(); }
int watch_timeout_ms() { return engine().timeout_ms(); }
std::vector<ArrivedReplays> take_arrived_replays(bool& wrote) {
  return engine().take_arrived(wrote);
}

}  // namespace zeb
