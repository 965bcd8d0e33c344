/*
 * Checks that a follower keeps its starting world offset from a target, leaves its parent when
 * activated, ignores the target's rotation and stays put once the target is destroyed.
 */
#include "util/simple_follow_target.h"

#include "platform/core/world.h"
#include "platform/loop/engine.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace game {
namespace {

using engine::vec3;

TEST(SimpleFollowTarget, KeepsItsWorldOffsetWithoutTurningOrFollowingItsOldParent) {
  engine::Engine engine;
  engine::World& world = engine.GetWorld();
  engine::SceneObject& unit = world.CreateObject("Unit");
  unit.GetTransform().SetPosition({2, 0, 1});
  engine::SceneObject& bar = world.CreateObject("HealthBar");
  // Inactive while it is set up, so that the target is in place when activation records the offset
  // and detaches the bar.
  bar.SetActive(false);
  bar.GetTransform().SetParent(&unit.GetTransform(), false);
  bar.GetTransform().SetLocalPosition({0, 2, 0});
  auto& follow = bar.AddComponent<SimpleFollowTarget>();
  follow.target.Reset(&unit.GetTransform());
  bar.SetActive(true);
  EXPECT_EQ(follow.offset, vec3(0, 2, 0));
  EXPECT_EQ(bar.GetTransform().Parent(), nullptr);
  EXPECT_EQ(bar.GetTransform().Position(), vec3(2, 2, 1));

  unit.GetTransform().SetPosition({-3, 1, 5});
  // As a child, the bar would swing with this turn to (-5, 1, 5). Following by offset gives (-3,
  // 1, 5) + (0, 2, 0) = (-3, 3, 5).
  unit.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), vec3(0, 0, 1)));
  const engine::quat barTurn = bar.GetTransform().Rotation();
  engine.Frame();
  EXPECT_EQ(bar.GetTransform().Position(), vec3(-3, 3, 5));
  EXPECT_EQ(bar.GetTransform().Rotation(), barTurn);

  // A target that is gone leaves the follower where it stood.
  world.Destroy(unit);
  // The unit goes at the end of the first frame, so the second runs without a target.
  engine.RunFrames(2);
  EXPECT_EQ(bar.GetTransform().Position(), vec3(-3, 3, 5));
}

}  // namespace
}  // namespace game
