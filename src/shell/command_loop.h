// The prompt loop: "ZEB> ", one line, its words, one command, until quit.
#pragma once

#include <string>
#include <string_view>

#include "tables/commands.h"

namespace zeb {

inline constexpr int max_words = 10;

// Every command handler takes the line's words and their count, the command
// word counting as word 0.
using CommandHandler = void (*)(char** words, int count);

// The handler of each command (tables/commands.h holds the words that name
// them); nullptr: the command ends the loop.
CommandHandler command_handler(Command command);

// The current command line; the words point into it.
extern std::string input_line;

// zeb --watch away from a terminal goes on watching after the end of its input.
extern bool watch_after_input_end;

// Runs command lines until q, quit, an empty or blank line, or the end of input.
void command_loop();

}  // namespace zeb
