/*
 * These tests invoke callback lists and read the order and arguments of the calls from a shared
 * log of strings. A list holds designer entries, which name a target, a method and an optional
 * constant, and listeners added in code. Target describes its methods to the schema by name, and
 * that is how an entry reaches them. The remaining tests cover conversions, missing targets,
 * failing entries and owners that are gone.
 */
#include "platform/core/callback_list.h"
#include "platform/app/log.h"
#include "platform/loop/engine.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// Shared by the components and the listeners, so one vector shows their order relative to each
// other; the fixture clears it before each test.
std::vector<std::string> calls;

class Target final : public Component {
  ENGINE_COMPONENT(Target, Component)
 public:
  void Describe(Schema& s) override {
    Base::Describe(s);
    s.Method("Ping", &Target::Ping);
    s.Method("Add", &Target::Add);
    s.Method("Hit", &Target::Hit);
    s.Method("Go", &Target::Go);
    s.Method("Turn", &Target::Turn);
  }
  void Go(vec3 p) { calls.push_back(fmt::format("{}.Go {} {} {}", Name(), p.x, p.y, p.z)); }
  // Records where the rotation sends the forward axis, because equal rotations can be written as
  // different quaternions or angles.
  void Turn(quat q) {
    const vec3 f = q * kForward;
    // For -0.001 the rounding gives -0.0, and adding +0.0 turns that into 0.0.
    auto shown = [](float v) { return std::round(v * 100) / 100 + 0.0f; };  // no "-0.00"
    calls.push_back(fmt::format("{}.Turn {:.2f} {:.2f} {:.2f}", Name(), shown(f.x), shown(f.y), shown(f.z)));
  }
  void Ping() { calls.push_back(Name() + ".Ping"); }
  void Add(int n) { calls.push_back(Name() + ".Add " + std::to_string(n)); }
  void Hit(Target& other) { calls.push_back(Name() + ".Hit " + other.Name()); }
};

class Callbacks : public ::testing::Test {
 protected:
  void SetUp() override { calls.clear(); }
  // The order of these members matters: world refers to the engine, and a and b are created in
  // that world.
  Engine engine;
  World& world = engine.GetWorld();
  Target& a = world.CreateObject("a").AddComponent<Target>();
  Target& b = world.CreateObject("b").AddComponent<Target>();
};

// The first listener is added before any entry and still runs after all three, so the groups are
// ordered first and the order of adding counts only within each.
TEST_F(Callbacks, DesignerEntriesFirstThenSubscribersInOrder) {
  CallbackList<int> list;
  list.AddListener([](int n) { calls.push_back("first " + std::to_string(n)); });
  list.entries.push_back({Ref<Object>(b), "Add", {}});   // takes the invoked value
  list.entries.push_back({Ref<Object>(a), "Add", 7});    // a designer constant wins
  list.entries.push_back({Ref<Object>(a), "Ping", {}});  // takes nothing, still called
  list.AddListener([](int n) { calls.push_back("second " + std::to_string(n)); });
  list.Invoke(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"b.Add 3", "a.Add 7", "a.Ping", "first 3", "second 3"}));
}

TEST_F(Callbacks, EmptyListDoesNothingAndMissingTargetsAreSkipped) {
  CallbackList<> empty;
  empty.Invoke();
  CallbackList<> list;
  list.entries.push_back({nullptr, "Ping", {}});
  list.entries.push_back({Ref<Object>(a), "Ping", {}});
  list.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Ping"}));
}

TEST_F(Callbacks, ObjectArgumentsAndSceneObjectTargets) {
  CallbackList<> list;
  // Hit wants a Target, but the argument is the scene object that carries one.
  list.entries.push_back({Ref<Object>(a), "Hit", Ref<Object>(b.Owner())});  // object stands for its Target
  // The target may be the scene object itself, with the method one of its own.
  list.entries.push_back({Ref<Object>(b.Owner()), "SetActive", false});
  list.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Hit b"}));
  EXPECT_FALSE(b.Owner().ActiveSelf());
}

TEST_F(Callbacks, VectorArgumentsAndRotationsAsEulerDegrees) {
  CallbackList<vec3> list;
  list.entries.push_back({Ref<Object>(a), "Go", vec3(1, 2, 3)});  // a constant
  list.entries.push_back({Ref<Object>(b), "Go", {}});             // the invoked value
  // A yaw of 90 degrees turns forward, which is +z, to +x, so a.Turn shows 1 0 0; the invoked yaw
  // of -90 gives b the opposite.
  list.entries.push_back({Ref<Object>(a), "Turn", vec3(0, 90, 0)});
  list.entries.push_back({Ref<Object>(b), "Turn", {}});  // a vec3 handed on is Euler degrees too
  list.Invoke(vec3(0, -90, 0));
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Go 1 2 3", "b.Go 0 -90 0", "a.Turn 1.00 0.00 0.00",
                                             "b.Turn -1.00 0.00 0.00"}));
  // A rotation handed on by a list arrives as the same rotation.
  CallbackList<quat> turns;
  turns.entries.push_back({Ref<Object>(a), "Turn", {}});
  calls.clear();
  // A half turn about y sends +z to -z. Read as Euler degrees instead, the quaternion's parts
  // would give another direction.
  turns.Invoke(EulerToQuat({0, 180, 0}));
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Turn 0.00 0.00 -1.00"}));
}

// One failure must not stop the rest. The three errors come in running order: the unknown method,
// the text that is no int, then the exception from the listener.
TEST_F(Callbacks, BadEntriesAreLoggedAndTheRestStillRun) {
  Log::SetEcho(false);
  LogCapture log;
  CallbackList<> list;
  list.entries.push_back({Ref<Object>(a), "NoSuchThing", {}});
  list.entries.push_back({Ref<Object>(a), "Add", std::string("seven")});
  list.entries.push_back({Ref<Object>(a), "Ping", {}});
  list.AddListener([] { throw std::out_of_range("index 4 of 2"); });
  list.AddListener([] { calls.push_back("after"); });
  list.Invoke();
  Log::SetEcho(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Ping", "after"}));
  const auto errors = log.Errors();
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].find("no operation 'NoSuchThing'"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("cannot take \"seven\""), std::string::npos) << errors[1];
  EXPECT_NE(errors[2].find("std::out_of_range: index 4 of 2"), std::string::npos) << errors[2];
}

TEST_F(Callbacks, SubscribersOfADestroyedOwnerAreSkipped) {
  CallbackList<> list;
  // Passing b ties the listener to it, although the lambda itself does not use b.
  list.AddListener(b, [] { calls.push_back("b's"); });
  list.Invoke();
  Destroy(b.Owner());
  // A frame runs between Destroy and the second Invoke, so the check is about the state after that
  // frame. From here on b must not be touched.
  engine.Frame();
  list.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"b's"}));
}

}  // namespace
}  // namespace engine
