/*
 * Kills a unit and looks for the particle effect its death should leave behind. The fixture builds
 * an effect template that removes itself after half a second and a spawner parented to the victim.
 * Tests count live effects in the world, so an earlier one must be gone before the next death is
 * judged.
 */
#include "units/spawn_on_death.h"

#include "platform/render/particle_effect.h"
#include "tests/units/unit_world.h"
#include "util/destroy_by_time.h"

namespace game::testing {
namespace {

class DeathPoof : public UnitWorld {
 protected:
  DeathPoof() {
    poof.AddComponent<engine::ParticleEffect>().looping = false;
    poof.AddComponent<DestroyByTime>().lifetime = 0.5f;
    auto& spawner = world.CreateObject("Poof", &unit.GetTransform()).AddComponent<SpawnOnDeath>();
    spawner.effectPrefab.Reset(&poof);
    spawner.offset = {0, 1, 0};
    Frames(1);
  }
  std::vector<engine::ParticleEffect*> Poofs() const { return world.FindObjectsOfType<engine::ParticleEffect>(); }

  engine::SceneObject& poof = world.CreateTemplate("PoofEffect");
  Unit& unit = MakeUnit("Victim", 1, {3, 0, 2});
};

TEST_F(DeathPoof, OnlyTheKillingHitLeavesAPoofWhereTheUnitDiedAndThePoofGoesByItself) {
  // Half the health is not fatal; the full-health hit that follows is more than what is left.
  unit.DealDamage(unit.MaxHealth / 2);
  Frames(1);
  EXPECT_TRUE(Poofs().empty());
  unit.DealDamage(unit.MaxHealth);
  ASSERT_EQ(Poofs().size(), 1u);
  // The unit's place (3, 0, 2) plus the offset (0, 1, 0).
  EXPECT_LT(glm::distance(Poofs()[0]->GetTransform().Position(), vec3(3, 1, 2)), 1e-3f);
  unit.DealDamage(10);  // hits on the dead change nothing
  EXPECT_EQ(Poofs().size(), 1u);
  Frames(60);
  EXPECT_TRUE(Poofs().empty());
}

TEST_F(DeathPoof, ARespawnedUnitPoofsAgainOnItsNextDeath) {
  unit.DealDamage(unit.MaxHealth);
  // Twice the effect's lifetime, so the one counted at the end can only come from the second
  // death.
  Frames(60);
  unit.Respawn();
  Frames(1);
  unit.DealDamage(unit.MaxHealth);
  EXPECT_EQ(Poofs().size(), 1u);
}

}  // namespace
}  // namespace game::testing
