/*
 * Pins down the rotation conventions that the engine's math helpers share: axis directions, Euler
 * order and angles in degrees. Expected angles are compared around the circle, and quaternions by
 * the absolute value of their dot product, since q and -q are the same rotation. The tests go from
 * building rotations to reading them back, interpolating between them and stepping towards a
 * target.
 */
#include "platform/core/math.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Gives the shorter way round the circle: 359.99 and 0 differ by 0.01, not by 359.99. Without
// this, a tiny negative angle read back as nearly 360 would fail.
float AngleDiff(float a, float b) {
  float d = std::fmod(std::abs(a - b), 360.0f);
  return std::min(d, 360.0f - d);
}

void ExpectEuler(vec3 actual, vec3 expected) {
  EXPECT_LT(AngleDiff(actual.x, expected.x), 0.05f) << "x " << actual.x;
  EXPECT_LT(AngleDiff(actual.y, expected.y), 0.05f) << "y " << actual.y;
  EXPECT_LT(AngleDiff(actual.z, expected.z), 0.05f) << "z " << actual.z;
}

struct LookCase {
  vec3 direction;
  vec3 euler;
};

// Pitch is positive downwards, so (0, -1, 1) gives 45 and (0, 1, 1) gives 315, which is -45 read
// back in [0, 360). A zero direction gives no rotation.
TEST(MathConventions, LookRotationTable) {
  const LookCase cases[] = {
      {{0, 0, 1}, {0, 0, 0}},   {{1, 0, 0}, {0, 90, 0}},   {{0, 0, -1}, {0, 180, 0}},
      {{-1, 0, 0}, {0, 270, 0}}, {{1, 0, 1}, {0, 45, 0}},   {{0, -1, 1}, {45, 0, 0}},
      {{0, 1, 1}, {315, 0, 0}}, {{0, 0, 0}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "direction " << c.direction.x << "," << c.direction.y << ","
                                    << c.direction.z);
    const quat q = LookRotation(c.direction);
    ExpectEuler(QuatToEuler(q), c.euler);
    // The zero direction has no unit vector to compare with, so it is checked by its angles only.
    if (glm::length(c.direction) > 0) {
      const vec3 f = q * kForward;
      EXPECT_NEAR(glm::dot(f, glm::normalize(c.direction)), 1.0f, 1e-5f);
    }
  }
}

TEST(MathConventions, EulerOrderAndAxes) {
  // Positive yaw turns +Z toward +X; positive pitch tips +Z down; roll turns +X toward +Y.
  EXPECT_NEAR((EulerToQuat({0, 90, 0}) * kForward).x, 1.0f, 1e-5f);
  EXPECT_NEAR((EulerToQuat({90, 0, 0}) * kForward).y, -1.0f, 1e-5f);
  EXPECT_NEAR((EulerToQuat({0, 0, 90}) * kRight).y, 1.0f, 1e-5f);
  // z first, then x, then y: a rolled and pitched object then yawed.
  const quat combined = EulerToQuat({30, 60, 10});
  // In a quaternion product the rightmost factor acts first, so this reads roll, pitch, yaw from
  // right to left.
  const quat composed = AngleAxis(60, kUp) * AngleAxis(30, kRight) * AngleAxis(10, kForward);
  EXPECT_NEAR(std::abs(QuatDot(combined, composed)), 1.0f, 1e-6f);
  // Round trips, with every angle read back in [0, 360).
  const vec3 samples[] = {{10, 20, 30}, {350, 200, 5}, {80, 300, 270}, {0, 359.5f, 0}, {270, 45, 0}};
  for (vec3 e : samples) {
    const vec3 back = QuatToEuler(EulerToQuat(e));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
    // Compares rotations and not angles, because different angles can mean the same rotation. At a
    // pitch of 270 the forward axis is vertical, and yaw and roll turn about the same line.
    EXPECT_NEAR(std::abs(QuatDot(EulerToQuat(back), EulerToQuat(e))), 1.0f, 1e-5f);
  }
}

TEST(MathConventions, AngleAndSlerp) {
  const quat a = EulerToQuat({0, 0, 0});
  const quat b = EulerToQuat({0, 90, 0});
  EXPECT_NEAR(QuatAngle(a, b), 90.0f, 1e-3f);
  EXPECT_NEAR(QuatAngle(b, -b), 0.0f, 1e-3f);  // the same rotation
  EXPECT_NEAR(QuatToEuler(Slerp(a, b, 0.5f)).y, 45.0f, 1e-3f);
  // Slerp clamps its factor to 1 and stops at b, while the unclamped form carries on: 1.5 times 90
  // is 135.
  EXPECT_NEAR(QuatToEuler(Slerp(a, b, 2.0f)).y, 90.0f, 1e-3f);
  EXPECT_NEAR(QuatToEuler(SlerpUnclamped(a, b, 1.5f)).y, 135.0f, 1e-2f);
}

TEST(MathConventions, RotateTowardsStepsAtMostItsDegreesAlongTheShorterArc) {
  struct Case {
    const char* name;
    vec3 from, to;
    float maxDegrees;
    vec3 expected;
  };
  const Case cases[] = {
      {"a step of the way", {0, 0, 0}, {0, 90, 0}, 30, {0, 30, 0}},
      {"never past the target", {0, 0, 0}, {0, 90, 0}, 120, {0, 90, 0}},
      {"across 0 degrees, not the long way round", {0, 10, 0}, {0, 350, 0}, 5, {0, 5, 0}},
      {"pitch as well as yaw", {0, 0, 0}, {60, 0, 0}, 45, {45, 0, 0}},
      {"no step", {0, 20, 0}, {0, 90, 0}, 0, {0, 20, 0}},
      {"a negative step stands still", {0, 20, 0}, {0, 90, 0}, -10, {0, 20, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const quat from = EulerToQuat(c.from), to = EulerToQuat(c.to);
    const quat out = RotateTowards(from, to, c.maxDegrees);
    ExpectEuler(QuatToEuler(out), c.expected);
    // The angle covered is the step, but at least 0 and at most the whole way: 30 of 90 covers 30,
    // 120 covers 90 and -10 covers 0.
    EXPECT_NEAR(QuatAngle(from, out), std::min(std::max(c.maxDegrees, 0.0f), QuatAngle(from, to)), 1e-2f);
  }
  // The same rotation with the opposite sign is already there.
  const quat q = EulerToQuat({10, 40, 0});
  EXPECT_NEAR(QuatAngle(RotateTowards(q, -q, 1), q), 0, 1e-3f);
}

}  // namespace
}  // namespace engine
