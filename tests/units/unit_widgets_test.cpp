/*
 * Checks small components that hang on or around a unit: health bar, dissolve effect, vanishing
 * weapon, fixed-facing label and chest openers. Each test builds a unit with the shared fixture,
 * wires the component's references by hand and runs a frame so that it starts. It then changes the
 * unit through damage, respawn, rotation or move orders and reads the effect. Some effects are
 * checked right after the call with no frame in between, which pins them to the call itself and
 * not to a later update.
 */
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/image.h"
#include "tests/units/unit_world.h"
#include "units/character_info_widget.h"
#include "units/constant_rotation.h"
#include "units/dissolve_on_death.h"
#include "units/open_chest_animator_on_death.h"
#include "units/trigger_open_chest_on_unit.h"
#include "units/wanish_weapon.h"

namespace game::testing {
namespace {

class UnitWidgets : public UnitWorld {};

TEST_F(UnitWidgets, TheHealthBarFollowsHealthAndGoesWithTheUnitUnlessKept) {
  for (bool destroyOnDeath : {true, false}) {
    Unit& u = MakeUnit("U", 0, {0, 0, 0});
    engine::SceneObject& bar = world.CreateObject("Bar", &u.GetTransform());
    bar.GetTransform().SetLocalPosition({0, 2.5f, 0});
    CharacterInfoWidget& w = bar.AddComponent<CharacterInfoWidget>();
    engine::Image& fill = bar.AddComponent<engine::Image>();
    w.hc.Reset(&u);
    w.hpSliderImage.Reset(&fill);
    w.destroyOnDeath = destroyOnDeath;
    Frames(1);
    // The widget has let go of its parent in the first frame while keeping its world position.
    EXPECT_EQ(bar.GetTransform().Parent(), nullptr);
    EXPECT_EQ(bar.GetTransform().Position(), vec3(0, 2.5f, 0));
    // 10 health minus 7.5 leaves 2.5, a quarter of the bar.
    u.DealDamage(7.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.25f);
    // Tells whether the bar object still exists without touching the object itself.
    engine::Ref<engine::SceneObject> kept(bar);
    u.DealDamage(10);
    Frames(1);
    EXPECT_EQ(static_cast<bool>(kept), !destroyOnDeath);
    if (!destroyOnDeath) {
      EXPECT_EQ(fill.FillAmount(), 0);
      u.Respawn();
      Frames(1);
      EXPECT_EQ(fill.FillAmount(), 1);
      // The bar no longer has a parent, so destroying the unit would leave it behind for the next
      // round.
      world.DestroyNow(bar);
    }
    world.DestroyNow(u.Owner());
  }
}

TEST_F(UnitWidgets, DeadBodiesDissolveWithTheirOwnLookAndComeBackOnRespawn) {
  engine::Material original;
  original.SetMainTexture("textures/knight.png");
  original.SetMainColor({1, 0, 0, 1});
  original.SetMainTextureScale({2, 2});
  engine::Material proto;
  // The prototype supplies the shader; texture, colour and texture scale must come from the body's
  // own material, as checked below.
  proto.shader = "Dissolve";
  Unit& u = MakeUnit("U", 0, {0, 0, 0});
  engine::SceneObject& body = world.CreateObject("Body", &u.GetTransform());
  engine::MeshRenderer& r = body.AddComponent<engine::MeshRenderer>();
  r.sharedMaterial.Reset(&original);
  DissolveOnDeath& d = body.AddComponent<DissolveOnDeath>();
  d.ProtoMaterial.Reset(&proto);
  Frames(1);
  EXPECT_EQ(r.sharedMaterial.Get(), &original);
  u.DealDamage(100);
  Frames(1);
  engine::Material* dissolve = d.DissolveMat.get();
  ASSERT_NE(dissolve, nullptr);
  EXPECT_EQ(r.sharedMaterial.Get(), dissolve);
  EXPECT_FALSE(r.castShadows);
  EXPECT_EQ(dissolve->shader, "Dissolve");
  EXPECT_EQ(dissolve->MainTexture(), "textures/knight.png");
  EXPECT_EQ(dissolve->GetMainColor(), engine::Color(1, 0, 0, 1));
  EXPECT_EQ(dissolve->MainTextureScale(), engine::vec2(2, 2));
  // One frame of 1/60 s in a dissolve lasting 0.5 s gives an amount of about 0.033.
  EXPECT_NEAR(dissolve->GetFloat(DissolveOnDeath::kDissolveAmount), (1 / 60.0f) / 0.5f, 1e-4f);
  Seconds(0.6);
  EXPECT_EQ(dissolve->GetFloat(DissolveOnDeath::kDissolveAmount), 1);
  // Once the amount has reached 1 the component switches itself off, and Respawn has to switch it
  // on again for the next death.
  EXPECT_FALSE(d.Enabled());
  u.Respawn();
  // No frame runs after Respawn, so the original material and the shadows must be back within that
  // call.
  EXPECT_EQ(r.sharedMaterial.Get(), &original);
  EXPECT_TRUE(r.castShadows);
  EXPECT_TRUE(d.Enabled());
  Frames(1);
  u.DealDamage(100);
  Frames(1);
  EXPECT_EQ(d.DissolveMat.get(), dissolve) << "the copy is made once";
  EXPECT_EQ(r.sharedMaterial.Get(), dissolve);
  // The reused material was left at amount 1 by the first death, so this shows that the amount
  // starts again from 0.
  EXPECT_NEAR(dissolve->GetFloat(DissolveOnDeath::kDissolveAmount), (1 / 60.0f) / 0.5f, 1e-4f) << "dissolves anew";
}

TEST_F(UnitWidgets, AWanishedWeaponComesBackAfterItsDelayAndAWidgetKeepsItsWorldFacing) {
  Unit& u = MakeUnit("U", 0, {0, 0, 0});
  engine::SceneObject& weapon = world.CreateObject("Axe", &u.GetTransform());
  WanishWeapon& w = u.Owner().AddComponent<WanishWeapon>();
  w.Weapon.Reset(&weapon);
  w.ReappearDelay = 0.5f;
  engine::SceneObject& label = world.CreateObject("Label", &u.GetTransform());
  label.AddComponent<ConstantRotation>().Rotation = {30, 0, 0};
  Frames(1);
  w.Wanish();
  EXPECT_FALSE(weapon.ActiveSelf());
  // 27 frames, just short of the 0.5 s delay; the 6 frames that follow carry it to 0.55 s.
  Seconds(0.45);
  EXPECT_FALSE(weapon.ActiveSelf());
  Seconds(0.1);
  EXPECT_TRUE(weapon.ActiveSelf());
  // The label is a child of the unit and would turn by 90 degrees with it if its rotation were not
  // put back.
  u.GetTransform().SetEulerAngles({0, 90, 0});
  Frames(1);
  EXPECT_LT(glm::distance(label.GetTransform().EulerAngles(), vec3(30, 0, 0)), 0.01f);
}

TEST_F(UnitWidgets, ChestsOpenWhenTheirUnitDiesOrAPlayerUnitWalksIn) {
  engine::ReadContext ctx;
  auto* chestController = static_cast<engine::AnimatorControllerAsset*>(library.Get("controller", "Chest", ctx));
  ASSERT_NE(chestController, nullptr);
  // Held still, so the trigger stays readable instead of being used by a transition.
  auto makeChest = [&](const char* name) -> engine::AnimationController& {
    auto& a = world.CreateObject(name).AddComponent<engine::AnimationController>();
    a.controller.Reset(chestController);
    a.SetEnabled(false);
    return a;
  };
  // With an aggro radius of 0.1 the units do not pick each other as targets, so deaths and walks
  // happen just as the test orders them.
  Unit& guard = MakeUnit("Guard", 1, {-8, 0, 0}, 0.1f);
  engine::AnimationController& onDeath = makeChest("DeathChest");
  auto& opener = onDeath.Owner().AddComponent<OpenChestAnimatorOnDeath>();
  opener.UnitToDie.Reset(&guard);
  opener.ChestAnmtr.Reset(&onDeath);
  opener.AnimtorTrigger = "open";

  engine::AnimationController& walkIn = makeChest("WalkInChest");
  engine::SceneObject& zone = world.CreateObject("Zone");
  zone.GetTransform().SetPosition({5, 1, 0});
  zone.AddComponent<engine::SphereCollider>().isTrigger = true;
  auto& chest = zone.AddComponent<TriggerOpenChestOnUnit>();
  chest.ChestAnmtr.Reset(&walkIn);
  chest.AnimtorTrigger = "open";
  Unit& enemy = MakeUnit("Enemy", 1, {5, 0, 4}, 0.1f);
  Unit& hero = MakeUnit("Hero", 0, {0, 0, 0}, 0.1f);
  Frames(2);
  EXPECT_FALSE(onDeath.IsTriggerSet("open"));
  guard.DealDamage(100);
  // The trigger is read straight after the killing blow, so it has to be set during the damage
  // call.
  EXPECT_TRUE(onDeath.IsTriggerSet("open"));

  // Eight units at speed 3 take about 2.7 s, so within the 4 s the enemy has gone in and out of
  // the zone.
  enemy.OrderMove({5, 0, -4});  // straight through the zone
  Seconds(4);
  EXPECT_FALSE(walkIn.IsTriggerSet("open")) << "only the player's side opens it";
  // Five units at speed 3 take about 1.7 s of the 2 s allowed.
  hero.OrderMove({5, 0, 0});
  Seconds(2);
  EXPECT_TRUE(walkIn.IsTriggerSet("open"));
  // The opener switches itself off after it has opened its chest.
  EXPECT_FALSE(chest.Enabled());
  // The unit that opened the chest gets the "win" flag; the enemy that merely crossed the zone
  // does not.
  EXPECT_TRUE(hero.Anmtr->GetBool("win"));
  EXPECT_FALSE(enemy.Anmtr->GetBool("win"));
}

}  // namespace
}  // namespace game::testing
