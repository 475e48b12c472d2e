#include "replay/load_run.h"

#include "console/interrupt.h"
#include "console/output.h"
#include "replay/folder_load.h"
#include "replay/load_ahead.h"
#include "replay/load_progress.h"

namespace zeb {
namespace {

// Every file's messages as they are written.
class EveryMessage final : public LoadReporter {
 public:
  void begin(std::string_view, std::uint32_t) override {}
  void before_file() override {}
  void after_file(std::string_view, LoadOutcome) override {}
  void end() override {}
};

EveryMessage every_message;
LoadReporter* reporter = &every_message;

// One replay a command names, read ahead when a script's line named it.
class OnePath final : public ReplayPaths {
 public:
  explicit OnePath(const char* path) : path_(path) {
    if (!take_read_ahead(path_, result_, block_)) result_ = read_file_block(path, block_);
  }
  BlockRead result() const { return result_; }
  std::uint32_t count() const override { return 1; }
  Replay take(std::uint32_t) override { return {path_, result_, &block_, true}; }

 private:
  std::string_view path_;
  BlockRead result_ = BlockRead::ok;
  FileBlock block_;
};

}  // namespace

void choose_load_reporting(LoadReporting reporting) {
  reporter = reporting == LoadReporting::at_terminal ? &quiet_load_reporter() : &every_message;
}

bool load_run(ReplayPaths& paths, std::string_view word) {
  LoadReporter& report = word.empty() ? every_message : *reporter;
  std::uint32_t total = paths.count();
  report.begin(word, total);
  int found = 0, filed = 0;
  bool interrupted = false;
  for (std::uint32_t i = 0; i < total; ++i) {
    if (take_interrupt()) {
      interrupted = true;
      break;
    }
    ReplayPaths::Replay replay = paths.take(i);
    found += replay.counted;
    report.before_file();
    LoadOutcome outcome = load_replay_block(replay.path, replay.result, *replay.block);
    filed += outcome == LoadOutcome::filed;
    report.after_file(replay.path, outcome);
    paths.release(i);
  }
  report.end();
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
