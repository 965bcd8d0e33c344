#include "platform/loop/engine.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

void ExpectNear(vec3 a, vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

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
  ExpectNear(child.Position(), parent.TransformPoint({10, 0, 4}));
  ExpectNear(child.Forward(), {1, 0, 0});  // turned with the parent
}

TEST_F(Transforms, PointsAndDirectionsRoundTrip) {
  child.SetParent(&parent);
  const vec3 p{3, -1, 7};
  ExpectNear(parent.InverseTransformPoint(parent.TransformPoint(p)), p);
  ExpectNear(parent.TransformDirection({0, 0, 1}), {1, 0, 0});
  ExpectNear(parent.InverseTransformDirection({1, 0, 0}), {0, 0, 1});
}

TEST_F(Transforms, CyclesAreRefusedAndPathsRead) {
  child.SetParent(&parent);
  parent.SetParent(&child);
  EXPECT_EQ(parent.Parent(), nullptr);
  EXPECT_EQ(child.Owner().Path(), "parent/child");
  EXPECT_EQ(parent.Find("child"), &child);
}

}  // namespace
}  // namespace engine
