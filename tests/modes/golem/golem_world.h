/*
 * Builds the scene for the golem tests and gives them helpers to load controllers, make towers,
 * run frames and press keys. The constructor creates the countdown widget, the golem on its pivot,
 * the trail, the impact effect and a tower, then hands them to a GolemController; no frame runs
 * meanwhile, so a test can still change the controller's settings before its first frame. Tests
 * drive the scene through Press, Frames and Seconds and read the result from the objects kept as
 * members.
 */
#pragma once

#include "modes/golem/destroyable_bulding.h"
#include "modes/golem/golem_controller.h"
#include "modes/golem/movement.h"
#include "modes/golem/rotator.h"
#include "platform/anim/animation_system.h"
#include "platform/anim/animator_controller_asset.h"
#include "platform/core/world.h"
#include "platform/input/input_service.h"
#include "platform/loop/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/asset_library.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace game::testing {

using engine::vec3;

// A siege rig as the shipped scene builds it: the countdown widget, the golem on its pivot
// (a mover on the pivot, a rotator on the body turning about the pivot), a trail, one impact
// effect and one tower whose broken model has two pieces. Physics without gravity; frames of
// 1/60 s.
class GolemWorld : public ::testing::Test {
 protected:
  GolemWorld() {
    // Without gravity the speed of a thrown piece comes from the blast alone and can be compared
    // with a computed value.
    physics.SetGravity({0, 0, 0});
    // Has to come before the first call of Controller, which reads from the library.
    engine::RegisterAnimAssetKinds(library);
    widget = &world.CreateObject("Countdown");
    timerAnim = &widget->AddComponent<engine::AnimationController>();
    timerAnim->controller.Reset(Controller("GolemTimer"));
    timerText = &world.CreateObject("Number", &widget->GetTransform()).AddComponent<engine::Label>();
    timerFill = &world.CreateObject("Fill", &widget->GetTransform()).AddComponent<engine::Image>();

    pivot = &world.CreateObject("GolemPivot");
    pivot->GetTransform().SetPosition({0, 0, -10});
    mover = &pivot->AddComponent<Movement>();
    mover->movementVector = {0, 0, 2};
    // The mover and the rotator start switched off; the march turns them on and off again.
    mover->SetEnabled(false);
    body = &world.CreateObject("Golem", &pivot->GetTransform());
    // Off the pivot by one unit, so that turning about it changes the body's local position and a
    // reset can be seen.
    body->GetTransform().SetLocalPosition({1, 0, 0});
    golemAnim = &body->AddComponent<engine::AnimationController>();
    golemAnim->controller.Reset(Controller("Golem"));
    rotator = &body->AddComponent<Rotator>();
    rotator->rotationPoint.Reset(&pivot->GetTransform());
    rotator->speed = 20;
    rotator->SetEnabled(false);
    trail = &world.CreateObject("Trail", &body->GetTransform());
    trail->SetActive(false);
    impact = &world.CreateObject("Impact");
    impact->SetActive(false);

    // At the origin, ten units ahead of the pivot along the direction in which the golem moves.
    tower = &Tower("Tower", {0, 0, 0});

    golem = &world.CreateObject("Siege").AddComponent<GolemController>();
    golem->timerRootAnim.Reset(timerAnim);
    golem->timerText.Reset(timerText);
    golem->timerFillImage.Reset(timerFill);
    golem->golemAnim.Reset(golemAnim);
    golem->golemRotator.Reset(rotator);
    golem->golemMover.Reset(mover);
    golem->destroyObjects.emplace_back(tower);
    golem->trailEffect.Reset(trail);
    golem->activateOnFirstHit.emplace_back(impact);
  }

  // Loads an animator controller by name. A missing asset is recorded as a failure without ending
  // the function, because the fatal form of the check cannot be used in a function that returns a
  // value.
  engine::AnimatorControllerAsset* Controller(const std::string& name) {
    engine::ReadContext ctx;
    auto* asset = static_cast<engine::AnimatorControllerAsset*>(library.Get("controller", name, ctx));
    EXPECT_NE(asset, nullptr) << name;
    return asset;
  }

