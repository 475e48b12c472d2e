// The command surface: the words that name commands and, for pdb and del,
// their flags with the words each flag takes. The command loop, the
// commands, Tab and the script read-ahead all read these tables.
#pragma once

#include <array>
#include <iterator>
#include <span>
#include <string_view>

#include "tables/tables.h"
#include "tables/text.h"

namespace zeb {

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

// A command's flags, row i the flag of kind i.
struct FlagTable {
  std::span<const CommandFlag> rows;
  bool any_case;  // typed in any letter case, or only as written
};

// What a pdb flag lists.
enum class PdbFlag { track, car, short_track, combo, racer };
// clang-format off
inline constexpr CommandFlag pdb_flag_rows[] = {
    {"-t",  "-track",      {Names::track}},
    {"-c",  "-car",        {Names::car}},
    {"-s",  "-shorttrack", {Names::short_track}},
    {"-cs", "-combo",      {Names::car, Names::short_track}, combo_count_text},
    {"-r",  "-racer",      {Names::racer}},
};
// clang-format on
static_assert(std::size(pdb_flag_rows) == static_cast<int>(PdbFlag::racer) + 1);
inline constexpr FlagTable pdb_flags{pdb_flag_rows, true};

// What a del flag deletes.
enum DelKind {
  by_track,
  by_car,
  by_short_track,
  by_combo,
  by_racer,
  racer_track,
  racer_car,
  racer_short_track,
  racer_combo
};
// clang-format off
inline constexpr CommandFlag del_flag_rows[] = {
    {"-t",   "-track",       {Names::track}},
    {"-c",   "-car",         {Names::car}},
    {"-s",   "-shorttrack",  {Names::short_track}},
    {"-cs",  "-combo",       {Names::car, Names::short_track}, combo_count_text},
    {"-r",   "-racer",       {Names::racer}},
    {"-rt",  "-rtrack",      {Names::racer, Names::track}},
    {"-rc",  "-rcar",        {Names::racer, Names::car}},
    {"-rs",  "-rshorttrack", {Names::racer, Names::short_track}},
    {"-rcs", "-rcombo",      {Names::racer, Names::car, Names::short_track}},
};
// clang-format on
static_assert(std::size(del_flag_rows) == racer_combo + 1);
inline constexpr FlagTable del_flags{del_flag_rows, false};

enum class Command : unsigned char { quit, load, print, pdb, del, find, help };

// What a command takes as its word 1, for Tab.
enum class WordOne : unsigned char { nothing, file, flag, racer, help_topic };

struct CommandWord {
  std::string_view word;
  Command command;
  WordOne takes;
  const FlagTable* flags = nullptr;  // a command with flags: what they take after them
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
    {"pdb",   Command::pdb,   WordOne::flag,       &pdb_flags},
    {"d",     Command::del,   WordOne::flag,       &del_flags},
    {"del",   Command::del,   WordOne::flag,       &del_flags},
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

// The row of a flag written exactly as in `rows`, or -1.
constexpr int flag_row(std::span<const CommandFlag> rows, std::string_view word) {
  for (std::size_t row = 0; row < rows.size(); ++row)
    if (word == rows[row].short_form || word == rows[row].long_form) return static_cast<int>(row);
  return -1;
}

// The row of a flag as typed, or -1; a flag typed in any case is lower-cased
// in place first.
inline int find_flag(const FlagTable& flags, char* word) {
  return flag_row(flags.rows, flags.any_case ? lower_text(word) : word);
}

}  // namespace zeb
