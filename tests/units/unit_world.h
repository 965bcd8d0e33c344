/*
 * Provides the shared fixture for unit tests: an engine with physics, navigation, animation and
 * assets, and a flat baked ground. Construction loads the combat controller and bakes the mesh, so
 * a test can call MakeUnit at once. Tests then advance the world with Frames or Seconds and read
 * it through Pos and State. The fields initialise in the order they are declared, and the later
 * ones use the engine and world above them, so that order must be kept.
 */
#pragma once

#include "platform/anim/animation_system.h"
#include "platform/anim/animator_controller_asset.h"
#include "platform/app/log.h"
#include "platform/core/world.h"
#include "platform/loop/clock.h"
#include "platform/loop/engine.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_surface.h"
#include "platform/nav/navigation_service.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/asset_library.h"
#include "tests/platform/nav/nav_test_world.h"
#include "units/unit.h"
#include "units/unit_agro_trigger.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game::testing {

using engine::vec3;

// A small battlefield: a baked 40 x 40 ground, physics without gravity, navigation and
// animation, and units built the way the shipped templates are (capsule body, agent,
// controller, aggro sphere child). Frames are 1/60 s.
class UnitWorld : public ::testing::Test {
 protected:
  UnitWorld() {
    physics.SetGravity({0, 0, 0});
    engine::RegisterAnimAssetKinds(library);
    engine::ReadContext ctx;
    controller = static_cast<engine::AnimatorControllerAsset*>(library.Get("controller", "CombatUnit", ctx));
    EXPECT_NE(controller, nullptr);
    Bake();
  }

  // A separate void function because gtest's ASSERT macros return from the function they stand in
  // and cannot be used in a constructor. A test may call it again with obstacles, which bakes the
  // same surface anew.
  void Bake(std::vector<engine::NavBox> obstacles = {}) {
    ASSERT_TRUE(nav.BakeScene(world.ActiveScene(), surface, std::vector{engine::testing::Ground(40, 40)}, obstacles));
  }

  // A unit with stats that make fights short and easy to reason about.
  Unit& MakeUnit(const std::string& name, int team, vec3 at, float agro = 6) {
    engine::SceneObject& o = world.CreateObject(name);
    o.GetTransform().SetPosition(at);
    auto& body = o.AddComponent<engine::CapsuleCollider>();
    // Units are placed by their feet at ground level, so the body is centred 1 above the object's
    // origin.
    body.center = {0, 1, 0};
    body.radius = 0.5f;
    auto& agent = o.AddComponent<engine::NavAgent>();
    // Kept small so that tests can ask for arrival within 0.25 of the goal.
    agent.stoppingDistance = 0.05f;
    auto& anim = o.AddComponent<engine::AnimationController>();
    anim.controller.Reset(controller);
    Unit& u = o.AddComponent<Unit>();
    u.Cldr.Reset(&body);
    u.NMA.Reset(&agent);
    u.Anmtr.Reset(&anim);
    u.MaxHealth = 10;
    u.team = team;
    // Three hits of 4 bring down a unit with 10 health.
    u.Damage = 4;
    u.Speed = 3;
    u.AttackRange = 0.5f;
    u.AttackInterval = 1;
    u.AgroRange = agro;
    u.fireDelay = 0.2f;
    u.dmgDelay = 0.1f;
    // Path tests look this child up by its name, the unit's name followed by "Aggro".
    engine::SceneObject& aggro = world.CreateObject(name + "Aggro", &o.GetTransform());
    aggro.GetTransform().SetLocalPosition({0, 1, 0});
    auto& sphere = aggro.AddComponent<engine::SphereCollider>();
    sphere.isTrigger = true;
    // The same number goes into AgroRange and the trigger sphere, so the two start out equal.
    sphere.radius = agro;
    aggro.AddComponent<UnitAgroTrigger>().MyUnit.Reset(&u);
    return u;
  }

  void Frames(int n) { engine.RunFrames(n); }
  // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not lose
  // one: 0.45 s gives 27 frames.
  void Seconds(double s) { engine.RunFrames(static_cast<int>(s * 60 + 0.5)); }
  static vec3 Pos(const Unit& u) { return u.GetTransform().Position(); }
  static std::string State(Unit& u) { return std::string(u.Anmtr->CurrentStateName()); }

  engine::Engine engine;
  engine::World& world = engine.GetWorld();
  engine::PhysicsWorld& physics = engine::InstallPhysics(engine);
  engine::NavigationService& nav = engine::InstallNavigation(engine);
  engine::AnimationSystem& animation = engine::InstallAnimation(engine);
  engine::AssetLibrary& library =
      engine.AddService(std::make_unique<engine::AssetLibrary>(std::string(GAME_SOURCE_DIR) + "/assets"));
  engine::NavSurface& surface = world.CreateObject("Navigation").AddComponent<engine::NavSurface>();
  // Filled in the constructor body, since the asset kinds must be registered with the library
  // before it can be read.
  engine::AnimatorControllerAsset* controller = nullptr;
};

}  // namespace game::testing
