/*
 * Checks the keyed tracks of animation states, which write positions, scales, alphas and active
 * flags into the controller's object and its children. The Rig builds a three-level object whose
 * child names form the target paths, such as "Content/Icon"; a track without a target works on the
 * controller's own object. Tests let a known number of frames pass and compare the written values
 * with the ones worked out from the keys.
 */
#include "platform/anim/animation_controller.h"
#include "platform/anim/animation_system.h"
#include "platform/app/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/loop/engine.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Parses a controller that must be free of faults and hands its ownership to the caller.
std::unique_ptr<AnimatorControllerAsset> Load(const char* text) {
  ReadContext ctx;
  auto asset = AnimatorControllerAsset::FromJson(Json::parse(text), ctx);
  EXPECT_TRUE(ctx.Faults().empty()) << ctx.Faults().front();
  asset->SetName("Test");
  return asset;
}

// A label-like object: the controller on the root, an animated child "Content/Icon" below it.
struct Rig {
  // The controller sits on the root, and target paths are looked up from there. The CanvasGroup is
  // on Content and the Image on Icon only, which the test of missing targets relies on.
  explicit Rig(const char* text) : asset(Load(text)) {
    InstallAnimation(engine);
    root = &engine.GetWorld().CreateObject("Label");
    content = &engine.GetWorld().CreateObject("Content");
    content->GetTransform().SetParent(&root->GetTransform(), false);
    group = &content->AddComponent<CanvasGroup>();
    icon = &engine.GetWorld().CreateObject("Icon");
    icon->GetTransform().SetParent(&content->GetTransform(), false);
    image = &icon->AddComponent<Image>();
    anim = &root->AddComponent<AnimationController>();
    anim->controller.Reset(asset.get());
  }
  vec3 ContentPosition() const { return content->GetTransform().LocalPosition(); }

  // Declared before the engine because members are destroyed in reverse order.
  std::unique_ptr<AnimatorControllerAsset> asset;  // outlives the engine's objects
  Engine engine;
  SceneObject* root;
  SceneObject* content;
  SceneObject* icon;
  CanvasGroup* group;
  Image* image;
  AnimationController* anim;
};

// Its operation "Off" deactivates its object, as a pooled label's last event does.
class SwitchOff final : public Component {
  ENGINE_COMPONENT(SwitchOff, Component)

 public:
  // An event with the method "Off" finds the operation by the name registered here.
  void Describe(Schema& s) override {
    Base::Describe(s);
    s.Method("Off", &SwitchOff::Off);
  }
  void Off() { Owner().SetActive(false); }
};

// At 60 frames a second, frame n has played n/60 s of the state entered before it.
constexpr const char* kFlyUp = R"({
  "parameters": [{"name": "go", "type": "trigger"}],
  "states": [
    {"name": "rest", "length": 0},
    {"name": "fly", "length": 1, "tracks": [
      {"target": "Content", "property": "localPosition",
       "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 120, 0]}, {"time": 1, "value": [0, 160, 0]}]},
      {"target": "Content", "property": "canvasGroupAlpha", "keys": [{"time": 0.5, "value": 1}, {"time": 1, "value": 0}]},
      {"target": "Content/Icon", "property": "colorAlpha", "keys": [{"time": 0, "value": 0.5}]},
      {"property": "localScale", "keys": [{"time": 0, "value": [2, 2, 2]}, {"time": 1, "value": [1, 1, 1]}]},
      {"target": "Content/Icon", "property": "active", "keys": [{"time": 0, "value": true}, {"time": 0.75, "value": false}]}]}],
  "transitions": [{"from": "any", "to": "fly", "conditions": [{"parameter": "go"}], "toSelf": true}],
  "defaultState": "rest"})";

TEST(AnimationTracks, KeysRunLinearlyBetweenKeysAndHoldAtTheEnds) {
  Rig rig(kFlyUp);
  // A position that no track uses, so that any write would show.
  rig.content->GetTransform().SetLocalPosition({5, 5, 5});
  rig.engine.RunFrames(3);  // the rest state has no tracks: nothing is written
  EXPECT_EQ(rig.ContentPosition(), vec3(5, 5, 5));

  rig.anim->SetTrigger("go");
  rig.engine.RunFrames(15);  // 0.25 s in
  // 0.25 s is halfway to the key at 0.5, so half of 120.
  EXPECT_NEAR(rig.ContentPosition().y, 60, 1e-3f);
  EXPECT_FLOAT_EQ(rig.group->Alpha(), 1);  // before its first key: held at it
  EXPECT_FLOAT_EQ(rig.image->color.w, 0.5f);
  // A quarter of the way from 2 to 1.
  EXPECT_NEAR(rig.root->GetTransform().LocalScale().x, 1.75f, 1e-4f);
  EXPECT_TRUE(rig.icon->ActiveSelf());

  rig.engine.RunFrames(30);  // 0.75 s: the flag key at 0.75 is reached
  // 45 frames are 0.75 s, halfway between the keys at 0.5 and 1: between 120 and 160 lies 140, and
  // the alpha between 1 and 0 is 0.5.
  EXPECT_NEAR(rig.ContentPosition().y, 140, 1e-3f);
  EXPECT_NEAR(rig.group->Alpha(), 0.5f, 1e-4f);
  // Flags are not blended: the value of the last key reached applies, from its exact time on.
  EXPECT_FALSE(rig.icon->ActiveSelf());

  rig.engine.RunFrames(60);  // past the end of a state that does not loop: the last keys hold
  EXPECT_NEAR(rig.ContentPosition().y, 160, 1e-3f);
  EXPECT_FLOAT_EQ(rig.group->Alpha(), 0);

  rig.anim->SetTrigger("go");  // entered again: from the first keys
  rig.engine.Frame();
  // One frame in: 120 * (1 / 60) / 0.5 = 4. Entering fly from fly works because its transition
  // sets toSelf.
  EXPECT_NEAR(rig.ContentPosition().y, 4, 1e-3f);
  EXPECT_TRUE(rig.icon->ActiveSelf());
}

