/*
 * Checks the rule that compares the player's coins with a target, shows the progress on a label
 * and fires an event once. The fixture puts the rule and its label on one object, with a target of
 * 60 and a counter as the listener. Pay changes the balance and then runs a frame, so the rule has
 * caught up before the test looks.
 */
#include "levels/coin_target.h"

#include "platform/app/log.h"
#include "platform/core/world.h"
#include "platform/loop/engine.h"
#include "platform/store/settings_store.h"
#include "shell/player_data.h"

#include <gtest/gtest.h>

namespace game {
namespace {

class CoinTargetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    // The in-memory store goes in before the player data is loaded, so the test does not depend on
    // a save on disk.
    engine::InstallSettingsStore(engine, engine::SettingsStore::InMemory());
    PlayerData::LoadData(nullptr);
    // The balance is reached through static calls and outlives a test, so it is set back to zero
    // here.
    PlayerData::CurrentData().Coins = 0;
    engine::SceneObject& o = engine.GetWorld().CreateObject("Level");
    label = &o.AddComponent<engine::Label>();
    rule = &o.AddComponent<CoinTarget>();
    rule->target = 60;
    rule->label.Reset(label);
    rule->prefix = "Coins ";
    rule->onReached.AddListener([this] { ++fired; });
  }
  void TearDown() override { engine::Log::SetEcho(true); }
  void Pay(int coins) {
    PlayerData::CurrentData().Coins += coins;
    engine.RunFrames(1);
  }

  engine::Engine engine;
  engine::Label* label = nullptr;
  CoinTarget* rule = nullptr;
  int fired = 0;
};

TEST_F(CoinTargetTest, FiresOnceWhenTheBalanceReachesTheTargetAndShowsTheProgress) {
  Pay(52);
  EXPECT_EQ(label->text, "Coins 52/60");
  Pay(7);
  EXPECT_EQ(fired, 0) << "one short of the target";
  Pay(1);
  EXPECT_EQ(fired, 1) << "exactly at the target";
  EXPECT_EQ(label->text, "Coins 60/60");
  // Spent below the target and paid up again, or far past it: still the one win.
  Pay(-20);
  Pay(40);
  engine.RunFrames(5);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(label->text, "Coins 80/60");
}

// A purchase the balance did not cover leaves it below zero, and the label says so.
TEST_F(CoinTargetTest, ANegativeBalanceIsShownAndIsFarFromTheTarget) {
  Pay(-2);
  EXPECT_EQ(label->text, "Coins -2/60");
  EXPECT_EQ(fired, 0);
}

TEST_F(CoinTargetTest, ABalanceThatAlreadyHoldsTheTargetFiresOnTheFirstFrame) {
  PlayerData::CurrentData().Coins = 75;
  // The first frame reaches the target; the other two would show a second firing.
  engine.RunFrames(3);
  EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace game
