/*
 * Checks how many quarter-second frames an object with DestroyByTime survives for a given
 * lifetime, and that its child goes with it.
 */
#include "util/destroy_by_time.h"

#include "platform/core/world.h"
#include "platform/loop/engine.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(DestroyByTime, DestroysItsObjectWhenTheLifetimeRunsOut) {
  struct Case {
    float lifetime;
    int framesAlive;  // frames of 0.25 s after which the object still exists
  } cases[] = {{0, 0}, {-1, 0}, {0.25f, 0}, {0.6f, 2}, {1, 3}};
  // Reaching the lifetime is enough: 0.6 s outlasts 0.25 and 0.5 and ends at 0.75, while 1 s ends
  // with the fourth frame, at exactly 1.
  for (const Case& c : cases) {
    engine::Engine engine;
    engine::SceneObject& flash = engine.GetWorld().CreateObject("Flash");
    engine::SceneObject& spark = engine.GetWorld().CreateObject("Spark");
    spark.GetTransform().SetParent(&flash.GetTransform(), false);
    flash.AddComponent<DestroyByTime>().lifetime = c.lifetime;
    engine::Ref<engine::SceneObject> alive(flash), child(spark);
    for (int i = 0; i < c.framesAlive; ++i) engine.Frame(0.25);
    EXPECT_TRUE(alive) << c.lifetime;
    engine.Frame(0.25);
    EXPECT_FALSE(alive) << c.lifetime;
    EXPECT_FALSE(child) << c.lifetime;
  }
}

}  // namespace
}  // namespace game
