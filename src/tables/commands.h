// The command surface: the words that name commands, and the flags of pdb
// and del with the words each flag takes. The command loop, the commands,
// Tab and the script read-ahead all read these tables.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace zeb {

enum class Command : unsigned char { quit, load, print, pdb, del, find, help };

// What a command takes as its word 1, for Tab.
enum class WordOne : unsigned char { nothing, file, pdb_flag, del_flag, racer, help_topic };

struct CommandWord {
  std::string_view word;
  Command command;
  WordOne takes;
};

// The command words in the order they are tried; typed in any letter case.
// clang-format off
inline constexpr CommandWord command_words[] = {
    {"q",     Command::quit,  WordOne::nothing},
    {"quit",  Command::quit,  WordOne::nothing},
    {"l",     Command::load,  WordOne::file},
    {"load",  Command::load,  WordOne::file},
    {"p",     Command::print, WordOne::nothing},
    {"print", Command::print, WordOne::nothing},
    {"pdb",   Command::pdb,   WordOne::pdb_flag},
    {"d",     Command::del,   WordOne::del_flag},
    {"del",   Command::del,   WordOne::del_flag},
    {"f",     Command::find,  WordOne::racer},
    {"find",  Command::find,  WordOne::racer},
    {"h",     Command::help,  WordOne::help_topic},
    {"help",  Command::help,  WordOne::help_topic},
};
// clang-format on

// The row of a lower-case command word, or nullptr.
constexpr const CommandWord* find_command_word(std::string_view word) {
  for (const CommandWord& row : command_words)
    if (row.word == word) return &row;
  return nullptr;
}

// What a word after a flag names: the command looks it up by it, Tab offers
// its codes or names.
enum class Names : unsigned char { nothing, track, car, short_track, racer };

struct CommandFlag {
  std::string_view short_form;
  std::string_view long_form;
  std::array<Names, 3> takes;  // the words after the flag in order, then nothing
  // What fewer words than it takes give, when not the command's syntax error.
  std::string_view too_few = {};

  constexpr int word_count() const {
    int n = 0;
    while (n < static_cast<int>(takes.size()) && takes[n] != Names::nothing) ++n;
    return n;
  }
};

// The row of a flag in a command's flags, matched exactly, or -1.
constexpr int find_flag(std::span<const CommandFlag> flags, std::string_view word) {
  for (std::size_t row = 0; row < flags.size(); ++row)
    if (word == flags[row].short_form || word == flags[row].long_form) return static_cast<int>(row);
  return -1;
}

}  // namespace zeb
