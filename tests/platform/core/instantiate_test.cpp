/*
 * These tests copy scene objects with Instantiate and check what the copy shares with the original
 * and what it gets of its own. Soldier lists its fields in Describe, and the listed ones are
 * copied; references into the copied tree move to the copy, and others stay as they are. The
 * originals are templates, whose hooks stay silent, or live objects.
 */
#include "platform/core/instantiate.h"
#include "platform/core/callback_list.h"
#include "platform/loop/engine.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A plain struct with its own Describe, so the test also covers fields nested inside a field.
struct Stats {
  int level = 1;
  std::vector<float> steps;
  void Describe(Schema& s) {
    s.Field("level", level);
    s.Field("steps", steps);
  }
};

class Soldier final : public Component {
  ENGINE_COMPONENT(Soldier, Component)
 public:
  float MaxHealth = 10;
  Ref<Transform> weapon;
  Ref<Soldier> buddy;
  Ref<SceneObject> outside;
  std::vector<Ref<Transform>> points;
  Stats stats;
  CallbackList<> OnDeath;
  int health = 0;  // run-time state, not listed
  bool created = false;
  bool sawWeaponOnCreate = false;

  // A field missing from this list starts at its default in a copy, as health does.
  void Describe(Schema& s) override {
    Base::Describe(s);
    s.Field("MaxHealth", MaxHealth);
    s.Field("weapon", weapon);
    s.Field("buddy", buddy);
    s.Field("outside", outside);
    s.Field("points", points);
    s.Field("stats", stats);
    s.Field("OnDeath", OnDeath);
  }
  void OnCreate() override {
    created = true;
    // Notes whether the reference was already set when the hook ran, which cannot be seen
    // afterwards.
    sawWeaponOnCreate = static_cast<bool>(weapon);
  }
};

class Copies : public ::testing::Test {
 protected:
  Engine engine;
  World& world = engine.GetWorld();
};

TEST_F(Copies, TemplateCopiesRedirectInternalRefsAndKeepExternalOnes) {
  SceneObject& scenery = world.CreateObject("Scenery");
  SceneObject& tpl = world.CreateTemplate("Soldier");
  // The hand is a child of the template and lives among the templates as well, so references to it
  // are internal to the copy.
  SceneObject& hand = world.CreateObjectIn(world.Templates(), "Hand", &tpl.GetTransform(), true);
  Soldier& s = tpl.AddComponent<Soldier>();
  Soldier& handSoldier = hand.AddComponent<Soldier>();
  s.MaxHealth = 42;
  s.weapon = hand.GetTransform();
  // Refers to a component on the child, not to a scene object or transform, so the redirect has to
  // find the matching component in the copy.
  s.buddy = handSoldier;
  s.outside = scenery;
  // One internal and one external reference in the same list: each element must be decided by
  // itself.
  s.points = {Ref<Transform>(hand.GetTransform()), Ref<Transform>(scenery.GetTransform())};
  s.stats = {3, {1.5f, 2.5f}};
  s.OnDeath.entries.push_back({Ref<Object>(hand), "SetActive", false});
  // Must not reach the copies, which are expected to have 0.
  s.health = 99;
  EXPECT_FALSE(s.created);  // templates never run hooks

  SceneObject& a = Instantiate(tpl);
  SceneObject& b = Instantiate(tpl, vec3(5, 0, 0), Identity());
  for (SceneObject* copy : {&a, &b}) {
    Soldier& c = *copy->GetComponent<Soldier>();
    Transform& copiedHand = copy->GetTransform().Child(0);
    EXPECT_EQ(copy->Name(), "Soldier(Clone)");
    EXPECT_EQ(copiedHand.Owner().Name(), "Hand");
    EXPECT_EQ(c.MaxHealth, 42);
    EXPECT_EQ(c.weapon.Get(), &copiedHand);
    EXPECT_EQ(c.buddy.Get(), copiedHand.Owner().GetComponent<Soldier>());
    EXPECT_EQ(c.outside.Get(), &scenery);
    EXPECT_EQ(c.points[0].Get(), &copiedHand);
    EXPECT_EQ(c.points[1].Get(), &scenery.GetTransform());
    EXPECT_EQ(c.stats.level, 3);
    EXPECT_EQ(c.stats.steps, (std::vector<float>{1.5f, 2.5f}));
    EXPECT_EQ(c.OnDeath.entries[0].target.Get(), &copiedHand.Owner());
    EXPECT_EQ(c.health, 0);
    EXPECT_TRUE(c.created);
    EXPECT_TRUE(c.sawWeaponOnCreate);  // fields and refs are in place before OnCreate
  }
  // Each copy must point at its own hand; a hand shared by both would break the independence
  // tested below.
  EXPECT_NE(a.GetComponent<Soldier>()->weapon.Get(), b.GetComponent<Soldier>()->weapon.Get());
  EXPECT_EQ(b.GetTransform().Position(), vec3(5, 0, 0));

  // The copies are independent: one's designer callback affects its own hand only.
  a.GetComponent<Soldier>()->OnDeath.Invoke();
  EXPECT_FALSE(a.GetTransform().Child(0).Owner().ActiveSelf());
  EXPECT_TRUE(b.GetTransform().Child(0).Owner().ActiveSelf());
}

