#pragma once

#include <initializer_list>
#include <iterator>
#include <string_view>

#include "console/output.h"
#include "tables/commands.h"
#include "tables/tables.h"

namespace zeb {

// What a del flag deletes; row i of del_flags is the flag of kind i.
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

// Matched exactly, letter case included.
// clang-format off
inline constexpr CommandFlag del_flags[] = {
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
static_assert(std::size(del_flags) == racer_combo + 1);

// del [flag [params]]: deletes by filter after a yes/no confirmation, or
// empties the whole store when given no words. Flags are case-sensitive.
void del_command(char** words, int count);

// The kind 0..8 of a del flag (-t, -c, -s, -cs, -r, -rt, -rc, -rs, -rcs or
// their long forms), or -1.
int parse_del_flag(const char* word);

// Writes the prompt and reads the answer line: true for y or yes in any case;
// anything else, and the end of input, refuses.
bool confirm(std::string_view prompt_format, std::initializer_list<FormatArg> words);

}  // namespace zeb
