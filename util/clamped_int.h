#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

// a + b held within the int range. Balances come from the save record, which may hold any int,
// so adding a reward or taking a price must not wrap a balance round to the other sign.
inline int AddClamped(int a, std::int64_t b) {
  constexpr std::int64_t lo = std::numeric_limits<int>::min();
  constexpr std::int64_t hi = std::numeric_limits<int>::max();
  // b itself may be any 64-bit value: clamp it first so the sum cannot overflow either.
  return static_cast<int>(std::clamp(static_cast<std::int64_t>(a) + std::clamp(b, lo - hi, hi - lo), lo, hi));
}

}  // namespace game
