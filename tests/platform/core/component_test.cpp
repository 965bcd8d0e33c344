/*
 * These tests check which hooks a component type is known to override, as bits worked out from its
 * class declaration. Small components override different hooks, some through a base class, and the
 * tests compare the bits with what each overrides. The last test follows the combined bits of a
 * scene object while components come and go.
 */
#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/loop/engine.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class Quiet final : public Component {
  ENGINE_COMPONENT(Quiet, Component)
 public:
  void OnUpdate() override {}
};

class Greeter final : public Component {
  ENGINE_COMPONENT(Greeter, Component)
 public:
  void OnTriggerEnter(Collider&) override {}
};

class Watcher final : public Component {
  ENGINE_COMPONENT(Watcher, Component)
  // Overrides declared private count as well.
  void OnTriggerEnter(Collider&) override {}
  void OnTriggerStay(Collider&) override {}
  void OnTriggerExit(Collider&) override {}
};

// A base that is meant to be derived from uses ENGINE_OBJECT, while the final types use
// ENGINE_COMPONENT.
class StayingBase : public Component {
  ENGINE_OBJECT(StayingBase, Component)
 public:
  void OnTriggerStay(Collider&) override {}
};

class FromStayingBase final : public StayingBase {
  ENGINE_COMPONENT(FromStayingBase, StayingBase)
 public:
  void OnTriggerExit(Collider&) override {}
};

// FromStayingBase overrides only the exit hook itself; its stay bit comes from the base. Quiet has
// an update hook, which must not show up among the trigger bits.
TEST(ComponentTest, TheDeclarationKnowsWhichTriggerHooksATypeOverridesOnItsWayDown) {
  EXPECT_EQ(Quiet().TriggerHooks(), 0);
  EXPECT_EQ(Greeter().TriggerHooks(), kTriggerEnterHook);
  EXPECT_EQ(Watcher().TriggerHooks(), kAllTriggerHooks);
  EXPECT_EQ(FromStayingBase().TriggerHooks(), kTriggerStayHook | kTriggerExitHook);
}

class LateBase : public Component {
  ENGINE_OBJECT(LateBase, Component)
 public:
  void OnLateUpdate() override {}
};

class Stepper final : public LateBase {
  ENGINE_COMPONENT(Stepper, LateBase)
  void OnStart() override {}
  void OnPhysicsStep() override {}
};

// Stepper gets the late update bit from LateBase and adds start and physics step, which it
// declares private.
TEST(ComponentTest, TheDeclarationKnowsWhichFrameHooksATypeOverridesOnItsWayDown) {
  EXPECT_EQ(Quiet().FrameHooks(), kUpdateHook);
  EXPECT_EQ(Greeter().FrameHooks(), 0);
  EXPECT_EQ(Stepper().FrameHooks(), kStartHook | kLateUpdateHook | kPhysicsStepHook);
}

TEST(ComponentTest, AnObjectHandlesTheTriggerHooksOfTheComponentsItHasNow) {
  Engine engine;
  World& world = engine.GetWorld();
  SceneObject& o = world.CreateObject("O");
  o.AddComponent<Quiet>();
  EXPECT_EQ(o.HandledTriggerHooks(), 0);
  // Taken after Quiet is added, so the comparison at the end covers only the later changes.
  const uint64_t before = SceneObject::HooksEpoch();
  Greeter& greeter = o.AddComponent<Greeter>();
  o.AddComponent<FromStayingBase>();
  // Enter comes from Greeter, stay and exit from FromStayingBase; together they are all three.
  EXPECT_EQ(o.HandledTriggerHooks(), kAllTriggerHooks);
  // Destroys at once, with no frame run, so the bits must be right immediately after. The greeter
  // reference is dead from here.
  world.DestroyNow(greeter);
  EXPECT_EQ(o.HandledTriggerHooks(), kTriggerStayHook | kTriggerExitHook);
  EXPECT_GT(SceneObject::HooksEpoch(), before);  // copies of the bits know they are stale
}

}  // namespace
}  // namespace engine
