#include "util/human_missile_tail.h"

#include "platform/core/world.h"
#include "platform/loop/clock.h"
#include "platform/loop/engine.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(HumanMissileTail, ScrollsItsOwnTrailMaterialWithScaledTime) {
  engine::Engine engine;
  engine::Material shared;
  engine::World& world = engine.GetWorld();
  auto make = [&](const char* name) -> engine::TrailRenderer& {
    engine::SceneObject& o = world.CreateObject(name);
    auto& trail = o.AddComponent<engine::TrailRenderer>();
    trail.sharedMaterial.Reset(&shared);
    auto& tail = o.AddComponent<humanMissileTail>();
    tail.tail.Reset(&trail);
    tail.scrollSpeed = 2;
    return trail;
  };
  engine::TrailRenderer& first = make("Missile");
  engine.Frame(0.25);
  engine::Time::SetTimeScale(0.5f);
  engine.Frame(0.25);  // scaled time from here on counts half
  engine::TrailRenderer& second = make("LaterMissile");
  engine.Frame(0.25);
  const float t = static_cast<float>(engine::Time::TimeSinceStart());
  EXPECT_NE(t, 0.75f);
  // Both scroll by the time since the game started, each in a copy of the shared material.
  EXPECT_FLOAT_EQ(first.sharedMaterial->MainTextureOffset().x, t * 2);
  EXPECT_FLOAT_EQ(second.sharedMaterial->MainTextureOffset().x, t * 2);
  EXPECT_EQ(first.sharedMaterial->MainTextureOffset().y, 0.0f);
  EXPECT_TRUE(first.HasOwnMaterial());
  EXPECT_EQ(shared.MainTextureOffset(), engine::vec2(0, 0));
}

}  // namespace
}  // namespace game
