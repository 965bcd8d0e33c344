#include "modes/golem/movement.h"
#include "modes/golem/rotator.h"
#include "platform/core/world.h"
#include "platform/loop/engine.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::vec3;

void ExpectNear(vec3 actual, vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

class Motion : public ::testing::Test {
 protected:
  engine::Engine engine;
  engine::World& world = engine.GetWorld();
};

TEST_F(Motion, AMoverCarriesItsObjectAtItsVelocityOnlyWhileEnabled) {
  engine::SceneObject& o = world.CreateObject("Golem");
  o.GetTransform().SetPosition({1, 0, 0});
  auto& mover = o.AddComponent<Movement>();
  mover.movementVector = {0, 0, 3};
  engine.RunFrames(60);
  ExpectNear(o.GetTransform().Position(), {1, 0, 3});
  mover.SetEnabled(false);
  engine.RunFrames(30);
  ExpectNear(o.GetTransform().Position(), {1, 0, 3});
}

TEST_F(Motion, ARotatorOrbitsThePivotAboutItsWorldAxisTurningAsItGoes) {
  engine::SceneObject& pivot = world.CreateObject("Pivot");
  pivot.GetTransform().SetPosition({2, 0, 0});
  engine::SceneObject& o = world.CreateObject("Body");
  auto& rotator = o.AddComponent<Rotator>();
  rotator.rotationPoint.Reset(&pivot.GetTransform());
  rotator.axis = {0, 1, 0};
  rotator.speed = 90;
  engine.RunFrames(60);
  // A quarter turn clockwise seen from above: what lay at -x of the pivot now lies at +z.
  ExpectNear(o.GetTransform().Position(), {2, 0, 2});
  ExpectNear(o.GetTransform().Forward(), {1, 0, 0});
  rotator.axis = {0, 0, 0};
  engine.RunFrames(10);
  ExpectNear(o.GetTransform().Position(), {2, 0, 2});
}

// The rotator turns after the frame's updates, about the pivot where they left it.
TEST_F(Motion, ARotatorTurnsAboutWhereThisFramesMoversPutThePivot) {
  engine::SceneObject& o = world.CreateObject("Body");
  engine::SceneObject& pivot = world.CreateObject("Pivot");  // moved after the body's hooks
  pivot.GetTransform().SetPosition({2, 0, 0});
  pivot.AddComponent<Movement>().movementVector = {0, 0, 60};  // a unit a frame
  auto& rotator = o.AddComponent<Rotator>();
  rotator.rotationPoint.Reset(&pivot.GetTransform());
  rotator.speed = 90 * 60;  // a quarter turn a frame
  engine.RunFrames(1);
  // About (2, 0, 1), not about (2, 0, 0) where the pivot stood before this frame's update.
  ExpectNear(o.GetTransform().Position(), {1, 0, 3});
}

}  // namespace
}  // namespace game
