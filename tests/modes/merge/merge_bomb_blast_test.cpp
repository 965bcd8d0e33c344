#include "modes/merge/mr_bomb_collider.h"
#include "modes/merge/mr_bomb_on_death.h"
#include "tests/units/unit_world.h"

#include <string>

namespace game::testing {
namespace {

constexpr int kUnitsLayer = 9;
constexpr int kTriggersLayer = 10;

// A bomb unit among units of both sides, laid out as the bomb token is: bodies on the units'
// layer, aggro spheres and the hidden explosion volume on the triggers' layer, which does not
// meet itself. Aggro spheres are too small to start fights.
class BombBlast : public UnitWorld {
 protected:
  BombBlast() {
    physics.SetLayerCollision(kTriggersLayer, kTriggersLayer, false);
    bomb = &Fighter("Bomb", 0, {0, 0, 0});
    near = &Fighter("Near", 1, {2, 0, 0});
    far = &Fighter("Far", 1, {9, 0, 0});
    ally = &Fighter("Ally", 0, {-2, 0, 0});
    swap = &bomb->Owner().AddComponent<MR_BombOnDeath>();
    engine::SceneObject& model = world.CreateObject("Model", &bomb->GetTransform());
    blast = &world.CreateObject("Explosion", &bomb->GetTransform());
    blast->SetLayer(kTriggersLayer);
    blast->GetTransform().SetLocalPosition({0, 1, 0});
    auto& volume = blast->AddComponent<engine::SphereCollider>();
    volume.isTrigger = true;
    volume.radius = 3;
    auto& hurt = blast->AddComponent<MR_BombCollider>();
    hurt.teamToDamage = 1;
    hurt.damage = 3;
    blast->SetActive(false);
    swap->DisableOnDeath.Reset(&model);
    swap->EnableOnDeath.Reset(blast);
  }

  Unit& Fighter(const std::string& name, int team, vec3 at) {
    Unit& u = MakeUnit(name, team, at, 0.1f);
    u.Owner().SetLayer(kUnitsLayer);
    u.GetTransform().Child(0).Owner().SetLayer(kTriggersLayer);
    return u;
  }

  Unit* bomb = nullptr;
  Unit* near = nullptr;
  Unit* far = nullptr;
  Unit* ally = nullptr;
  MR_BombOnDeath* swap = nullptr;
  engine::SceneObject* blast = nullptr;
};

TEST_F(BombBlast, TheExplosionHurtsEachUnitOfItsTeamOncePerEntry) {
  Frames(2);
  bomb->DealDamage(100);
  ASSERT_TRUE(blast->ActiveSelf());
  Frames(3);
  EXPECT_EQ(near->Health, 7);
  EXPECT_EQ(far->Health, 10);
  EXPECT_EQ(ally->Health, 10);
  // Staying inside does nothing more; walking in is an entry of its own.
  Frames(20);
  EXPECT_EQ(near->Health, 7);
  far->WarpTo({1, 0, 2});
  Frames(3);
  EXPECT_EQ(far->Health, 7);
  // The next explosion is a new entry for everyone inside it.
  bomb->Respawn();
  EXPECT_FALSE(blast->ActiveSelf());
  Frames(3);
  bomb->DealDamage(100);
  Frames(3);
  EXPECT_EQ(near->Health, 4);
  EXPECT_EQ(far->Health, 4);
  EXPECT_EQ(ally->Health, 10);
}

}  // namespace
}  // namespace game::testing
