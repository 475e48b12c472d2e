// The one way replays are loaded: the paths of a run in their order, each
// read (ahead, where it can be) and loaded with its messages, as `l PATH`
// loads one. A run with a word (a folder, a burst of arrivals) ends in a
// summary, and the session's reporter decides what of each file shows.
#pragma once

#include <cstdint>
#include <string_view>

#include "folders/file_block.h"
#include "replay/load.h"

namespace zeb {

// The replays of one run, in their order.
class ReplayPaths {
 public:
  struct Replay {
    std::string_view path;
    BlockRead result;
    const FileBlock* block;
    bool counted;  // false: a folder below that could not be opened, named but no replay
  };
  virtual std::uint32_t count() const = 0;
  // Replay i, read, taken in order from 0; it holds until release(i).
  virtual Replay take(std::uint32_t i) = 0;
  virtual void release(std::uint32_t) {}

 protected:
  ~ReplayPaths() = default;
};

// What a run with a summary shows of its files besides their messages.
class LoadReporter {
 public:
  virtual void begin(std::string_view word, std::uint32_t total) = 0;
  virtual void before_file() = 0;
  virtual void after_file(std::string_view path, LoadOutcome outcome) = 0;
  virtual void end() = 0;  // before the summary

 protected:
  ~LoadReporter() = default;
};

// Chosen once a session, before its first load. A pipe and a headless
// watcher write every file's messages; a terminal shows a progress line and
// only the files that are a problem (replay/load_progress.h).
enum class LoadReporting { every_message, at_terminal };
void choose_load_reporting(LoadReporting reporting);

// Loads the replays in their order. With a word, the run ends in the line
// "\tWORD: N replay files, M filed". Ctrl-C ends it (the summary still
// comes): false then.
bool load_run(ReplayPaths& paths, std::string_view word);

// `l PATH` and a start-up argument: a folder loads every replay below it.
void load_path(const char* path);

}  // namespace zeb
