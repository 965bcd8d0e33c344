#pragma once

#include <cmath>
#include <limits>

namespace game {

// Float to int toward zero, as every whole-number display and count of the game truncates.
// Values beyond the int range are held at its ends and NaN gives 0, where a plain cast would
// be undefined.
inline int TruncateToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

// The smallest whole number not below the value, held in range like TruncateToInt.
inline int CeilToInt(double value) { return TruncateToInt(std::ceil(value)); }

// The nearest whole number, an exact half going to the even neighbour (2.5 gives 2, 3.5 gives
// 4), held in range like TruncateToInt. Whatever the floating-point rounding mode.
inline int RoundHalfToEven(double value) {
  double rounded = std::round(value);
  if (std::abs(value - std::trunc(value)) == 0.5) rounded = 2 * std::round(value / 2);
  return TruncateToInt(rounded);
}

}  // namespace game
