/*
 * Exercises two static hooks through which a game mode can hold back attacks and reward kills
 * without units knowing the mode. They settle competing installers in opposite ways: the earliest
 * gate still present decides, while the latest reward replaces the one before it. Both are tied to
 * an owner component and vanish when it is destroyed. As the hooks outlive a single test, each
 * test ends with its own installs withdrawn.
 */
#include "units/mode_seam.h"

#include "platform/core/world.h"
#include "platform/loop/engine.h"
#include "units/unit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

// An empty component, needed only because hooks are installed in the name of an owner.
class Installer final : public engine::Component {
  ENGINE_COMPONENT(Installer, Component)
};

class ModeSeamTest : public ::testing::Test {
 protected:
  Installer& Make(const char* name) { return world.CreateObject(name).AddComponent<Installer>(); }

  engine::Engine engine;
  engine::World& world = engine.GetWorld();
};

TEST_F(ModeSeamTest, WithoutAGateUnitsAttackAndTheFirstInstalledGateThatStillRunsDecides) {
  EXPECT_TRUE(AttackGate::Open());
  Installer& first = Make("First");
  Installer& second = Make("Second");
  bool firstOpen = false;
  // The gate captures the local by reference and is asked anew on each Open call, so changing
  // firstOpen later changes the answer without installing again.
  AttackGate::Install(first, [&] { return firstOpen; });
  AttackGate::Install(second, [] { return true; });
  EXPECT_FALSE(AttackGate::Open()) << "a later gate changes nothing while the first is there";
  firstOpen = true;
  EXPECT_TRUE(AttackGate::Open());
  firstOpen = false;
  // Its owner destroyed without a disable hook, the gate goes with it.
  world.DestroyNow(first);
  EXPECT_TRUE(AttackGate::Open());
  AttackGate::Remove(second);
  Installer& third = Make("Third");
  AttackGate::Install(third, [] { return false; });
  AttackGate::Install(third, [] { return true; });  // installing again replaces its own gate
  // Had the second install been added behind the first, the older gate would still decide and this
  // would be false.
  EXPECT_TRUE(AttackGate::Open());
  AttackGate::Remove(third);
  EXPECT_TRUE(AttackGate::Open());
}

TEST_F(ModeSeamTest, TheLastInstalledKillRewardIsGivenAndOnlyItsOwnerRemovesIt) {
  Unit& victim = world.CreateObject("Victim").AddComponent<Unit>();
  EXPECT_FALSE(KillReward::Give(victim));
  Installer& first = Make("First");
  Installer& second = Make("Second");
  std::vector<std::string> given;
  KillReward::Install(first, [&](Unit& u) { given.push_back("first " + u.Name()); });
  KillReward::Install(second, [&](Unit& u) { given.push_back("second " + u.Name()); });
  // The result tells whether a reward was installed to give, not what it did.
  EXPECT_TRUE(KillReward::Give(victim));
  KillReward::Remove(first);  // not the installed one: nothing changes
  EXPECT_TRUE(KillReward::Give(victim));
  // Both kills went to the second owner; the first reward neither ran alongside it nor came back.
  EXPECT_EQ(given, (std::vector<std::string>{"second Victim", "second Victim"}));
  world.DestroyNow(second.Owner());
  EXPECT_FALSE(KillReward::Give(victim)) << "gone with its owner";
  KillReward::Install(first, [&](Unit&) { given.push_back("first"); });
  KillReward::Remove(first);
  EXPECT_FALSE(KillReward::Give(victim));
}

}  // namespace
}  // namespace game
