/*
 * Checks that rounding a double to int sends halves to the even neighbour, saturates at the int
 * limits, turns NaN into 0 and ignores the floating-point rounding mode.
 */
#include "util/float_to_int.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <limits>

namespace game {
namespace {

TEST(RoundHalfToEven, HalvesGoToTheEvenNeighbourAndTheRestToTheNearest) {
  struct Case {
    double value;
    int rounded;
  } cases[] = {{2.5, 2},   {3.5, 4},   {0.5, 0},   {-0.5, 0},   {-1.5, -2}, {-2.5, -2}, {2.4999, 2},
               {2.5001, 3}, {-2.6, -3}, {7, 7},     {1e12, std::numeric_limits<int>::max()},
               {-1e12, std::numeric_limits<int>::min()}, {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const Case& c : cases) EXPECT_EQ(RoundHalfToEven(c.value), c.rounded) << c.value;
}

TEST(RoundHalfToEven, DoesNotFollowTheRoundingMode) {
  // The mode is restored before the expectations, so neither they nor later tests run under a
  // changed one. Following the mode would give 3 for both inputs.
  const int mode = std::fegetround();
  std::fesetround(FE_UPWARD);
  const int atUpward = RoundHalfToEven(2.5);
  std::fesetround(FE_DOWNWARD);
  const int atDownward = RoundHalfToEven(3.5);
  std::fesetround(mode);
  EXPECT_EQ(atUpward, 2);
  EXPECT_EQ(atDownward, 4);
}

}  // namespace
}  // namespace game