TEST(AnimationTracks, LoopingStateSamplesWithinItsLoopAndStopsWithTheController) {
  Rig rig(R"({"states": [{"name": "pulse", "length": 0.5, "loop": true, "tracks": [
      {"target": "Content", "property": "localScale",
       "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.25, "value": [1.5, 1.5, 1.5]}, {"time": 0.5, "value": [1, 1, 1]}]}]}]})");
  rig.engine.RunFrames(30 + 9);  // one loop and 0.15 s
  // 39 frames are 0.65 s, which is 0.15 s into the second loop: 1 + 0.5 * 0.15 / 0.25 = 1.3.
  EXPECT_NEAR(rig.content->GetTransform().LocalScale().y, 1.3f, 1e-3f);
  rig.anim->SetEnabled(false);
  // Set by hand while the controller is off, so that a track still being written would change it
  // back.
  rig.content->GetTransform().SetLocalScale({1, 1, 1});
  rig.engine.RunFrames(5);
  EXPECT_EQ(rig.content->GetTransform().LocalScale(), vec3(1));
}

TEST(AnimationTracks, CrossFadeBlendsSharedNumberTracksAndSwitchesFlagsAtOnce) {
  // No defaultState is given, so play starts in the first state of the list, a. Both states hold
  // constant values, which makes the result depend on the fade alone.
  Rig rig(R"({"states": [
      {"name": "a", "length": 1, "loop": true, "tracks": [
        {"target": "Content", "property": "localPosition", "keys": [{"time": 0, "value": [0, 100, 0]}]},
        {"target": "Content", "property": "canvasGroupAlpha", "keys": [{"time": 0, "value": 0.2}]}]},
      {"name": "b", "length": 1, "loop": true, "tracks": [
        {"target": "Content", "property": "localPosition", "keys": [{"time": 0, "value": [0, 0, 0]}]},
        {"target": "Content/Icon", "property": "active", "keys": [{"time": 0, "value": false}]}]}]})");
  rig.engine.RunFrames(2);
  rig.anim->CrossFade("b", 0.5f);
  rig.engine.RunFrames(15);  // half-way through the fade
  // 15 of the fade's 30 frames: half of 100 plus half of 0.
  EXPECT_NEAR(rig.ContentPosition().y, 50, 1e-3f);
  // The flag of the new state applies in full during the fade, as a flag has no halfway value.
  EXPECT_FALSE(rig.icon->ActiveSelf());
  EXPECT_FLOAT_EQ(rig.group->Alpha(), 0.2f);  // only the old state animates it: left as it was
  rig.engine.RunFrames(15);
  EXPECT_NEAR(rig.ContentPosition().y, 0, 1e-3f);
}

TEST(AnimationTracks, MissingTargetsAreLoggedOnceAndTheOtherTracksStillPlay) {
  Log::SetEcho(false);
  LogCapture capture;
  Rig rig(R"({"states": [{"name": "s", "length": 1, "loop": true, "tracks": [
      {"target": "Gone", "property": "localScale", "keys": [{"time": 0, "value": [2, 2, 2]}]},
      {"property": "canvasGroupAlpha", "keys": [{"time": 0, "value": 0}]},
      {"target": "Content", "property": "colorAlpha", "keys": [{"time": 0, "value": 0}]},
      {"target": "Content/Icon", "property": "localPosition", "keys": [{"time": 0, "value": [0, 7, 0]}]}]}]})");
  rig.engine.RunFrames(10);
  // One error for each broken track and not for each of the ten frames: a child that does not
  // exist, a root without a CanvasGroup, and a Content without an Image.
  EXPECT_EQ(capture.Errors().size(), 3u);
  EXPECT_EQ(capture.Count(LogLevel::Error, "no child 'Gone'"), 1);
  EXPECT_EQ(capture.Count(LogLevel::Error, "no CanvasGroup to fade"), 1);
  EXPECT_EQ(capture.Count(LogLevel::Error, "no Image or Label"), 1);
  // The intact track is last in the list, so the broken ones before it did not end the writing.
  EXPECT_EQ(rig.icon->GetTransform().LocalPosition().y, 7);
  Log::SetEcho(true);
}

TEST(AnimationTracks, AnEventThatEndsTheObjectLeavesTheTracksUnwritten) {
  Rig rig(R"({"states": [{"name": "s", "length": 0.1, "events": [{"time": 0, "method": "Off"}], "tracks": [
      {"target": "Content", "property": "localPosition", "keys": [{"time": 0, "value": [0, 9, 0]}]}]}]})");
  // Has to be there before the first frame, because the event at time 0 fires in it.
  rig.root->AddComponent<SwitchOff>();
  rig.engine.Frame();
  EXPECT_FALSE(rig.root->ActiveSelf());
  // Events come before the tracks are written: the object is switched off in the same frame, so
  // the child stays at 0 and does not get the 9 of its key.
  EXPECT_EQ(rig.ContentPosition(), vec3(0));
}

}  // namespace
}  // namespace engine
