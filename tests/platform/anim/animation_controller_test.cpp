/*
 * Plays small state machines written as JSON and checks parameters, triggers, transitions,
 * cross-fades, timed events and logged mistakes. A Rig parses the text, installs the animation
 * system in an engine and puts an event-counting component beside the controller on one object.
 * Time then passes in engine frames, 60 to the second, or in one direct Advance call. Events find
 * their receivers by operation name, so the counting component registers its methods under the
 * names used in the JSON. Tests that expect errors capture the log and turn its echo off, and must
 * turn it on again because that switch is shared by all tests.
 */
#include "platform/anim/animation_controller.h"
#include "platform/anim/animation_system.h"
#include "platform/app/log.h"
#include "platform/loop/engine.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace engine {
namespace {

// Counts the animation events it receives, by operation name.
class EventLog final : public Component {
  ENGINE_COMPONENT(EventLog, Component)

 public:
  std::map<std::string, int> calls;
  // The names registered here are the ones the "method" fields of the JSON events refer to.
  void Describe(Schema& s) override {
    Base::Describe(s);
    s.Method("Begin", &EventLog::Begin);
    s.Method("Middle", &EventLog::Middle);
    s.Method("End", &EventLog::End);
    s.Method("GoOther", &EventLog::GoOther);
    s.Method("Throw", &EventLog::Throw);
  }
  void Begin() { ++calls["Begin"]; }
  void Middle() { ++calls["Middle"]; }
  void End() { ++calls["End"]; }
  // Switches state from inside an event, while the controller is still working through the old
  // state's events. The count goes up first, so it shows the call whatever the switch does.
  void GoOther() {
    ++calls["GoOther"];
    GetComponent<AnimationController>()->CrossFade("other", 0);
  }
  // Counts before it throws, so a test can tell that the call was made although it failed.
  void Throw() {
    ++calls["Throw"];
    throw std::runtime_error("designer mistake");
  }
};

// Registers no operations, so an event has to pass it by and still reach the components around it.
class Bystander final : public Component {
  ENGINE_COMPONENT(Bystander, Component)
};

// Parses a controller that must be free of faults; a fault fails the test but does not stop it.
// The caller owns the asset.
std::unique_ptr<AnimatorControllerAsset> Load(const char* text) {
  ReadContext ctx;
  auto asset = AnimatorControllerAsset::FromJson(Json::parse(text), ctx);
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(ctx.Faults().empty()) << ctx.Faults().front();
  asset->SetName("Test");
  return asset;
}

// "attack" names both a trigger and a state, and names are case-sensitive. The attack state does
// not loop and leaves by exitTime, a share of the state's length: 1 means after its full 0.5 s. No
// transition leads from walk to attack, so a trigger set while walking has to wait for idle.
constexpr const char* kUnit = R"({
  "parameters": [{"name": "Moving", "type": "bool"}, {"name": "attack", "type": "trigger"},
                 {"name": "Speed", "type": "float", "default": 2}],
  "states": [{"name": "idle", "length": 1, "loop": true}, {"name": "walk", "length": 1, "loop": true},
             {"name": "attack", "length": 0.5}],
  "transitions": [{"from": "idle", "to": "walk", "conditions": [{"parameter": "Moving", "is": true}]},
                  {"from": "walk", "to": "idle", "conditions": [{"parameter": "Moving", "is": false}]},
                  {"from": "idle", "to": "attack", "conditions": [{"parameter": "attack"}], "duration": 0.1},
                  {"from": "attack", "to": "idle", "exitTime": 1}],
  "defaultState": "idle"})";

// An engine with the animation system and one object with a controller playing `text`.
struct Rig {
  // The asset is parsed first, in the initializer; the controller gets only a raw pointer to it,
  // and ownership stays with the Rig.
  explicit Rig(const char* text) : asset(Load(text)) {
    InstallAnimation(engine);
    object = &engine.GetWorld().CreateObject("Hero");
    log = &object->AddComponent<EventLog>();
    anim = &object->AddComponent<AnimationController>();
    anim->controller.Reset(asset.get());
  }
  // operator[] adds a zero for a missing name, so an operation that has not run reads as 0.
  int Calls(const std::string& name) { return log->calls[name]; }

  // Members are destroyed in reverse order of declaration, so standing before the engine makes the
  // asset go last.
  std::unique_ptr<AnimatorControllerAsset> asset;  // outlives the engine's objects
  Engine engine;
  SceneObject* object;
  EventLog* log;
  AnimationController* anim;
};

// No frame has run yet: the state and the defaults can be read as soon as the asset is set.
TEST(AnimationController, StartsInTheDefaultStateWithDefaultValues) {
  Rig rig(kUnit);
  EXPECT_EQ(rig.anim->CurrentStateName(), "idle");
  EXPECT_FLOAT_EQ(rig.anim->GetFloat("Speed"), 2);
  EXPECT_FALSE(rig.anim->GetBool("Moving"));
}

