/*
 * Turns header bytes and numbers into page text. Bytes are read as Windows-1252, or passed through
 * when already UTF-8, then escaped for HTML or JSON, and times and dates are written digit by
 * digit into stack buffers. PageText collects a page in its text buffer: begin opens the file,
 * spill writes the buffer out and empties it, and finish spills the rest and puts the file in
 * place. The first failure is kept in failed_ and reason_, stops later writes, and is reported
 * once by finish, which then discards the file.
 */
#include "board/page_text.h"

#include <cstring>

#include "console/output.h"

namespace zeb {
namespace {

using namespace std::literals;

// Windows-1252's characters for the bytes 0x80-0x9F; the five it leaves
// undefined keep their own code, as browsers read them.
constexpr char16_t cp1252_high[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Emits at most three bytes; its callers here pass only Windows-1252 characters and control
// pictures, all below U+10000.
void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Bytes outside 0x80-0x9F keep their value as the code point, as Latin-1 and Windows-1252 agree
// there: 0xE9 becomes U+00E9, written C3 A9.
char32_t from_cp1252(unsigned char b) { return b >= 0x80 && b < 0xA0 ? cp1252_high[b - 0x80] : b; }

// One byte of a text as the page has it: read as Windows-1252, or passed on.
void append_character(std::string& out, unsigned char b, bool utf8) {
  if (utf8)
    out += static_cast<char>(b);
  else
    append_utf8(out, from_cp1252(b));
}

// Whether the bytes are UTF-8: no stray or missing continuation byte, no
// overlong form, no surrogate, nothing above U+10FFFF.
bool is_utf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    auto b = static_cast<unsigned char>(text[i]);
    int more = b < 0x80                ? 0
               : b >= 0xC2 && b < 0xE0 ? 1
               : b >= 0xE0 && b < 0xF0 ? 2
               : b >= 0xF0 && b < 0xF5 ? 3
                                       : -1;
    // Rejects a lead byte with too few bytes after it: an E0 with two bytes left gives size - i =
    // 2, not more than 2, so false.
    if (more < 0 || text.size() - i <= static_cast<std::size_t>(more)) return false;
    // Keeps the lead's payload bits: 0x1F for a two-byte form, 0x0F for three, 0x07 for four.
    char32_t c = more == 0 ? b : b & (0x3F >> more);
    for (int k = 1; k <= more; ++k) {
      auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) return false;
      c = c << 6 | (next & 0x3F);
    }
    constexpr char32_t least[4] = {0, 0x80, 0x800, 0x10000};
    // The least value per length catches overlong forms: E0 80 80 decodes to 0, under 0x800. C0,
    // C1 and F5 on are already refused as leads.
    if (c < least[more] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) return false;
    i += static_cast<std::size_t>(more) + 1;
  }
  return true;
}

constexpr char hex_digits[] = "0123456789abcdef";

// Printable ASCII that needs no reference: most names are all of it.
constexpr bool plain_html(unsigned char b) {
  return b >= 0x20 && b < 0x7F && b != '&' && b != '<' && b != '>' && b != '"' && b != '\'';
}

void append_html_text(std::string& out, std::string_view bytes, bool utf8) {
  std::size_t plain = 0;
  while (plain < bytes.size() && plain_html(static_cast<unsigned char>(bytes[plain]))) ++plain;
  out.append(bytes.data(), plain);
  for (char byte : bytes.substr(plain)) {
    auto b = static_cast<unsigned char>(byte);
    switch (b) {
      case '&': out += "&amp;"sv; break;
      case '<': out += "&lt;"sv; break;
      case '>': out += "&gt;"sv; break;
      case '"': out += "&quot;"sv; break;
      case '\'': out += "&#39;"sv; break;
      default:
        // Control bytes become pictures: a tab (0x09) is U+2409, DEL is U+2421.
        if (b < 0x20 || b == 0x7F)
          append_utf8(out, b == 0x7F ? 0x2421 : 0x2400 + b);
        else
          append_character(out, b, utf8);
    }
  }
}

// `in_page`: the string goes inside a page's data block, where < > & " '
// are written as \u00XX, so that no text can end the block, open a comment
// or bring a quote of its own.
void append_json_text(std::string& out, std::string_view bytes, bool utf8, bool in_page = false) {
  out += '"';
  for (char byte : bytes) {
    auto b = static_cast<unsigned char>(byte);
    bool markup = b == '<' || b == '>' || b == '&' || b == '"' || b == '\'';
    if (b < 0x20 || b == 0x7F || (in_page && markup)) {
      out += "\\u00"sv;
      out += hex_digits[b >> 4];
      out += hex_digits[b & 0xF];
    } else if (b == '"' || b == '\\') {
      out += '\\';
      out += static_cast<char>(b);
    } else {
      // Bytes from 0x80 on go through the same reading as HTML text, so the JSON is UTF-8 whatever
      // the input.
      append_character(out, b, utf8);
    }
  }
  out += '"';
}

}  // namespace

void append_html(std::string& out, std::string_view bytes) { append_html_text(out, bytes, false); }
void append_json(std::string& out, std::string_view bytes) { append_json_text(out, bytes, false); }
void append_json_in_page(std::string& out, std::string_view bytes) {
  append_json_text(out, bytes, false, true);
}
void append_html_utf8(std::string& out, std::string_view text) {
  append_html_text(out, text, true);
}
void append_json_utf8(std::string& out, std::string_view text) {
  append_json_text(out, text, true);
}

