/*
 * Checks the numeric and geometric helpers in Extensions against tables of inputs and expected
 * results. The angle and rotation tests fix the direction of turning and the zero direction, which
 * callers depend on. The screen test needs a live engine, because without a camera argument the
 * helper looks one up itself.
 */
#include "util/extensions_math.h"

#include "platform/core/world.h"
#include "platform/loop/engine.h"
#include "platform/render/camera.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::vec2;
using engine::vec3;

TEST(Extensions, RemapHoldsTheOutputRange) {
  struct Case {
    float iMin, iMax, oMin, oMax, value, expected;
  };
  // A quarter of the way through 0..10 lands a quarter of the way through 100..200, at 125. In the
  // reversed range 10..0 the value 2.5 is three quarters of the way, hence 0.75.
  const Case cases[] = {
      {0, 10, 100, 200, 15, 200},  // above the input range
      {0, 10, 100, 200, -3, 100},  // below it
      {0, 10, 100, 200, 2.5f, 125},
      {5, 5, 1, 2, 7, 1},          // an empty input range gives the low output
      {10, 0, 0, 1, 2.5f, 0.75f},  // a reversed input range
      {0, 1, 200, 100, 0.25f, 175},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(Extensions::Remap(c.iMin, c.iMax, c.oMin, c.oMax, c.value), c.expected)
        << c.iMin << ".." << c.iMax << " at " << c.value;
}

TEST(Extensions, CalculateAngleRunsFromMinusYRoundToMinusY) {
  struct Case {
    vec2 first, second;
    float expected;
  };
  // The angle belongs to the direction from the second point to the first: +X is 90, +Y 180, -X
  // 270, and -Y itself comes out as 360, not 0. For (5, 2) from (4, 3) the direction is (1, -1),
  // halfway between -Y and +X, so 45.
  const Case cases[] = {
      {{0, 1}, {0, 0}, 180},   {{1, 0}, {0, 0}, 90},   {{-1, 0}, {0, 0}, 270},
      {{0, -1}, {0, 0}, 360},  {{3, 3}, {3, 3}, 0},    {{1, 1}, {0, 0}, 135},
      {{5, 2}, {4, 3}, 45},    {{0, 0}, {0, 1e-6f}, 0},  // nearer than 1e-5 counts as the same point
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Extensions::CalculateAngle(c.first, c.second), c.expected, 1e-4f)
        << "(" << c.first.x << ", " << c.first.y << ") from (" << c.second.x << ", " << c.second.y << ")";
  // The one-point form takes the direction from the point to the origin.
  EXPECT_NEAR(Extensions::CalculateAngle(vec2(0, -1)), 180, 1e-4f);
}

TEST(Extensions, VectorDeviationTurnsCounterClockwise) {
  const vec2 quarter = Extensions::VectorDeviation(vec2(1, 0), 90);
  // The float cosine of 90 degrees is not exactly 0, so a tolerance is needed.
  EXPECT_NEAR(quarter.x, 0, 1e-7f);
  EXPECT_FLOAT_EQ(quarter.y, 1);
  const vec2 back = Extensions::VectorDeviation(vec2(2, 1), -180);
  EXPECT_NEAR(back.x, -2, 1e-6f);
  EXPECT_NEAR(back.y, -1, 1e-6f);
  // This form takes the cosine and sine directly: x = 2 * 0 - 1 * 1 = -1 and y = 2 * 1 + 1 * 0 =
  // 2.
  const vec2 given = Extensions::VectorDeviation(vec2(2, 1), 0.0f, 1.0f);  // cos 0, sin 1
  EXPECT_FLOAT_EQ(given.x, -1);
  EXPECT_FLOAT_EQ(given.y, 2);
}

TEST(Extensions, SmallNumberHelpers) {
  // Keeps x and z, the ground plane, and drops the height.
  EXPECT_EQ(Extensions::ToVector2(vec3(1, 2, 3)), vec2(1, 3));
  EXPECT_EQ(Extensions::GetNonNegative(-0.5f), 0.0f);
  EXPECT_EQ(Extensions::GetNonNegative(2.5f), 2.5f);
  EXPECT_EQ(Extensions::GetNonNegative(-3), 0);
  EXPECT_EQ(Extensions::GetNonNegative(7), 7);
}

TEST(Extensions, IsOutOfScreenCountsEdgesAsInside) {
  engine::Engine engine;
  engine::SceneObject& eye = engine.GetWorld().CreateObject("Eye");
  // The tag is what lets the call without a camera argument find this one.
  eye.SetTag("MainCamera");
  engine::Camera& camera = eye.AddComponent<engine::Camera>();
  const vec3 ahead{0, 0, 10};
  EXPECT_FALSE(Extensions::IsOutOfScreen(ahead));
  EXPECT_FALSE(Extensions::IsOutOfScreen(ahead, &camera));
  EXPECT_TRUE(Extensions::IsOutOfScreen(vec3(100, 0, 10)));
  EXPECT_TRUE(Extensions::IsOutOfScreen(vec3(0, -100, 10)));
  EXPECT_FALSE(Extensions::IsOutOfScreen(vec3(0, 0, -10)));  // behind the camera: depth is not tested

  // With its object inactive the camera is no longer found, and the call throws instead of giving
  // an answer.
  eye.SetActive(false);
  EXPECT_THROW(Extensions::IsOutOfScreen(ahead), engine::MissingReference);
}

}  // namespace
}  // namespace game