TEST(AnimationController, TriggerStaysSetUntilATransitionConsumesIt) {
  Rig rig(kUnit);
  rig.anim->CrossFade("walk", 0);
  // Keeps the walk -> idle transition from being taken, which would bring the trigger to a state
  // that consumes it.
  rig.anim->SetBool("Moving", true);
  rig.anim->SetTrigger("attack");
  rig.engine.RunFrames(5);
  // No transition out of "walk" tests the trigger, so it waits.
  EXPECT_EQ(rig.anim->CurrentStateName(), "walk");
  EXPECT_TRUE(rig.anim->IsTriggerSet("attack"));
  rig.anim->SetBool("Moving", false);
  // One transition is taken in a frame here, so getting from walk to attack needs two.
  rig.engine.Frame();  // walk -> idle
  rig.engine.Frame();  // idle -> attack, consuming the trigger
  EXPECT_EQ(rig.anim->CurrentStateName(), "attack");
  EXPECT_FALSE(rig.anim->IsTriggerSet("attack"));
  // 40 frames are 0.67 s, past the 0.5 s of the attack. A trigger left set would lead from idle
  // straight back into it.
  rig.engine.RunFrames(40);  // the attack ends by its exit time and does not come back
  EXPECT_EQ(rig.anim->CurrentStateName(), "idle");

  rig.anim->SetTrigger("attack");
  rig.anim->ResetTrigger("attack");
  rig.engine.RunFrames(3);
  EXPECT_EQ(rig.anim->CurrentStateName(), "idle");
}

TEST(AnimationController, BoolConditionHoldsAState) {
  Rig rig(kUnit);
  rig.anim->SetBool("Moving", true);
  // 200 frames are more than three loops of the one-second walk, so the state is also checked
  // across the wraps.
  for (int i = 0; i < 200; ++i) {
    rig.engine.Frame();
    ASSERT_EQ(rig.anim->CurrentStateName(), "walk") << "frame " << i;
  }
  rig.anim->SetBool("Moving", false);
  rig.engine.Frame();
  EXPECT_EQ(rig.anim->CurrentStateName(), "idle");
}

TEST(AnimationController, CrossFadeSwitchesAtOnceAndBlendsOutThePreviousState) {
  Rig rig(kUnit);
  rig.engine.RunFrames(3);
  // The fade of 0.1 s lasts 6 frames: after 3 it is half done, and after 7 the previous state is
  // gone and its name empty.
  rig.anim->CrossFade("attack", 0.1f);
  EXPECT_EQ(rig.anim->CurrentStateName(), "attack");
  EXPECT_EQ(rig.anim->PreviousStateName(), "idle");
  EXPECT_FLOAT_EQ(rig.anim->NormalizedTime(), 0);
  rig.engine.RunFrames(3);
  EXPECT_EQ(rig.anim->PreviousStateName(), "idle");
  EXPECT_GT(rig.anim->BlendProgress(), 0.4f);
  rig.engine.RunFrames(4);
  EXPECT_EQ(rig.anim->PreviousStateName(), "");
  // The new state's time runs from the start of the fade, not from its end: 7 frames are 0.117 s,
  // or 0.233 of its 0.5 s.
  EXPECT_NEAR(rig.anim->NormalizedTime(), 7.0f / 60 / 0.5f, 1e-4f);
  // Into the current state again: it starts over.
  rig.anim->CrossFade("attack", 0);
  EXPECT_FLOAT_EQ(rig.anim->NormalizedTime(), 0);
}

TEST(AnimationController, UnknownNamesAreLoggedOncePerNameAndChangeNothing) {
  Log::SetEcho(false);
  LogCapture capture;
  Rig rig(kUnit);
  rig.anim->SetBool("moving", true);  // wrong case
  rig.anim->SetBool("moving", true);
  rig.anim->SetFloat("Moving", 1);  // a bool, not a float
  rig.anim->SetTrigger("Attack");
  rig.anim->CrossFade("Idle", 0.1f);
  rig.anim->CrossFade("Idle", 0.1f);
  // Six calls with four different mistakes: the repeated bool and the repeated state name are each
  // logged once. Asking for a parameter with the wrong type counts as an unknown name too.
  EXPECT_EQ(capture.Errors().size(), 4u);
  EXPECT_EQ(capture.Count(LogLevel::Error, "no bool parameter 'moving'"), 1);
  EXPECT_EQ(capture.Count(LogLevel::Error, "no float parameter 'Moving'"), 1);
  EXPECT_EQ(capture.Count(LogLevel::Error, "'Hero'"), 4);
  EXPECT_FALSE(rig.anim->GetBool("Moving"));
  EXPECT_EQ(rig.anim->CurrentStateName(), "idle");
  // Later frames must not act on the rejected calls either.
  rig.engine.RunFrames(2);
  EXPECT_EQ(rig.anim->CurrentStateName(), "idle");
  Log::SetEcho(true);
}

