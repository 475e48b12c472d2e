// How a lap was driven, read from the conditions its replay's header gave
// (db/store.h): the controller, the driving aids, and whether the lap counts
// as clean. Shared by the board's pages and its board.json.
#pragma once

#include <cstdint>
#include <string_view>

#include "db/store.h"

namespace zeb {

// The player flags' bits that tell the aids and the controller.
inline constexpr std::uint16_t flag_auto_gears = 8;
inline constexpr std::uint16_t flag_shifter = 16;  // H-pattern
inline constexpr std::uint16_t flag_brake_help = 64;
inline constexpr std::uint16_t flag_axis_clutch = 128;  // a clutch pedal
inline constexpr std::uint16_t flag_auto_clutch = 512;
inline constexpr std::uint16_t flag_mouse = 1024;
inline constexpr std::uint16_t flag_keyboard = 2048;             // without help
inline constexpr std::uint16_t flag_keyboard_stabilised = 4096;  // with help

// The hotlap modes of the header.
inline constexpr std::uint8_t hotlap_no = 0;
inline constexpr std::uint8_t hotlap_yes = 1;
inline constexpr std::uint8_t hotlap_custom = 2;
inline constexpr std::uint8_t hotlap_invalid = 3;  // the lap broke the hotlap rules

enum class Controller : std::uint8_t { wheel, mouse, keyboard, keyboard_stabilised };

// A lap without a mouse or keyboard flag was driven with a wheel. Should a
// header carry more than one, the mouse wins, then the plain keyboard.
constexpr Controller controller_of(std::uint16_t player_flags) {
  if (player_flags & flag_mouse) return Controller::mouse;
  if (player_flags & flag_keyboard) return Controller::keyboard;
  if (player_flags & flag_keyboard_stabilised) return Controller::keyboard_stabilised;
  return Controller::wheel;
}

// The controller as the board names it: "wheel", "mouse", "keyboard",
// "keyboard stabilised".
constexpr std::string_view controller_word(Controller controller) {
  switch (controller) {
    case Controller::mouse: return "mouse";
    case Controller::keyboard: return "keyboard";
    case Controller::keyboard_stabilised: return "keyboard stabilised";
    case Controller::wheel: break;
  }
  return "wheel";
}

constexpr bool has_flag(const LapConditions& c, std::uint16_t flag) {
  return (c.player_flags & flag) != 0;
}
constexpr bool abs_on(const LapConditions& c) { return c.abs != 0; }

// A clean lap: a valid hotlap, without brake help or ABS, without added mass
// or intake restriction.
constexpr bool is_clean(const LapConditions& c) {
  return c.hotlap_mode == hotlap_yes && !has_flag(c, flag_brake_help) && !abs_on(c) &&
         c.added_mass == 0 && c.intake_restriction == 0;
}

// The version text as read, at most 8 bytes up to its terminator.
inline std::string_view game_version_of(const LapConditions& c) {
  std::string_view v(c.game_version, sizeof c.game_version);
  return v.substr(0, v.find('\0'));
}

}  // namespace zeb
