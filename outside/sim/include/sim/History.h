#pragma once
// History records: one trading day of a symbol and bars by period.
#include <cstdint>

namespace sim {

// A symbol's trading day. Prices are the symbol's scaled int32.
struct DayRecord {
  int date = 0;
  int32_t reference = 0;     // previous close less the day's dividend, on the grid
  int32_t limitUp = 0, limitDown = 0;  // 0 = no limit
  int32_t open = 0, high = 0, low = 0, close = 0;
  int64_t volume = 0;        // lots
  int trades = 0;
  int32_t dividend = 0;      // cash dividend going ex on this date (scaled), 0 = none
  double adjust = 1.0;       // ratio reference / previous close on an ex-date
};

enum class BarPeriod { Minute, Daily, Weekly, Monthly };

struct Bar {
  int date = 0;              // the last trading date of the bar
  int time = 0;              // hhmmss the bar ends (minute bars), 0 otherwise
  int32_t open = 0, high = 0, low = 0, close = 0;  // adjusted bars: rounded to the symbol's scale
  int64_t volume = 0;
};

}  // namespace sim
