/*
 * Turns a lap record's running split times into per-sector times, and fails the whole lap,
 * returning before count is set, when a split is unreadable or not later than the one before.
 */
#include "board/sectors.h"

namespace zeb {

std::int32_t split_ms(const std::uint8_t bytes[4]) {
  if (bytes[1] > 59 || bytes[2] > 99 || bytes[3] > 9) return -1;
  return time_ms(bytes);
}

Sectors sectors_of(const LapRecord& entry) {
  Sectors s;
  int n = entry.split_count;
  if (n < 1 || n > 4) return s;
  s.split_count = n - 1;
  for (int k = 0; k + 1 < n; ++k) s.splits[k] = time_ms(entry.splits[k]);
  std::int32_t before = 0;
  for (int k = 0; k < n; ++k) {
    std::int32_t at = split_ms(entry.splits[k]);
    if (at <= before) return s;  // unreadable (-1), or not later than the one before
    // Splits are running times: 30000 then 65000 give sectors of 30000 and 35000.
    s.ms[k] = at - before;
    before = at;
  }
  s.count = n;
  return s;
}

}  // namespace zeb
