#include "replay/folder_load.h"

#include <cstdint>
#include <string>
#include <utility>

#include "console/output.h"
#include "folders/folder_walk.h"
#include "folders/folder_watch.h"
#include "folders/read_ahead.h"
#include "replay/load_run.h"

namespace zeb {
namespace {

// The listed replays, read ahead in path order.
struct FolderSource {
  const FolderList& list;
  std::uint32_t count() const { return static_cast<std::uint32_t>(list.entries.size()); }
  struct Reader {
    explicit Reader(const FolderSource& source) : list(source.list), entries(list) {}
    BlockRead read(std::uint32_t i, FileBlock& block) {
      const WalkedEntry& entry = list.entries[i];
      return entry.unopenable() ? BlockRead::open_failed : entries.read(entry, block);
    }
    const FolderList& list;
    EntryReader entries;
  };
};

// The same with their paths, for the load; a folder below that could not be
// opened is named in its place.
class FolderReplays final : public ReplayPaths {
 public:
  explicit FolderReplays(const FolderList& list)
      : source_{list}, own_(source_), ahead_(source_, reading_threads()) {}
  std::uint32_t count() const override { return source_.count(); }
  Replay take(std::uint32_t i) override {
    const FolderList& list = source_.list;
    const WalkedEntry& e = list.entries[i];
    const ReadSlot& slot = ahead_.take(i, own_);
    join_path(path_, list.word, folder_path(list, e.folder), entry_name(list, e));
    return {path_, slot.result, &slot.block, !e.unopenable()};
  }
  void release(std::uint32_t i) override { ahead_.release(i); }

 private:
  FolderSource source_;
  FolderSource::Reader own_;
  ReadAhead<FolderSource> ahead_;
  std::string path_;
};

}  // namespace

void load_folder(std::string_view word) {
  FolderList list;
  if (!open_walk(word, list)) {
    write_format("\tError opening file: %s\n", {word});
    return;
  }
  // Watching begins before the listing: a replay saved during the load is
  // loaded after it, as an arrival.
  if (watching()) begin_watch(word);
  list_replays(list);
  if (watching()) take_listed(list);
  {
    FolderReplays replays(list);
    load_run(replays, word);
  }
  close_walk(list);
  if (watching()) keep_listing(std::move(list));
  if (watching()) announce_watch();
}

}  // namespace zeb
