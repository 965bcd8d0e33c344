/*
 * Checks that a curve runs as a Hermite cubic between its keys and holds the end values outside
 * them, and that keys are kept sorted by time whether added in code or read from JSON.
 */
#include "platform/anim/animation_curve.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(AnimationCurve, ValuesAtBetweenAndOutsideKeys) {
  AnimationCurve flat;
  // A curve without keys evaluates to 0, and one with a single key to that key's value at any
  // time.
  EXPECT_EQ(flat.Evaluate(3), 0);
  flat.AddKey({1, 4, 0, 0});
  EXPECT_EQ(flat.Evaluate(-10), 4);
  EXPECT_EQ(flat.Evaluate(10), 4);

  // A hump: 0 at 0, 1 at 0.5 with a flat top, 0 at 1; tangents 2 at the feet.
  AnimationCurve hump;
  hump.AddKey({1, 0, -2, -2});
  hump.AddKey({0, 0, 2, 2});  // out of order on purpose
  hump.AddKey({0.5f, 1, 0, 0});
  const struct {
    float t, value;
  } cases[] = {
      {0, 0}, {0.5f, 1}, {1, 0},              // at keys
      {-1, 0}, {2, 0},                        // held outside
      {0.25f, 0.625f}, {0.75f, 0.625f},       // Hermite midpoints: 0.5*v0 + 0.125*dt*m0 + 0.5*v1 - 0.125*dt*m1
  };
  // At 0.25, halfway between the first two keys with dt 0.5: 0.125 * 0.5 * 2 + 0.5 * 1 = 0.625.
  for (const auto& c : cases) EXPECT_NEAR(hump.Evaluate(c.t), c.value, 1e-6f) << "t " << c.t;

  const AnimationCurve line = AnimationCurve::Linear(0, 10, 2, 20);
  EXPECT_NEAR(line.Evaluate(0.5f), 12.5f, 1e-5f);
  EXPECT_NEAR(line.Evaluate(1.5f), 17.5f, 1e-5f);
}

TEST(AnimationCurve, ReadsFromAFieldAndKeepsKeysInOrder) {
  AnimationCurve curve;
  ReadContext ctx;
  FieldTypeOf<AnimationCurve>().read(
      &curve, Json::parse(R"({"keys": [{"time": 1, "value": 3}, {"time": 0, "value": 1, "outTangent": 0}]})"), ctx);
  ASSERT_TRUE(ctx.Faults().empty());
  ASSERT_EQ(curve.keys.size(), 2u);
  EXPECT_EQ(curve.keys[0].time, 0);
  // With both tangents at 0 the midpoint is the mean of 1 and 3.
  EXPECT_NEAR(curve.Evaluate(0.5f), 2, 1e-6f);

  ReadContext bad;
  FieldTypeOf<AnimationCurve>().read(&curve, Json::parse(R"({"keys": [{"time": "soon"}], "wrap": 1})"), bad);
  // Reading goes on after a bad value, so both faults are reported, each with its place.
  ASSERT_EQ(bad.Faults().size(), 2u);
  EXPECT_NE(bad.Faults()[0].find("keys[0].time"), std::string::npos) << bad.Faults()[0];
  EXPECT_NE(bad.Faults()[1].find("unknown field 'wrap'"), std::string::npos) << bad.Faults()[1];
}

}  // namespace
}  // namespace engine
