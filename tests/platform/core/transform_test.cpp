/*
 * Checks how a transform's world pose and local pose relate under a parent that is moved, turned
 * and scaled. The fixture sets up such a parent and a separate child, and the tests attach the
 * child, convert points and directions, and orbit it. The expected values can be worked out by
 * hand from a quarter turn and a scale of 2.
 */
#include "platform/loop/engine.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

void ExpectNear(vec3 a, vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// The members depend on each other in order of declaration: the engine owns the world, which makes
// the two objects. The child starts without a parent, 4 units along +Z from the other object.
class Transforms : public ::testing::Test {
 protected:
  Engine engine;
  World& world = engine.GetWorld();
  Transform& parent = world.CreateObject("parent").GetTransform();
  Transform& child = world.CreateObject("child").GetTransform();
  void SetUp() override {
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    child.SetPosition({10, 0, 4});
  }
};

TEST_F(Transforms, SetParentKeepingTheWorldPose) {
  child.SetParent(&parent, true);
  ExpectNear(child.Position(), {10, 0, 4});
  // The world offset (0, 0, 4) is along the turned parent's -X, at half its scale.
  ExpectNear(child.LocalPosition(), {-2, 0, 0});
  ExpectNear(child.LocalScale(), {0.5f, 0.5f, 0.5f});
  ExpectNear(child.Forward(), {0, 0, 1});
}

TEST_F(Transforms, SetParentKeepingTheLocalPose) {
  child.SetParent(&parent, false);
  ExpectNear(child.LocalPosition(), {10, 0, 4});
  // By hand: scaled by 2 the point is (20, 0, 8), the quarter turn makes it (8, 0, -20), and the
  // parent's position brings it to (18, 0, -20).
  ExpectNear(child.Position(), parent.TransformPoint({10, 0, 4}));
  ExpectNear(child.Forward(), {1, 0, 0});  // turned with the parent
}

TEST_F(Transforms, PointsAndDirectionsRoundTrip) {
  child.SetParent(&parent);
  const vec3 p{3, -1, 7};
  ExpectNear(parent.InverseTransformPoint(parent.TransformPoint(p)), p);
  // Directions are turned but not scaled, so the result keeps length 1 although the parent's scale
  // is 2.
  ExpectNear(parent.TransformDirection({0, 0, 1}), {1, 0, 0});
  ExpectNear(parent.InverseTransformDirection({1, 0, 0}), {0, 0, 1});
}

TEST_F(Transforms, CyclesAreRefusedAndPathsRead) {
  child.SetParent(&parent);
  // The parent would become its own grandchild. The call is ignored without an exception and the
  // parent stays a root.
  parent.SetParent(&child);
  EXPECT_EQ(parent.Parent(), nullptr);
  EXPECT_EQ(child.Owner().Path(), "parent/child");
  EXPECT_EQ(parent.Find("child"), &child);
}

TEST_F(Transforms, RotateAroundOrbitsAWorldPointAndTurnsWithTheOrbit) {
  struct Case {
    const char* name;
    vec3 start, point, axis;
    float degrees;
    vec3 position, forward;
  };
  const Case cases[] = {
      // Positive yaw turns +Z toward +X.
      {"a quarter about the origin", {0, 0, 5}, {0, 0, 0}, {0, 1, 0}, 90, {5, 0, 0}, {1, 0, 0}},
      {"back the other way", {0, 0, 5}, {0, 0, 0}, {0, 1, 0}, -90, {-5, 0, 0}, {-1, 0, 0}},
      {"half about a point off the origin", {3, 0, 2}, {1, 0, 2}, {0, 1, 0}, 180, {-1, 0, 2}, {0, 0, -1}},
      // Positive pitch tips the forward axis down; the axis need not be of unit length.
      {"about a long right axis", {0, 0, 5}, {0, 0, 0}, {4, 0, 0}, 90, {0, -5, 0}, {0, -1, 0}},
      {"a whole turn", {2, 1, 3}, {-1, 0, 0}, {1, 1, 0}, 360, {2, 1, 3}, {0, 0, 1}},
      {"no axis", {2, 1, 3}, {0, 0, 0}, {0, 0, 0}, 90, {2, 1, 3}, {0, 0, 1}},
  };
  // In the half turn about (1, 0, 2), the start's offset (2, 0, 0) becomes (-2, 0, 0), which lands
  // on (-1, 0, 2). An axis of zero length leaves the pose as it was.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform& t = world.CreateObject(c.name).GetTransform();
    t.SetPosition(c.start);
    t.RotateAround(c.point, c.axis, c.degrees);
    ExpectNear(t.Position(), c.position);
    ExpectNear(t.Forward(), c.forward);
  }
  // Point and axis are in world space, whatever the parent's pose.
  child.SetParent(&parent);
  child.RotateAround({10, 0, 0}, {0, 1, 0}, 90);
  ExpectNear(child.Position(), {14, 0, 0});
  ExpectNear(child.Forward(), {1, 0, 0});
  // The world offset (4, 0, 0) lies along the turned parent's +Z, and its scale of 2 halves it.
  ExpectNear(child.LocalPosition(), {0, 0, 2});
}

}  // namespace
}  // namespace engine
