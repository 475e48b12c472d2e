/*
 * Runs every load through load_run: a ReplayPaths source hands out each replay already read,
 * load_replay_block files it, and release lets the source drop it before the next. The reporter
 * that choose_load_reporting sets is shared by every run, but load_run uses it only when the run
 * has a word. load_path wraps one path in OnePath and sends a folder to load_folder instead.
 */
#include "replay/load_run.h"

#include "console/interrupt.h"
#include "console/output.h"
#include "replay/folder_load.h"
#include "replay/load_ahead.h"
#include "replay/load_progress.h"

namespace zeb {
namespace {

// None: every file's messages are written as they come (a pipe, a headless
// watcher, and any run without a summary).
LoadReporter* reporter = nullptr;

// One replay a command names, read ahead when a script's line named it.
class OnePath final : public ReplayPaths {
 public:
  explicit OnePath(const char* path) : path_(path) {
    // The file is read here only when no read ahead for this path could be taken.
    if (!take_read_ahead(path_, result_, block_)) result_ = read_file_block(path, block_);
  }
  BlockRead result() const { return result_; }
  std::uint32_t count() const override { return 1; }
  // The Replay points at block_, so it holds only while this OnePath lives.
  Replay take(std::uint32_t) override { return {path_, result_, &block_, true}; }

 private:
  std::string_view path_;
  BlockRead result_ = BlockRead::ok;
  FileBlock block_;
};

}  // namespace

void choose_load_reporting(LoadReporting reporting) {
  reporter = reporting == LoadReporting::at_terminal ? &quiet_load_reporter() : nullptr;
}

bool load_run(ReplayPaths& paths, std::string_view word) {
  // An empty word means no summary, so the reporter is skipped and each message is written as it
  // comes.
  LoadReporter* report = word.empty() ? nullptr : reporter;
  std::uint32_t total = paths.count();
  if (report) report->begin(word, total);
  int found = 0, filed = 0;
  bool interrupted = false;
  for (std::uint32_t i = 0; i < total; ++i) {
    // Checked before each file, so a Ctrl-C lets the file being loaded finish and leaves the rest
    // neither taken nor released.
    if (take_interrupt()) {
      interrupted = true;
      break;
    }
    ReplayPaths::Replay replay = paths.take(i);
    // A folder that could not be opened still passes through the load but adds nothing to found.
    found += replay.counted;
    if (report) report->before_file();
    LoadOutcome outcome = load_replay_block(replay.path, replay.result, *replay.block);
    filed += outcome == LoadOutcome::filed;
    if (report) report->after_file(replay.path, outcome);
    paths.release(i);
  }
  if (report) report->end();
  // With 5 replays of which 3 were filed this writes "\tWORD: 5 replay files, 3 filed"; after an
  // interrupt it gives the counts so far.
  if (!word.empty()) write_format("\t%s: %d replay files, %d filed\n", {word, found, filed});
  return !interrupted;
}

void load_path(const char* path) {
  OnePath one(path);
  if (one.result() == BlockRead::is_folder)
    load_folder(path);
  else
    load_run(one, {});
}

}  // namespace zeb
