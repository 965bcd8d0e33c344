/*
 * These tests pin down the shared random generator: the same seed repeats the same sequence,
 * integer ranges leave out their maximum, and float ranges stay within both ends. Each test seeds
 * first, as the generator's state carries over from one call to the next.
 */
#include "platform/app/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace engine {
namespace {

// Mixes the three kinds of draw, so the comparison also covers how they advance the one sequence
// together. Integer arguments pick the integer Range, float ones the float Range.
std::vector<float> Draws() {
  std::vector<float> out;
  for (int i = 0; i < 300; ++i) {
    out.push_back(static_cast<float>(Random::Range(-50, 50)));
    out.push_back(Random::Range(-1.5f, 2.5f));
    out.push_back(Random::Value());
  }
  return out;
}

TEST(Random, SameSeedSameSequence) {
  Random::Seed(1234);
  const auto first = Draws();
  Random::Seed(1234);
  EXPECT_EQ(Draws(), first);
  Random::Seed(1235);
  EXPECT_NE(Draws(), first);
}

TEST(Random, IntegerRangeExcludesItsMaximum) {
  Random::Seed(1);
  struct Case {
    int min, max;
  };
  // With 2000 draws each value should turn up: {-2, 2} must give the four values -2 to 1, and {7,
  // 8} only 7.
  for (const Case c : {Case{0, 3}, Case{-2, 2}, Case{7, 8}}) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = Random::Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      seen.insert(v);
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(c.max - c.min)) << c.min << ".." << c.max;
  }
  // An empty or reversed range gives its minimum.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
  for (int i = 0; i < 100; ++i) {
    // The span here is 4294967295, too large for an int, so a width computed as max - min in int
    // would overflow.
    const int wide = Random::Range(INT_MIN, INT_MAX);
    EXPECT_LT(wide, INT_MAX);
  }
}

TEST(Random, FloatRangeStaysInsideBothEnds) {
  Random::Seed(2);
  // Both start on the wrong side, so the first draw replaces them.
  float low = 10, high = -10;
  for (int i = 0; i < 5000; ++i) {
    const float v = Random::Range(-1.0f, 1.0f);
    ASSERT_GE(v, -1.0f);
    ASSERT_LE(v, 1.0f);
    low = std::min(low, v);
    high = std::max(high, v);
    const float unit = Random::Value();
    ASSERT_GE(unit, 0.0f);
    ASSERT_LE(unit, 1.0f);
  }
  EXPECT_LT(low, -0.99f);
  EXPECT_GT(high, 0.99f);
  EXPECT_EQ(Random::Range(3.5f, 3.5f), 3.5f);
}

}  // namespace
}  // namespace engine
