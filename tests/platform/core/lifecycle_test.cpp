/*
 * Runs whole engine frames and compares the callbacks that components received with an expected
 * list. Recorder components write lines such as "a.create" to one shared journal, so a single
 * comparison checks both which callbacks ran and their order. Between frames the tests activate,
 * disable, reparent or destroy objects, and Ref handles show when an object is really gone. Later
 * tests use small components of their own to check error logging and lookups.
 */
#include "platform/app/log.h"
#include "platform/loop/engine.h"
#include "tests/support/recorder.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using testing::Journal;
using testing::Recorder;
using Lines = std::vector<std::string>;

class Lifecycle : public ::testing::Test {
 protected:
  // The journal is shared by all the tests, so lines left by an earlier one would spoil the
  // comparisons.
  void SetUp() override { Journal().clear(); }
  Engine engine;
  // Bound from engine, so it must stay declared after it.
  World& world = engine.GetWorld();
};

// Creates another object with a recorder during its first update.
class Spawner final : public Recorder {
  ENGINE_COMPONENT(Spawner, Recorder)
 public:
  // The base call comes first so that "spawner.update" is in the journal before the child's lines.
  // The flag limits the spawning to one child, however many frames run.
  void OnUpdate() override {
    Recorder::OnUpdate();
    if (!spawned_) World::Current().CreateObject("child").AddComponent<Recorder>();
    spawned_ = true;
  }

 private:
  bool spawned_ = false;
};

TEST_F(Lifecycle, CreatedActiveRunsCreateEnableThenStartBeforeFirstUpdate) {
  world.CreateObject("a").AddComponent<Recorder>();
  EXPECT_EQ(Journal(), (Lines{"a.create", "a.enable"}));
  engine.Frame();
  engine.Frame();
  EXPECT_EQ(Journal(), (Lines{"a.create", "a.enable", "a.start", "a.update", "a.late", "a.update", "a.late"}));
}

TEST_F(Lifecycle, ActivatedLaterCreatesOnActivationOnly) {
  SceneObject& o = world.CreateObject("a");
  o.SetActive(false);
  o.AddComponent<Recorder>();
  engine.Frame();
  // A component added to an inactive object gets no callback at all, not even create.
  EXPECT_TRUE(Journal().empty());
  o.SetActive(true);
  engine.Frame();
  o.SetActive(false);
  o.SetActive(true);
  // Create and start happen once. The second activation adds only an enable, because the component
  // has already been created and started.
  EXPECT_EQ(Journal(), (Lines{"a.create", "a.enable", "a.start", "a.update", "a.late", "a.disable", "a.enable"}));
}

TEST_F(Lifecycle, ObjectCreatedDuringUpdateStartsNextFrame) {
  world.CreateObject("spawner").AddComponent<Spawner>();
  engine.Frame();
  // The child is created and enabled at once, inside the spawner's update, but gets neither update
  // nor late update in that frame.
  EXPECT_EQ(Journal(), (Lines{"spawner.create", "spawner.enable", "spawner.start", "spawner.update",
                              "child.create", "child.enable", "spawner.late"}));
  Journal().clear();
  engine.Frame();
  // Every pending start comes before the frame's updates.
  EXPECT_EQ(Journal(), (Lines{"child.start", "spawner.update", "child.update", "spawner.late", "child.late"}));
}

TEST_F(Lifecycle, ChildrenFollowTheirParentsActivation) {
  SceneObject& parent = world.CreateObject("p");
  SceneObject& child = world.CreateObject("c", &parent.GetTransform());
  child.AddComponent<Recorder>();
  parent.SetActive(false);
  // The child's own flag stays set; only its effective state follows the parent. That is why it
  // comes back without being activated itself.
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_FALSE(child.ActiveInHierarchy());
  parent.SetActive(true);
  EXPECT_EQ(Journal(), (Lines{"c.create", "c.enable", "c.disable", "c.enable"}));
}

