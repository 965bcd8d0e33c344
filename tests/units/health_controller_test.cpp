/*
 * Drives a health component through damage, healing, death and invulnerability inside a real
 * engine, without any unit around it. Calls return the amount that took effect, while listeners
 * and the static set of controllers show what the rest of the game would see. Timed behaviour is
 * checked by running whole frames, 60 to a second.
 */
#include "platform/loop/engine.h"
#include "platform/core/world.h"
#include "units/health_controller.h"

#include <gtest/gtest.h>

namespace game {
namespace {

class HealthControllerTest : public ::testing::Test {
 protected:
  // Sets the maximum before the first frame runs, because health is filled from it then; Make(4)
  // hands back a controller with 4 health.
  HealthController& Make(float maxHealth) {
    engine::SceneObject& o = world.CreateObject("Tower");
    HealthController& hc = o.AddComponent<HealthController>();
    hc.MaxHealth = maxHealth;
    engine.Frame();
    return hc;
  }
  size_t Bloods() const { return world.FindObjectsOfType<engine::Transform>().size(); }
  engine::Engine engine;
  engine::World& world = engine.GetWorld();
};

TEST_F(HealthControllerTest, DamageIsCappedAtTheHealthLeftAndKillsOnceWithOneBloodEffect) {
  engine::SceneObject& blood = world.CreateTemplate("Blood");
  HealthController& hc = Make(4);
  hc.bloodPrefab.Reset(&blood);
  std::vector<float> damages;
  int deaths = 0;
  hc.OnDamage.AddListener([&](float d) { damages.push_back(d); });
  hc.OnDeath.AddListener([&] { ++deaths; });
  EXPECT_TRUE(HealthController::Controllers.count(&hc));
  // Of the 10 asked for only the 4 left are returned, yet the OnDamage listener receives the full
  // 10, as the check on damages shows.
  EXPECT_EQ(hc.TakeDamage(10), 4);
  EXPECT_EQ(hc.Health, 0);
  EXPECT_FALSE(hc.Alive);
  EXPECT_EQ(hc.TakeDamage(10), 0);
  EXPECT_EQ(hc.TakeHealing(5), 0) << "no healing of the dead";
  EXPECT_EQ(damages, std::vector<float>{10});
  EXPECT_EQ(deaths, 1);
  engine::SceneObject* made = world.Find("Blood(Clone)");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetTransform().LocalScale(), engine::vec3(3, 3, 3));
  engine::Ref<engine::SceneObject> alive(made);
  // Five seconds are 300 frames; two more leave room for the removal itself.
  engine.RunFrames(60 * 5 + 2);
  EXPECT_FALSE(alive) << "blood goes after 5 seconds";
  world.Destroy(hc.Owner());
  engine.Frame();
  EXPECT_FALSE(HealthController::Controllers.count(&hc));
}

TEST_F(HealthControllerTest, HealingStopsAtTheMaximumAndNegativeDamageHealsWithoutCapOrBlood) {
  engine::SceneObject& blood = world.CreateTemplate("Blood");
  HealthController& hc = Make(10);
  hc.bloodPrefab.Reset(&blood);
  EXPECT_EQ(hc.TakeDamage(6), 6);
  // Health stands at 4, so only 6 of the 10 healed fit under the maximum.
  EXPECT_EQ(hc.TakeHealing(10), 6);
  EXPECT_EQ(hc.Health, 10);
  EXPECT_EQ(hc.TakeDamage(-5), -5);
  // Negative damage skips the cap that TakeHealing keeps: 10 + 5 = 15, which is 1.5 of the
  // maximum.
  EXPECT_EQ(hc.Health, 15);
  EXPECT_FLOAT_EQ(hc.percentHealth(), 1.5f);
  EXPECT_EQ(world.FindObjectsOfType<HealthController>().size(), 1u);
  EXPECT_NE(world.Find("Blood(Clone)"), nullptr) << "from the first, positive hit";
  world.DestroyNow(*world.Find("Blood(Clone)"));
  hc.TakeDamage(-1);
  EXPECT_EQ(world.Find("Blood(Clone)"), nullptr);
}

TEST_F(HealthControllerTest, InvulnerabilityCountsDownAndBlocksDamage) {
  HealthController& hc = Make(10);
  hc.invincTime = 0.5f;
  EXPECT_EQ(hc.TakeDamage(3), 0);
  // Half a second is 30 frames; the 31st makes sure the countdown has run out.
  engine.RunFrames(31);
  EXPECT_EQ(hc.TakeDamage(3), 3);
  HealthController& empty = Make(0);
  // With a maximum of 0 the share is defined as 0 instead of dividing 0 by 0.
  EXPECT_EQ(empty.percentHealth(), 0);
}

}  // namespace
}  // namespace game
