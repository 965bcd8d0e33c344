/*
 * Tests the registered CameraEffects instance and the EffectsActivation component that plays its
 * vignette and shows a message for a while. Camera builds an effects object the way a scene load
 * would, and the first one alive takes the instance slot. EffectsActivation reaches the camera
 * through that slot, so whether a camera exists when it is enabled decides whether a vignette can
 * play. Timed checks run on engine time, counted from the start and not from the last call.
 */
#include "util/camera_effects.h"
#include "util/effects_activation.h"

#include "platform/anim/animation_system.h"
#include "platform/core/world.h"
#include "platform/loop/clock.h"
#include "platform/loop/engine.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::AnimationController;
using engine::SceneObject;

// Builds the smallest controller the effects need: an idle state, a 2 s vignette state and a
// trigger that leads to it from any state.
std::unique_ptr<engine::AnimatorControllerAsset> VignetteController() {
  engine::ReadContext ctx;
  auto asset = engine::AnimatorControllerAsset::FromJson(engine::Json::parse(R"({
      "parameters": [{"name": "boss_vingette", "type": "trigger"}],
      "states": [{"name": "none", "length": 0}, {"name": "boss_vingette", "length": 2}],
      "transitions": [{"from": "any", "to": "boss_vingette", "conditions": [{"parameter": "boss_vingette"}]}]})"),
                                                         ctx);
  EXPECT_TRUE(ctx.Faults().empty());
  return asset;
}

class CameraEffectsTest : public ::testing::Test {
 protected:
  CameraEffectsTest() : asset(VignetteController()) { engine::InstallAnimation(engine); }
  engine::World& world() { return engine.GetWorld(); }
  // A camera object with its controller; the effects component is added on an inactive object
  // and created when the object is switched on, as a scene load does.
  CameraEffects& Camera(const std::string& name) {
    SceneObject& o = world().CreateObject(name);
    o.SetActive(false);
    o.AddComponent<AnimationController>().controller.Reset(asset.get());
    CameraEffects& effects = o.AddComponent<CameraEffects>();
    o.SetActive(true);
    return effects;
  }
  // Takes a point in time, not a duration. The small tolerance keeps rounding in the summed frame
  // times from adding one more frame.
  void RunUntil(double seconds) {
    while (engine::Time::TimeSinceStart() < seconds - 1e-9) engine.Frame();
  }

  std::unique_ptr<engine::AnimatorControllerAsset> asset;  // outlives the engine's objects
  engine::Engine engine;
};

TEST_F(CameraEffectsTest, FirstCreatedStaysRegisteredAndALaterCopyRemovesOnlyItsComponent) {
  CameraEffects& first = Camera("Camera");
  EXPECT_EQ(CameraEffects::Instance(), &first);
  EXPECT_EQ(first.animator.Get(), first.GetComponent<AnimationController>());
  CameraEffects& second = Camera("Camera2");
  // Taken before the frame runs, because the second component is gone afterwards and its reference
  // can no longer be used to reach the object.
  SceneObject& secondObject = second.Owner();
  engine.Frame();
  EXPECT_EQ(CameraEffects::Instance(), &first);
  EXPECT_EQ(secondObject.GetComponent<CameraEffects>(), nullptr);
  // The rest of the object has to survive; losing the duplicate effects component must not cost it
  // its controller.
  EXPECT_NE(secondObject.GetComponent<AnimationController>(), nullptr);

  first.PlayEffect_BossVingette();
  // The trigger is consumed by a transition during the animation update, so a frame is needed
  // before the state changes.
  engine.Frame();
  EXPECT_EQ(first.animator->CurrentStateName(), "boss_vingette");
}

TEST_F(CameraEffectsTest, TheSlotIsFreeOnceTheRegisteredObjectIsGone) {
  CameraEffects& first = Camera("Camera");
  // The destruction is carried out by the frame that follows, after which the slot must read null.
  engine::Destroy(first.Owner());
  engine.Frame();
  EXPECT_EQ(CameraEffects::Instance(), nullptr);
  CameraEffects& next = Camera("NextSceneCamera");
  EXPECT_EQ(CameraEffects::Instance(), &next);
}

TEST_F(CameraEffectsTest, EnablingPlaysTheVignetteWhenAskedAndAnInstanceExists) {
  SceneObject& message = world().CreateObject("BossMessage");
  message.SetActive(false);
  SceneObject& holder = world().CreateObject("Boss");
  holder.SetActive(false);
  EffectsActivation& fx = holder.AddComponent<EffectsActivation>();
  fx.uiMessage = &message;

  holder.SetActive(true);  // no camera effects in the scene: only the message shows
  EXPECT_TRUE(message.ActiveSelf());
  holder.SetActive(false);

  CameraEffects& camera = Camera("Camera");
  holder.SetActive(true);  // bossVingette is off
  EXPECT_FALSE(camera.animator->IsTriggerSet("boss_vingette"));
  holder.SetActive(false);
  fx.bossVingette = true;
  holder.SetActive(true);
  // Read with no frame after the enabling, while the trigger has not yet been used up by the
  // transition.
  EXPECT_TRUE(camera.animator->IsTriggerSet("boss_vingette"));
}

TEST_F(CameraEffectsTest, TheMessageHidesOneAndAHalfSecondsAfterTheFirstOfTwoEnablings) {
  SceneObject& message = world().CreateObject("BossMessage");
  message.SetActive(false);
  SceneObject& holder = world().CreateObject("Boss");
  holder.SetActive(false);
  EffectsActivation& fx = holder.AddComponent<EffectsActivation>();
  fx.uiMessage = &message;
  holder.SetActive(true);
  EXPECT_TRUE(message.ActiveSelf());
  RunUntil(1.0);
  // Disabling does not cancel the first task, which was started at time 0 and still hides the
  // message at 1.5 s.
  fx.SetEnabled(false);
  fx.SetEnabled(true);  // a second task, due at 2.5 s
  RunUntil(1.45);
  EXPECT_TRUE(message.ActiveSelf());
  RunUntil(1.55);
  EXPECT_FALSE(message.ActiveSelf());
  // Shown again by hand, because otherwise the second task would find the message already hidden
  // and leave nothing to observe.
  message.SetActive(true);
  RunUntil(2.45);
  EXPECT_TRUE(message.ActiveSelf());
  RunUntil(2.55);
  EXPECT_FALSE(message.ActiveSelf());
}

}  // namespace
}  // namespace game