TEST(AnimationController, DisabledControllerNeitherAdvancesNorFires) {
  Rig rig(R"({"states": [{"name": "s", "length": 0.5, "loop": true, "events": [{"time": 0.25, "method": "Middle"}]}]})");
  rig.anim->SetEnabled(false);
  rig.engine.RunFrames(60);
  EXPECT_EQ(rig.Calls("Middle"), 0);
  // The disabled second must not be made up for later: the state is still at its start.
  EXPECT_FLOAT_EQ(rig.anim->NormalizedTime(), 0);
  rig.anim->SetEnabled(true);
  rig.engine.RunFrames(60);
  // One second is two loops of 0.5 s, with the event passed at 0.25 and 0.75.
  EXPECT_EQ(rig.Calls("Middle"), 2);
  // A time scale of 0 freezes it as well.
  rig.engine.GetClock().SetTimeScale(0);
  rig.engine.RunFrames(60);
  EXPECT_EQ(rig.Calls("Middle"), 2);
}

// The last three fields are how often each operation must have been called. The seconds used are
// whole numbers of frames, such as 2.25 * 60 = 135, so both ways of advancing cover the same time.
struct EventCase {
  const char* name;
  const char* controller;
  double seconds;  // of animation, in one step
  int begin, middle, end;
};

TEST(AnimationController, EventsFireWhenTheStateTimePassesThem) {
  // In 2.25 loops Begin falls at 0, 1 and 2, Middle at 0.5 and 1.5, and End at 1 and 2, which
  // gives 3, 2, 2. At double speed 2 s play four loops, hence four Middles. A state that does not
  // loop fires each event once however long it is held, and a state of length 0 does so even when
  // marked as looping.
  const EventCase cases[] = {
      {"once through, held at the end",
       R"({"states": [{"name": "s", "length": 1, "events": [{"time": 0, "method": "Begin"},
           {"time": 0.5, "method": "Middle"}, {"time": 1, "method": "End"}]}]})",
       3.0, 1, 1, 1},
      {"looping, 2.25 loops",
       R"({"states": [{"name": "s", "length": 1, "loop": true, "events": [{"time": 0, "method": "Begin"},
           {"time": 0.5, "method": "Middle"}, {"time": 1, "method": "End"}]}]})",
       2.25, 3, 2, 2},
      {"looping at double speed",
       R"({"states": [{"name": "s", "length": 1, "loop": true, "speed": 2, "events": [
           {"time": 0.5, "method": "Middle"}]}]})",
       2.0, 0, 4, 0},
      {"length 0, looping or not, fires once",
       R"({"states": [{"name": "s", "length": 0, "loop": true, "events": [{"time": 0, "method": "Begin"},
           {"time": 0, "method": "End"}]}]})",
       2.0, 1, 0, 1},
  };
  for (const EventCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Frame by frame, and again in a single step of the same length.
    for (bool oneStep : {false, true}) {
      // A new Rig for each pass, so that the counts start from zero.
      Rig rig(c.controller);
      // A single long step has to fire all the events it jumps over, loop after loop, and not just
      // those near its end.
      if (oneStep) rig.anim->Advance(static_cast<float>(c.seconds));
      else rig.engine.RunFrames(static_cast<int>(c.seconds * 60 + 0.5));
      EXPECT_EQ(rig.Calls("Begin"), c.begin) << (oneStep ? "one step" : "frames");
      EXPECT_EQ(rig.Calls("Middle"), c.middle) << (oneStep ? "one step" : "frames");
      EXPECT_EQ(rig.Calls("End"), c.end) << (oneStep ? "one step" : "frames");
    }
  }
}

TEST(AnimationController, EventsReachEveryComponentThatHasTheOperation) {
  Log::SetEcho(false);
  LogCapture capture;
  Rig rig(R"({"states": [{"name": "s", "length": 1, "events": [{"time": 0.1, "method": "Throw"},
      {"time": 0.2, "method": "Middle"}]}]})");
  rig.object->AddComponent<Bystander>();
  // A second component of the same type on the object; the Rig's own log pointer still means the
  // first.
  EventLog& second = rig.object->AddComponent<EventLog>();
  rig.engine.RunFrames(30);
  // Both throw; each failure is logged with its component and the frame goes on.
  EXPECT_EQ(rig.Calls("Throw"), 1);
  EXPECT_EQ(second.calls["Throw"], 1);
  EXPECT_EQ(capture.Count(LogLevel::Error, "designer mistake"), 2);
  EXPECT_EQ(capture.Count(LogLevel::Error, "animation event 'Throw'"), 2);
  // Middle lies after Throw in the same state, so reaching it shows that the exception did not
  // stop the animation.
  EXPECT_EQ(rig.Calls("Middle"), 1);
  EXPECT_EQ(second.calls["Middle"], 1);
  Log::SetEcho(true);
}

