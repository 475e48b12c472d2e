/*
 * Builds the HTML pieces a lap shows about the conditions it was driven under: a row of badges,
 * data attributes for filtering, a legend of the marks, and a date cell. The two tables feed both
 * the badges and the legend, so a mark added to a table appears in both. Each function appends to
 * the caller's string.
 */
#include "board/lap_cells.h"

#include <string_view>

#include "board/page_text.h"
#include "db/conditions.h"

namespace zeb {
namespace {

using namespace std::literals;

// flag is the bit tested with has_flag; mark is shown and meaning becomes the badge's title.
struct Badge {
  std::uint16_t flag;
  std::string_view mark, meaning;
};
constexpr Badge aid_badges[] = {
    {flag_auto_gears, "AG", "auto gears"},   {flag_shifter, "SH", "shifter (H-pattern)"},
    {flag_auto_clutch, "AC", "auto clutch"}, {flag_axis_clutch, "AX", "axis clutch (pedal)"},
    {flag_brake_help, "BH", "brake help"},
};

struct ControllerMark {
  std::string_view mark, meaning;
};
// append_condition_badges indexes this by the Controller value as an int, so its order is tied to
// that enum.
constexpr ControllerMark controller_marks[] = {
    {"W", "wheel"}, {"M", "mouse"}, {"K", "keyboard"}, {"KS", "keyboard stabilised"}};

void append_badge(std::string& out, std::string_view cls, std::string_view title,
                  std::string_view mark) {
  out += "<abbr class=\""sv;
  out += cls;
  out += "\" title=\""sv;
  out += title;
  out += "\">"sv;
  out += mark;
  out += "</abbr> "sv;
}

}  // namespace

void append_condition_badges(std::string& out, const LapConditions& c) {
  const ControllerMark& m = controller_marks[static_cast<int>(controller_of(c.player_flags))];
  // The controller badge always comes first, with the extra class "w".
  append_badge(out, "b w", m.meaning, m.mark);
  for (const Badge& b : aid_badges)
    if (has_flag(c, b.flag)) append_badge(out, "b", b.meaning, b.mark);
  if (abs_on(c)) append_badge(out, "b", "ABS", "ABS");
  // Zero means none; 20 gives the badge "+20 kg".
  if (c.added_mass != 0) {
    std::string mass = "+";
    append_number(mass, c.added_mass);
    mass += " kg"sv;
    append_badge(out, "b", "added mass", mass);
  }
  if (c.intake_restriction != 0) {
    std::string restriction;
    append_number(restriction, c.intake_restriction);
    restriction += " %"sv;
    append_badge(out, "b", "intake restriction", restriction);
  }
  // hotlap_custom is shown as custom, any value above it as invalid, and values below it add
  // nothing.
  if (c.hotlap_mode == hotlap_custom) append_badge(out, "b x", "custom hotlap", "custom");
  if (c.hotlap_mode > hotlap_custom) append_badge(out, "b x", "invalid hotlap", "invalid");
  std::string_view version = game_version_of(c);
  if (!version.empty()) {
    out += "<span class=\"muted\">"sv;
    // The version comes from the lap data, so it is escaped with append_html.
    append_html(out, version);
    out += "</span>"sv;
  }
}

std::string_view filter_controller(const LapConditions& c) {
  Controller controller = controller_of(c.player_flags);
  // keyboard stabilised is filtered as keyboard, so the filter groups the two.
  return controller == Controller::keyboard_stabilised ? "keyboard"sv : controller_word(controller);
}

void append_condition_data(std::string& out, const LapConditions& c) {
  out += " data-ctl=\""sv;
  out += filter_controller(c);
  out += '"';
  // data-clean is written only when is_clean holds; otherwise the attribute is absent.
  if (is_clean(c)) out += " data-clean=\"1\""sv;
}

void append_condition_legend(std::string& out) {
  out += "<details class=\"legend\"><summary>What the marks mean</summary><dl>"sv;
  auto item = [&out](std::string_view mark, std::string_view meaning) {
    out += "<dt>"sv;
    out += mark;
    out += "</dt><dd>"sv;
    out += meaning;
    out += "</dd>"sv;
  };
  for (const ControllerMark& m : controller_marks) item(m.mark, m.meaning);
  for (const Badge& b : aid_badges) item(b.mark, b.meaning);
  item("ABS", "ABS on");
  item("+20 kg", "added mass");
  item("25 %", "intake restriction");
  item("custom, invalid", "the hotlap mode, when it is not a plain valid hotlap");
  item("clean", "a valid hotlap without brake help, ABS, added mass or restriction");
  out += "</dl><p>The game's version closes the marks.</p></details>"sv;
}

void append_date(std::string& out, std::int64_t file_time) {
  std::size_t at = out.size();
  // An unknown time is shown as "-".
  if (!append_utc_time(out, file_time)) {  // unknown
    out += '-';
    return;
  }
  char iso[20];  // 2026-12-13T05:54:20Z, written once and taken back
  // The text append_utc_time wrote, in the form YYYY-MM-DDTHH:MM:SSZ, is copied out and the string
  // cut back to where it was; the date alone is shown, and the title holds date, time and " UTC".
  std::string_view time(iso, out.copy(iso, sizeof iso, at));
  out.resize(at);
  out += "<time title=\""sv;
  out += time.substr(0, 10);
  out += ' ';
  out += time.substr(11, 8);
  out += " UTC\">"sv;
  out += time.substr(0, 10);
  out += "</time>"sv;
}

}  // namespace zeb
