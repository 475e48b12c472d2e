#include "shell/startup.h"

#include "board/board.h"
#include "console/headless.h"
#include "console/interrupt.h"
#include "console/line_reader.h"
#include "console/output.h"
#include "console/prompt_watch.h"
#include "console/system_io.h"
#include "console/terminal.h"
#include "db/store.h"
#include "folders/folder_watch.h"
#include "replay/arrivals.h"
#include "replay/load_ahead.h"
#include "replay/load_run.h"
#include "shell/command_loop.h"
#include "shell/completion.h"
#include "shell/options.h"

namespace zeb {
namespace {

// The watch's timeout also wakes the prompt when a board rewrite is due.
int watch_or_board_timeout_ms() {
  int watch = watch_timeout_ms();
  int board = board_due_ms();
  if (watch < 0) return board;
  return board < 0 || watch < board ? watch : board;
}

bool load_arrived_and_write_board() {
  bool wrote = load_arrived_replays();
  write_board_if_due();
  return wrote;
}

void write_error_line(const std::string& line) { write_standard_error(line.data(), line.size()); }

// Takes DIR for this run: status 0 when it is taken, else 2 after the line.
int open_board_folder(const Options& options) {
  std::string reason;
  bool taken = false;
  if (open_board(options.board_folder, options.title, reason, &taken)) return 0;
  if (taken)
    write_error_line("zeb: the board in " + options.board_folder +
                     " is being written by another zeb\n");
  else
    write_board_failure(options.board_folder, reason);
  return 2;
}

// An end signal before the start-up loads ended: the board is not written.
int stopped_before_board(const Options& options) {
  stop_reading_ahead();
  flush_output();
  end_terminal_session();
  write_error_line("zeb: stopped before the start-up loads ended; the board in " +
                   options.board_folder + " was left as it was\n");
  return options.watch_always ? 0 : 1;
}

}  // namespace

void load_arguments(std::span<const std::string> arguments, std::size_t first) {
  for (std::size_t i = first; i < arguments.size(); ++i) {
    if (end_requested()) return;  // a headless watcher told to end loads no more
    // Each argument is a command of its own: a Ctrl-C that came while the one
    // before was loading (its last file, say) does not stop this one.
    take_interrupt();
    load_path(arguments[i].c_str());
    await_start_up_word(arguments[i]);  // one that is not there yet, where folders are watched
  }
}

int run_zeb(std::span<const std::string> arguments) {
  Options options;
  OptionsEnd read = read_options(arguments, options);
  if (read != OptionsEnd::run) return read == OptionsEnd::done ? 0 : 2;
  if (options.board) {
    if (int status = open_board_folder(options)) return status;
  }
  start_terminal_session();
  // With a board the end signals caught from the start stay so until the
  // start-up loads ended (nothing is written before); at a terminal, Ctrl-C
  // stops a load as ever.
  if (!options.board)
    release_end_signals();
  else if (in_terminal_session())
    catch_end_signals_at_terminal();
  set_completer(complete_line);
  // At a terminal, folders loaded are watched for replays while the prompt
  // waits; away from one only with --watch, which then waits for the input
  // and the folders together and goes on after the end of input. With
  // --board alone, the wait for input still wakes for a rewrite that is due.
  static constexpr PromptWatch watch{watch_descriptor, watch_or_board_timeout_ms,
                                     load_arrived_and_write_board};
  if (in_terminal_session()) {
    set_prompt_watch(&watch);
    set_watching(true);
  } else if (options.watch_always || options.board) {
    start_headless_session();
    set_prompt_watch(&watch);
    set_watching(options.watch_always);
    watch_after_input_end = options.watch_always;
  }
  // A pipe and a headless watcher write every message of a folder load.
  choose_load_reporting(in_terminal_session() ? LoadReporting::at_terminal
                                              : LoadReporting::every_message);
  // Away from a terminal, a script's load lines are read ahead on every core.
  if (!in_terminal_session()) set_input_observer(read_ahead_loads);
  reset_db(db, db_size);
  load_arguments(arguments, options.first_file);
  if (board_is_open() && end_requested()) return stopped_before_board(options);
  if (in_terminal_session()) release_end_signals();
  if (board_is_open()) write_whole_board();
  command_loop();
  write_board_changes();
  stop_reading_ahead();
  flush_output();
  end_terminal_session();
  // Without --watch, a board that could not be written is a failed run.
  return board_write_failed() && !options.watch_always ? 1 : 0;
}

}  // namespace zeb
