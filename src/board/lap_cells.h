// The parts of a board row that tell how and when a lap was driven: its
// conditions as short badges, its date, and the legend of the badges.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "db/store.h"

namespace zeb {

// The controller mark and the badges of the aids, ABS, added mass, intake
// restriction, a custom or invalid hotlap, and the game's version.
void append_condition_badges(std::string& out, const LapConditions& c);
// The controller as the filters name it: wheel, mouse or keyboard (a
// stabilised keyboard counts as a keyboard).
std::string_view filter_controller(const LapConditions& c);
// The attributes the filters read: ` data-ctl="wheel"` (mouse, keyboard; a
// stabilised keyboard counts as a keyboard), and ` data-clean="1"` for a clean lap.
void append_condition_data(std::string& out, const LapConditions& c);
// What each badge means.
void append_condition_legend(std::string& out);

// A lap's date in UTC as YYYY-MM-DD, its full time on hover; "-" when
// unknown (or beyond the years 0000-9999).
void append_date(std::string& out, std::int64_t file_time);

}  // namespace zeb