TEST(AnimationController, EventWithoutReceiverIsLoggedOnceWithItsObject) {
  Log::SetEcho(false);
  LogCapture capture;
  Rig rig(R"({"states": [{"name": "s", "length": 0.2, "loop": true, "events": [{"time": 0.1, "method": "Nobody"}]}]})");
  // 120 frames are 2 s or ten loops, so the event comes up about ten times for a single log entry.
  rig.engine.RunFrames(120);
  EXPECT_EQ(capture.Errors().size(), 1u);
  EXPECT_EQ(capture.Count(LogLevel::Error, "'Nobody'"), 1);
  EXPECT_EQ(capture.Count(LogLevel::Error, "'Hero'"), 1);
  Log::SetEcho(true);
}

TEST(AnimationController, AnEventThatSwitchesStateEndsTheOldStatesEvents) {
  Rig rig(R"({"states": [{"name": "s", "length": 1, "events": [{"time": 0.1, "method": "GoOther"},
      {"time": 0.2, "method": "End"}]}, {"name": "other", "length": 1, "events": [{"time": 0, "method": "Begin"}]}]})");
  // The step passes both 0.1 and 0.2, but GoOther leaves the state at 0.1, so End at 0.2 must not
  // fire any more.
  rig.anim->Advance(0.5f);
  EXPECT_EQ(rig.Calls("GoOther"), 1);
  EXPECT_EQ(rig.Calls("End"), 0);
  EXPECT_EQ(rig.anim->CurrentStateName(), "other");
  rig.anim->Advance(0.1f);  // the new state's start event comes with its first step
  EXPECT_EQ(rig.Calls("Begin"), 1);
}

TEST(AnimationController, ExitTimeAndFloatConditions) {
  // The two "any" transitions share one trigger and differ only in the value of n. With n at 2 the
  // first one fails and must leave the trigger set for the second.
  Rig rig(R"({
    "parameters": [{"name": "n", "type": "float"}, {"name": "go", "type": "trigger"}],
    "states": [{"name": "idle", "length": 1, "loop": true}, {"name": "a", "length": 1}, {"name": "b", "length": 1},
               {"name": "fast", "length": 1}],
    "transitions": [{"from": "any", "to": "a", "conditions": [{"parameter": "go"}, {"parameter": "n", "equals": 1}]},
                    {"from": "any", "to": "b", "conditions": [{"parameter": "go"}, {"parameter": "n", "equals": 2}]},
                    {"from": "idle", "to": "fast", "conditions": [{"parameter": "n", "above": 5}]},
                    {"from": "a", "to": "idle", "exitTime": 0.5}, {"from": "b", "to": "idle", "exitTime": 0.5}]})");
  rig.anim->SetFloat("n", 2);
  rig.anim->SetTrigger("go");
  rig.engine.Frame();
  EXPECT_EQ(rig.anim->CurrentStateName(), "b");
  // Makes 30 frames since the trigger was set, which is 0.5 s, the exit time of b. The state is
  // still b at that point, and the next two frames bring idle.
  rig.engine.RunFrames(29);
  EXPECT_EQ(rig.anim->CurrentStateName(), "b");
  rig.engine.RunFrames(2);
  // Being back in idle also shows that the trigger was consumed: n is still 2, so a set one would
  // lead to b again.
  EXPECT_EQ(rig.anim->CurrentStateName(), "idle");
  rig.anim->SetFloat("n", 5);
  rig.engine.Frame();
  EXPECT_EQ(rig.anim->CurrentStateName(), "idle");  // "above" is strict
  rig.anim->SetFloat("n", 5.5f);
  rig.engine.Frame();
  EXPECT_EQ(rig.anim->CurrentStateName(), "fast");
}

TEST(AnimationController, WithoutAnAssetItLogsAndDoesNothing) {
  Log::SetEcho(false);
  LogCapture capture;
  Engine engine;
  InstallAnimation(engine);
  auto& anim = engine.GetWorld().CreateObject("Empty").AddComponent<AnimationController>();
  anim.SetBool("Moving", true);
  anim.CrossFade("idle", 0.1f);
  engine.RunFrames(3);
  EXPECT_EQ(anim.CurrentStateName(), "");
  // One error for the SetBool and one for the CrossFade; the three frames add none.
  EXPECT_EQ(capture.Errors().size(), 2u);
  Log::SetEcho(true);
}

}  // namespace
}  // namespace engine