  // A tower at `at` whose broken model holds a piece on each side of it, level with the tower's
  // own position and one unit up.
  DestroyableBulding& Tower(const std::string& name, vec3 at) {
    engine::SceneObject& root = world.CreateObject(name);
    root.GetTransform().SetPosition(at);
    auto& t = root.AddComponent<DestroyableBulding>();
    engine::SceneObject& alive = world.CreateObject("Intact", &root.GetTransform());
    engine::SceneObject& broken = world.CreateObject("Broken", &root.GetTransform());
    // The pieces lie at different distances and heights, 2 units level with the tower and about
    // 2.24 up and out, so that both the direction and the falloff of a blast can be checked.
    for (vec3 offset : {vec3(2, 0, 0), vec3(0, 1, 2)}) {
      engine::SceneObject& piece = world.CreateObject("Piece", &broken.GetTransform());
      piece.GetTransform().SetLocalPosition(offset);
      piece.AddComponent<engine::BoxCollider>().size = {0.5f, 0.5f, 0.5f};
      // The piece's index in the list follows the order of the offsets; tests rely on it when they
      // look at pieces[0] and pieces[1].
      t.pieces.emplace_back(&piece.AddComponent<engine::Rigidbody>());
    }
    // The broken model and its bodies stay inactive until a blow swaps the models.
    broken.SetActive(false);
    t.aliveBuilding.Reset(&alive);
    t.blowBuilding.Reset(&broken);
    return t;
  }

  void Frames(int n) { engine.RunFrames(n); }
  // Adding a half rounds to the nearest frame: 0.9 s is 54 frames even if the product falls a hair
  // short of it. Plain truncation could lose one.
  void Seconds(double s) { engine.RunFrames(static_cast<int>(s * 60 + 0.5)); }
  // Holds the key for exactly one frame. The release is queued afterwards and read by the next
  // frame that runs, so a second Press needs no wait of its own.
  void Press(engine::Key key) {
    input.Push(engine::InputEvent::KeyDown(key));
    Frames(1);
    input.Push(engine::InputEvent::KeyUp(key));
  }
  // Runs frames until the countdown widget shows, at most `limit`; returns how many ran.
  int FramesUntilShown(int limit) {
    // Gives 0 if the widget already shows and the limit if it never does, so a caller has to check
    // the widget itself to tell the latter.
    int n = 0;
    for (; !widget->ActiveSelf() && n < limit; ++n) Frames(1);
    return n;
  }
  std::string GolemState() { return std::string(golemAnim->CurrentStateName()); }

  // The order matters: the world, the services and the library below are all taken from the
  // engine, and they are ready before the constructor body uses them.
  engine::Engine engine;
  engine::World& world = engine.GetWorld();
  engine::InputService& input = engine::InstallInput(engine);
  engine::PhysicsWorld& physics = engine::InstallPhysics(engine);
  engine::AnimationSystem& animation = engine::InstallAnimation(engine);
  engine::AssetLibrary& library =
      engine.AddService(std::make_unique<engine::AssetLibrary>(std::string(GAME_SOURCE_DIR) + "/assets"));

  // Plain pointers to objects that belong to the world; the constructor sets them and the fixture
  // does not delete them.
  engine::SceneObject* widget = nullptr;
  engine::AnimationController* timerAnim = nullptr;
  engine::Label* timerText = nullptr;
  engine::Image* timerFill = nullptr;
  engine::SceneObject* pivot = nullptr;
  Movement* mover = nullptr;
  engine::SceneObject* body = nullptr;
  engine::AnimationController* golemAnim = nullptr;
  Rotator* rotator = nullptr;
  engine::SceneObject* trail = nullptr;
  engine::SceneObject* impact = nullptr;
  DestroyableBulding* tower = nullptr;
  GolemController* golem = nullptr;
};

}  // namespace game::testing