TEST_F(Lifecycle, DisabledComponentGetsCreateButNoEnableOrUpdates) {
  SceneObject& o = world.CreateObject("a");
  o.SetActive(false);
  Recorder& r = o.AddComponent<Recorder>();
  r.SetEnabled(false);
  o.SetActive(true);
  engine.Frame();
  // Create depends on the object being active, while enable, start and the updates also need the
  // component to be enabled.
  EXPECT_EQ(Journal(), (Lines{"a.create"}));
  r.SetEnabled(true);
  engine.Frame();
  EXPECT_EQ(Journal(), (Lines{"a.create", "a.enable", "a.start", "a.update", "a.late"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
  SceneObject& parent = world.CreateObject("p");
  parent.AddComponent<Recorder>();
  SceneObject& child = world.CreateObject("c", &parent.GetTransform());
  child.AddComponent<Recorder>();
  // The Refs can still be tested after the objects die, which the plain references cannot.
  Ref<SceneObject> p = parent;
  Ref<SceneObject> c = child;
  engine.Frame();
  Journal().clear();

  Destroy(parent);
  EXPECT_TRUE(p);  // still there until the frame ends
  engine.Frame();
  EXPECT_FALSE(p);
  EXPECT_FALSE(c);
  // Both objects still get their full last frame. Teardown then goes from child to parent, with
  // disable before destroy on each.
  EXPECT_EQ(Journal(), (Lines{"p.update", "c.update", "p.late", "c.late", "c.disable", "c.destroy", "p.disable",
                              "p.destroy"}));
  // Going through a Ref to a dead object throws instead of touching freed memory.
  EXPECT_THROW(p->Name(), MissingReference);
}

TEST_F(Lifecycle, DelayedDestroyCountsScaledTimeAndFreezesAtTimeScaleZero) {
  Ref<SceneObject> o = world.CreateObject("a");
  Destroy(*o, 0.5f);
  engine.RunFrames(20);  // 0.33 s
  ASSERT_TRUE(o);
  Time::SetTimeScale(0);
  engine.RunFrames(100);
  ASSERT_TRUE(o);
  // The 100 frames at scale 0 added nothing, so counting resumes at 20/60 s. Nine more frames make
  // 29/60, about 0.483 s, and the tenth reaches 0.5 s.
  Time::SetTimeScale(1);
  engine.RunFrames(9);  // past 0.5 s
  ASSERT_TRUE(o);       // the frame in which the time scale came back still had zero time
  engine.Frame();
  EXPECT_FALSE(o);
}

TEST_F(Lifecycle, DestroyingOneComponentKeepsTheObject) {
  SceneObject& o = world.CreateObject("a");
  Ref<Recorder> r = o.AddComponent<Recorder>();
  Destroy(*r);
  engine.Frame();
  EXPECT_FALSE(r);
  EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
  // The component still runs its frame before it is disabled and destroyed.
  EXPECT_EQ(Journal(), (Lines{"a.create", "a.enable", "a.start", "a.update", "a.late", "a.disable", "a.destroy"}));
}

// Nothing assigns the reference, so each update throws MissingReference.
class Thrower final : public Component {
  ENGINE_COMPONENT(Thrower, Component)
 public:
  Ref<Transform> missing;
  void OnUpdate() override { missing->Position(); }
};

// Counts its updates, which shows whether the loop got past a component that threw.
class Counter final : public Component {
  ENGINE_COMPONENT(Counter, Component)
 public:
  int updates = 0;
  void OnUpdate() override { ++updates; }
};

TEST_F(Lifecycle, AnExceptionInOneUpdateIsLoggedAndTheNextComponentStillUpdates) {
  // The error is expected, so echo is off while it is logged and goes back on before the checks.
  Log::SetEcho(false);
  SceneObject& parent = world.CreateObject("Level");
  world.CreateObject("Archer", &parent.GetTransform()).AddComponent<Thrower>();
  Counter& counter = world.CreateObject("b").AddComponent<Counter>();
  LogCapture log;
  engine.Frame();
  Log::SetEcho(true);
  EXPECT_EQ(counter.updates, 1);
  const auto errors = log.Errors();
  ASSERT_EQ(errors.size(), 1u);
  const std::string& e = errors[0];
  // The message must name the exception, the component type, the object's full path and the
  // callback, enough to find the culprit in a scene.
  EXPECT_NE(e.find("MissingReference"), std::string::npos) << e;
  EXPECT_NE(e.find("Thrower"), std::string::npos) << e;
  EXPECT_NE(e.find("Level/Archer"), std::string::npos) << e;
  EXPECT_NE(e.find("OnUpdate"), std::string::npos) << e;
}

TEST_F(Lifecycle, LookupsSeeActiveObjectsOnly) {
  SceneObject& a = world.CreateObject("a");
  a.AddComponent<Counter>();
  SceneObject& b = world.CreateObject("b", &a.GetTransform());
  Counter& inChild = b.AddComponent<Counter>();
  b.SetTag("GameController");
  EXPECT_EQ(FindObjectsOfType<Counter>().size(), 2u);
  EXPECT_EQ(world.FindWithTag("GameController"), &b);
  // The search starts at the object itself, so it finds b's own component and not the one on a.
  EXPECT_EQ(b.GetComponentInParent<Counter>(), &inChild);
  EXPECT_EQ(world.Find("a/b"), &b);
  b.SetActive(false);
  EXPECT_EQ(FindObjectsOfType<Counter>().size(), 1u);
  EXPECT_EQ(world.FindWithTag("GameController"), nullptr);
  EXPECT_EQ(a.GetComponentsInChildren<Counter>().size(), 1u);
  // Passing true includes components on inactive objects, so b's is counted again.
  EXPECT_EQ(a.GetComponentsInChildren<Counter>(true).size(), 2u);
}

}  // namespace
}  // namespace engine
