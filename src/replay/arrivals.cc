#include "replay/arrivals.h"

#include <string>
#include <string_view>
#include <vector>

#include "console/interrupt.h"
#include "folders/file_block.h"
#include "folders/folder_watch.h"
#include "replay/load_run.h"

namespace zeb {
namespace {

// More files than this at once load as a folder load does, with a summary
// (and at a terminal, a progress line).
constexpr std::size_t burst_size = 10;

// The files of one watched folder that are complete together, read in turn.
class ArrivedPaths final : public ReplayPaths {
 public:
  explicit ArrivedPaths(const std::vector<std::string>& paths) : paths_(paths) {}
  std::uint32_t count() const override { return static_cast<std::uint32_t>(paths_.size()); }
  Replay take(std::uint32_t i) override {
    const std::string& path = paths_[i];
    return {path, read_file_block(path.c_str(), block_), &block_, true};
  }

 private:
  const std::vector<std::string>& paths_;
  FileBlock block_;
};

}  // namespace

bool load_arrived_replays() {
  bool wrote = false;
  std::vector<ArrivedReplays> arrived = take_arrived_replays(wrote);
  // Ctrl-C ends the group being loaded, and the groups after it: the files
  // not yet loaded are dropped (loaded again only when they change).
  for (const ArrivedReplays& group : arrived) {
    if (group.appeared) {  // a start-up word that was not there: loaded as it would have been
      take_interrupt();
      load_path(group.word.c_str());
      continue;
    }
    ArrivedPaths paths(group.paths);
    if (!load_run(paths, group.paths.size() > burst_size ? group.word : std::string_view{})) break;
  }
  return wrote || !arrived.empty();
}

}  // namespace zeb
