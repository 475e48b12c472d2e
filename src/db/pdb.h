#pragma once

#include <iterator>

#include "tables/commands.h"
#include "tables/tables.h"

namespace zeb {

// What a pdb flag lists; row i of pdb_flags is the flag of kind i.
enum class PdbFlag { track, car, short_track, combo, racer };

// The flags pdb takes, in the order they are tried; matched after lower-casing.
// clang-format off
inline constexpr CommandFlag pdb_flags[] = {
    {"-t",  "-track",      {Names::track}},
    {"-c",  "-car",        {Names::car}},
    {"-s",  "-shorttrack", {Names::short_track}},
    {"-cs", "-combo",      {Names::car, Names::short_track}, combo_count_text},
    {"-r",  "-racer",      {Names::racer}},
};
// clang-format on
static_assert(std::size(pdb_flags) == static_cast<int>(PdbFlag::racer) + 1);

// pdb [flag [params]]: the whole store, or one racer, track, car, short track
// or car on a short track. Flags are accepted in any letter case.
void pdb_command(char** words, int count);

}  // namespace zeb
