/*
 * Runs number-to-text helpers over tables of inputs and expected texts: whole numbers, shortest
 * decimals, short times and short money amounts. The tables share one row type. Their rows sit
 * where a result changes, such as halves, unit limits, negative values and the ends of the int
 * range.
 */
#include "util/extensions_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace game {
namespace {

struct TextCase {
  float value;
  std::string expected;
};

TEST(Extensions, WholeNumberTextsTruncateTowardZero) {
  const TextCase ints[] = {{-3.7f, "-3"}, {3.99f, "3"}, {0.4f, "0"}, {-0.4f, "0"}, {1e10f, "2147483647"},
                           {std::nanf(""), "0"}};
  for (const TextCase& c : ints) EXPECT_EQ(Extensions::ToIntString(c.value), c.expected) << c.value;
  // Expected is the magnitude, at least 1: -7.9 gives 7 and 0.4 gives 1. -1e10 gives 2147483648,
  // the magnitude of the smallest int.
  const TextCase uints[] = {{0.4f, "1"}, {0, "1"}, {1, "1"}, {-7.9f, "7"}, {12.5f, "12"}, {-1e10f, "2147483648"}};
  for (const TextCase& c : uints) EXPECT_EQ(Extensions::ToUIntString(c.value), c.expected) << c.value;
}

TEST(Extensions, DotTextIsTheShortestThatReadsBack) {
  const TextCase cases[] = {{1.5f, "1.5"}, {0.1f, "0.1"}, {-2, "-2"}, {1234.5f, "1234.5"}, {1e20f, "1e+20"}};
  for (const TextCase& c : cases) {
    EXPECT_EQ(Extensions::ToDotString(c.value), c.expected);
    EXPECT_EQ(std::stof(Extensions::ToDotString(c.value)), c.value);
  }
}

TEST(Extensions, ShortTimeShowsTheLargestUnitOfTheSecondsPlusOne) {
  // The fraction is dropped before the 1 is added: 3598.9 becomes 3599, still 59 minutes, while
  // 3599.8 becomes 3600, one hour. -100 becomes -99, which leaves -39 after whole minutes.
  const TextCase cases[] = {
      {0.5f, "01s"},    {0.2f, "01s"},     {10.0f, "11s"},  {10.4f, "11s"},    {58.99f, "59s"},
      {59.0f, "01m "},  {125.3f, "02m "},  {3598.9f, "59m "}, {3599.8f, "01h "}, {90000, "25h "},
      {-5, "-04s"},     {-0.5f, "01s"},    {-1, "00s"},     {-100, "-39s"},   {36000, "10h "},
  };
  for (const TextCase& c : cases) EXPECT_EQ(Extensions::ToShortTimeString(c.value), c.expected) << c.value;
  // At the end of the int range the +1 does not overflow.
  EXPECT_EQ(Extensions::ToShortTimeString(3e9f), "596523h ");
}

TEST(Extensions, ShortMoneyPicksTheSuffixBeforeRounding) {
  // 999999 is 999.999K and rounds to 1000K, not 1M. Halves go away from zero, and a value rounded
  // to zero loses its minus sign.
  const TextCase cases[] = {
      {999, "999"},        {1234, "1.2K"},     {1500000, "1.5M"},    {-2500, "-2.5K"},   {999999, "1000K"},
      {2e9f, "2B"},        {1000, "1K"},       {1250, "1.3K"},       {-1250, "-1.3K"},   {1150, "1.2K"},
      {1049, "1K"},        {999.96f, "1000"},  {12.34f, "12.3"},     {-7, "-7"},         {5e12f, "5000B"},
      {0, "0"},            {0.5f, "0.5"},      {-0.04f, "0"},        {0.96f, "1"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(Extensions::ToShortMoneyString(c.value), c.expected) << c.value;
  EXPECT_EQ(Extensions::ToShortMoneyString(1234), "1.2K");
  EXPECT_EQ(Extensions::ToShortMoneyString(std::numeric_limits<int>::min()), "-2.1B");
}

}  // namespace
}  // namespace game