// Without a parent argument the copy is loose and keeps the world position: the holder at 10 plus
// the local 1 gives x = 11. With a parent the local position (1, 2, 3) is kept instead.
TEST_F(Copies, LiveObjectCopyKeepsWorldPoseOrLocalPoseUnderAParent) {
  SceneObject& holder = world.CreateObject("Holder");
  holder.GetTransform().SetPosition({10, 0, 0});
  SceneObject& live = world.CreateObject("Live", &holder.GetTransform());
  live.GetTransform().SetLocalPosition({1, 2, 3});
  live.AddComponent<Soldier>().MaxHealth = 7;
  live.GetComponent<Soldier>()->health = 5;

  SceneObject& loose = Instantiate(live);
  EXPECT_EQ(loose.GetTransform().Parent(), nullptr);
  EXPECT_EQ(loose.GetTransform().Position(), vec3(11, 2, 3));
  EXPECT_EQ(loose.GetComponent<Soldier>()->MaxHealth, 7);
  // The original's 5 is run-time state and is left behind even when a live object is copied.
  EXPECT_EQ(loose.GetComponent<Soldier>()->health, 0);

  SceneObject& under = Instantiate(live, &holder.GetTransform());
  EXPECT_EQ(under.GetTransform().LocalPosition(), vec3(1, 2, 3));
}

// OnCreate is put off, not dropped: it runs once the copy is first made active.
TEST_F(Copies, InactiveOriginalGivesInactiveCopyWithoutHooks) {
  SceneObject& tpl = world.CreateTemplate("Off");
  tpl.SetActive(false);
  tpl.AddComponent<Soldier>();
  SceneObject& copy = Instantiate(tpl);
  EXPECT_FALSE(copy.ActiveSelf());
  EXPECT_FALSE(copy.GetComponent<Soldier>()->created);
  copy.SetActive(true);
  EXPECT_TRUE(copy.GetComponent<Soldier>()->created);
}

TEST_F(Copies, InstantiatingAComponentReturnsTheCopysComponent) {
  SceneObject& tpl = world.CreateTemplate("T");
  Soldier& s = tpl.AddComponent<Soldier>();
  s.MaxHealth = 3;
  // The whole owning object is copied, as its name shows, and the result is the component in the
  // copy that matches s.
  Soldier& copy = Instantiate(s);
  EXPECT_NE(&copy, &s);
  EXPECT_EQ(copy.MaxHealth, 3);
  EXPECT_EQ(copy.Owner().Name(), "T(Clone)");
}

}  // namespace
}  // namespace engine
