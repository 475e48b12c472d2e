// The text of one board file, made by appending to a buffer that is reused
// from file to file and handed to the file in large pieces: no streams, no
// formatting calls, numbers written by hand.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "board/board_files.h"

namespace zeb {

// Header texts are bytes read as Windows-1252; these append them as UTF-8.
// For HTML text and double-quoted attributes: & < > " ' become references,
// and control bytes show as the pictures of control characters (U+2400 on).
void append_html(std::string& out, std::string_view bytes);
// A JSON string, quotes included: " \ and control bytes escaped.
void append_json(std::string& out, std::string_view bytes);
// The same for a page's data block (script type="application/json"): < > &
// " ' written as \u00XX, so that a name can never end the block.
void append_json_in_page(std::string& out, std::string_view bytes);
// The same for text that is UTF-8 already (the board's title, from the
// command line): its bytes pass as they are, only the markup is escaped.
void append_html_utf8(std::string& out, std::string_view text);
void append_json_utf8(std::string& out, std::string_view text);
// A text given as UTF-8 (the title) as it stays: when its bytes are not
// UTF-8, they are read as Windows-1252, as header texts are.
std::string utf8_or_windows_1252(std::string_view text);
// Two lower-case hex digits per byte: a name's bytes as a safe identifier.
void append_hex(std::string& out, std::string_view bytes);
void append_number(std::string& out, long value);
// A time in milliseconds as M:SS.mmm, or SS.mmm under a minute (sectors,
// gaps); a lap as MM:SS.mmm, as the console writes lap times.
void append_time(std::string& out, std::int32_t ms);
void append_lap_time(std::string& out, std::int32_t ms);
// A file time (seconds since 1970) in UTC as ISO 8601, "2026-12-13T05:54:19Z";
// its first 10 characters are the date. False, and nothing appended, for an
// unknown time (no_file_time) or one outside the years 0000-9999.
bool append_utc_time(std::string& out, std::int64_t seconds);

class PageText {
 public:
  // Starts `page` ("index.html", "racers/GG.html") in the board's folder; a
  // failure is kept for finish().
  void begin(const BoardFolder& folder, std::string_view page);
  // Puts the file in place; false with the reason of the first failure.
  bool finish(std::string& reason);

  std::string text;  // appended to directly; handed on once it grows large
  void spill_when_large() {
    if (text.size() >= spill_size) spill();
  }

 private:
  static constexpr std::size_t spill_size = 1 << 18;
  void spill();
  BoardFile file_;
  bool failed_ = false;
  std::string reason_;
};

}  // namespace zeb
