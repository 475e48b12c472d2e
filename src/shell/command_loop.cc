/*
 * Reads command lines until one ends the session. Each line is split in place into words pointing
 * into input_line, and its first word is lower-cased and looked up in the command table. Its
 * handler then runs with the words, and the board is rewritten afterwards if a rewrite is due.
 */
#include "shell/command_loop.h"

#include "board/board.h"
#include "console/interrupt.h"
#include "console/line_reader.h"
#include "console/output.h"
#include "db/find.h"
#include "db/pdb.h"
#include "db/store.h"
#include "delete/del_command.h"
#include "replay/header.h"
#include "replay/load.h"
#include "shell/help.h"
#include "tables/tables.h"
#include "tables/text.h"

namespace zeb {

std::string input_line;
bool watch_after_input_end = false;

CommandHandler command_handler(Command command) {
  switch (command) {
    // quit has no handler, which the loop takes as the end of the session.
    case Command::quit: return nullptr;
    case Command::load: return load_command;
    case Command::print: return print_command;
    case Command::pdb: return pdb_command;
    case Command::del: return del_command;
    case Command::find: return find_command;
    case Command::help: return help_command;
  }
  // Reached only for a value outside the listed commands; it too ends the loop.
  return nullptr;
}

void command_loop() {
  char* words[max_words];
  for (;;) {
    take_interrupt();  // a Ctrl-C that stopped the last command is spent
    LineResult read = read_prompted_line("ZEB> ", input_line, LineUse::command);
    if (read == LineResult::end_of_input) {            // ends the session quietly
      if (watch_after_input_end) watch_until_ended();  // unless a headless watcher goes on
      return;
    }
    if (read == LineResult::interrupted) continue;
    int count = split_words(input_line.data(), words, max_words);
    // An empty or blank line ends the session like quit.
    if (count == 0) return;
    // lower_text changes words[0] inside input_line itself, so handlers see the command word
    // lower-cased.
    const CommandWord* command = find_command_word(lower_text(words[0]));
    if (command == nullptr) {
      write_line("\tpress h (or help) for help");
      continue;
    }
    CommandHandler handler = command_handler(command->command);
    if (handler == nullptr) return;
    handler(words, count);
    write_board_if_due();
  }
}

}  // namespace zeb
