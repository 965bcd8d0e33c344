/*
 * Checks that AddClamped, which adds a 64-bit amount to an int, stops at the int limits.
 */
#include "util/clamped_int.h"

#include <gtest/gtest.h>

#include <limits>

namespace game {
namespace {

TEST(AddClamped, HoldsBalancesWithinTheIntRangeInsteadOfWrapping) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr std::int64_t kHuge = std::numeric_limits<std::int64_t>::max();
  struct Case {
    int a;
    std::int64_t b;
    int sum;
  };
  // Minus kMin is 2147483648, one more than kMax, so adding it to 0 clamps. The kHuge rows have
  // operands of opposite sign, so their exact sums still fit in 64 bits.
  for (const Case& c : {Case{100, 20, 120}, Case{10, -20, -10}, Case{kMax, 20, kMax}, Case{kMax - 5, 20, kMax},
                        Case{kMin, -20, kMin}, Case{kMin, 20, kMin + 20}, Case{0, -static_cast<std::int64_t>(kMin), kMax},
                        Case{kMin, kHuge, kMax}, Case{kMax, -kHuge, kMin}})
    EXPECT_EQ(AddClamped(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

}  // namespace
}  // namespace game