std::string utf8_or_windows_1252(std::string_view text) {
  // A text that is not wholly UTF-8 is re-read byte by byte, so none of its valid sequences are
  // kept as they were.
  if (is_utf8(text)) return std::string(text);
  std::string out;
  for (char byte : text) append_character(out, static_cast<unsigned char>(byte), false);
  return out;
}

void append_hex(std::string& out, std::string_view bytes) {
  std::size_t at = out.size();
  // The string grows once, then the digits are stored by index.
  out.resize(at + 2 * bytes.size());
  for (char byte : bytes) {
    auto b = static_cast<unsigned char>(byte);
    out[at++] = hex_digits[b >> 4];
    out[at++] = hex_digits[b & 0xF];
  }
}

void append_number(std::string& out, long value) {
  char digits[24];
  out.append(digits, put_decimal(digits, value, 1));
}

void append_time(std::string& out, std::int32_t ms) {
  char digits[24];
  char* end = digits;
  // 61005 ms gives 1, then 01 padded to two digits, then 005: "1:01.005"; 5005 ms gives "5.005".
  if (ms >= 60000) {
    end = put_decimal(end, ms / 60000, 1);
    *end++ = ':';
    end = put_decimal(end, ms / 1000 % 60, 2);
  } else {
    end = put_decimal(end, ms / 1000, 1);
  }
  *end++ = '.';
  end = put_decimal(end, ms % 1000, 3);
  out.append(digits, end);
}

void append_lap_time(std::string& out, std::int32_t ms) {
  char digits[24];
  // Minutes are padded to two digits as well: 61005 ms is "01:01.005".
  char* end = put_decimal(digits, ms / 60000, 2);
  *end++ = ':';
  end = put_decimal(end, ms / 1000 % 60, 2);
  *end++ = '.';
  end = put_decimal(end, ms % 1000, 3);
  out.append(digits, end);
}

bool append_utc_time(std::string& out, std::int64_t seconds) {
  constexpr std::int64_t day = 86400;
  // 0000-01-01 and 10000-01-01 as seconds since 1970.
  if (seconds < -62167219200 || seconds >= 253402300800) return false;
  // Floor division, so a time before 1970 falls on the day before: -1 gives day -1 and in_day
  // 86399, 23:59:59 of 1969-12-31.
  std::int64_t days = (seconds >= 0 ? seconds : seconds - (day - 1)) / day;
  std::int64_t in_day = seconds - days * day;
  // "YYYY-MM-DDTHH:MM:SSZ", each field in its place.
  char text[] = "0000-00-00T00:00:00Z";
  auto put = [&text](int at, long value, int digits) {
    for (int i = at + digits - 1; i >= at; --i, value /= 10)
      text[i] = static_cast<char>('0' + value % 10);
  };
  // Laps come in runs of the same day: its date is worked out once.
  thread_local std::int64_t date_day = INT64_MIN;
  thread_local char date[10];
  // The start value INT64_MIN never matches, because the range check above bounds the day count.
  if (days != date_day) {
    // The civil date of a day count, in eras of 400 years from 0000-03-01.
    std::int64_t z = days + 719468;
    std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    std::int64_t of_era = z - era * 146097;
    // For day 0, z is 719468, era 4 and of_era 135080. That gives year_of_era 369, day_of_year
    // 306, mp 10, d 1 and m 1, so y is 369 + 1600 + 1: 1970-01-01.
    std::int64_t year_of_era = (of_era - of_era / 1460 + of_era / 36524 - of_era / 146096) / 365;
    std::int64_t day_of_year = of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    std::int64_t mp = (5 * day_of_year + 2) / 153;
    long d = static_cast<long>(day_of_year - (153 * mp + 2) / 5 + 1);
    // Months count from March, so mp 10 and 11 are January and February, which belong to the next
    // year: hence the + (m <= 2).
    long m = static_cast<long>(mp < 10 ? mp + 3 : mp - 9);
    long y = static_cast<long>(year_of_era + era * 400 + (m <= 2));
    put(0, y, 4);
    put(5, m, 2);
    put(8, d, 2);
    // Only "YYYY-MM-DD" is kept for the next call on the same day.
    std::memcpy(date, text, sizeof date);
    date_day = days;
  }
  std::memcpy(text, date, sizeof date);
  put(11, static_cast<long>(in_day / 3600), 2);
  put(14, static_cast<long>(in_day / 60 % 60), 2);
  put(17, static_cast<long>(in_day % 60), 2);
  // The terminating null of the literal is left out.
  char* end = text + sizeof text - 1;
  out.append(text, end);
  return true;
}

void PageText::begin(const BoardFolder& folder, std::string_view page) {
  text.clear();
  // Drops any file left open by an earlier page before this one starts.
  file_.discard();
  // failed_ is set afresh for each page, so an earlier page's failure does not carry over.
  failed_ = !file_.open(folder, page, reason_);
}

void PageText::spill() {
  // After a failure nothing more is written, but the buffer is still cleared so it does not keep
  // growing.
  if (!failed_) failed_ = !file_.write(text.data(), text.size(), reason_);
  text.clear();
}

bool PageText::finish(std::string& reason) {
  spill();
  if (!failed_) failed_ = !file_.put_in_place(reason_);
  if (!failed_) return true;
  // A failed page leaves no partial file behind; the kept reason is handed to the caller.
  file_.discard();
  reason = reason_;
  return false;
}

}  // namespace zeb
