#pragma once
// Internal to core/ui/text: seconds to whole units, truncated towards zero. Dates far outside any
// real range saturate instead of overflowing the integer.
#include <cmath>
#include <cstdint>
#include <limits>

namespace text_detail {

inline int64_t wholeUnits(double seconds, double unit) {
  const double units = std::trunc(seconds / unit);
  if (std::isnan(units)) return 0;
  if (units >= 9.2e18) return std::numeric_limits<int64_t>::max();
  if (units <= -9.2e18) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(units);
}

}  // namespace text_detail
