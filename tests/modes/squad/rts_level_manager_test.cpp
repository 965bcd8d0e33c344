/*
 * Checks the squad level's countdown to the attack phase, how its manager is looked up, and how
 * the HUD shows the time left. The tests advance whole frames at 60 a second and read the
 * manager's fields, or go through the shell link the HUD uses.
 */
#include "modes/squad/rts_level_manager.h"

#include "platform/anim/animation_controller.h"
#include "platform/ui/label.h"
#include "shell/player_data.h"
#include "shell/squad_battle_link.h"
#include "shell/ui_level_manager.h"
#include "tests/modes/squad/squad_world.h"

namespace game::testing {
namespace {

class RtsLevelManagerTest : public SquadWorld {};

TEST_F(RtsLevelManagerTest, StartGoldReplacesTheBalanceAndTheAttackPhaseBeginsAtTenSecondsForGood) {
  PlayerData::CurrentData().Coins = 999;
  manager->StartGold = 150;
  manager->TimeToAttackPhase = 10;
  Frames(1);
  EXPECT_EQ(PlayerData::CurrentData().Coins, 150);
  // This makes 599 frames, about 9.98 seconds, one frame short of the switch.
  Frames(598);
  EXPECT_FALSE(manager->AttackPhase);
  Frames(1);  // frame 600: ten seconds have elapsed
  EXPECT_TRUE(manager->AttackPhase);
  const float tmr = manager->_tmr;
  Frames(60);
  EXPECT_TRUE(manager->AttackPhase);
  EXPECT_FLOAT_EQ(manager->_tmr, tmr);
  EXPECT_NEAR(manager->TimerBeforeBattle(), 0, 1e-4f);
}

// The first call succeeds while the manager lives; after its destruction the lookup must give
// null, then find the newly created one.
TEST_F(RtsLevelManagerTest, InstanceIsSearchedWhenTheCachedOneIsGone) {
  EXPECT_EQ(RTS_LevelManager::Instance(), manager);
  world.Destroy(manager->Owner());
  Frames(1);
  EXPECT_EQ(RTS_LevelManager::Instance(), nullptr);
  EXPECT_FALSE(SquadTimeBeforeBattle().has_value());
  auto& next = world.CreateObject("Next").AddComponent<RTS_LevelManager>();
  EXPECT_EQ(RTS_LevelManager::Instance(), &next);
}

TEST_F(RtsLevelManagerTest, TheHudCountdownReadsTheManager) {
  manager->TimeToAttackPhase = 3.2f;
  EXPECT_EQ(SquadTimeBeforeBattle(), 3.2f);
  engine::SceneObject& hudObject = world.CreateObject("HUD");
  // Kept inactive until the label and animation are wired, because activation writes the text at
  // once.
  hudObject.SetActive(false);
  auto& hud = hudObject.AddComponent<UI_LevelManager>();
  auto& text = hudObject.AddComponent<engine::Label>();
  auto& anim = hudObject.AddComponent<engine::AnimationController>();
  hud.timerText.Reset(&text);
  hud.timerAnim.Reset(&anim);
  hudObject.SetActive(true);
  // Seconds are rounded up: 3.2 shows as 4, and 2.2 a second later as 3.
  EXPECT_EQ(text.text, "4 sec.");
  Seconds(1);
  EXPECT_EQ(text.text, "3 sec.");
}

}  // namespace
}  // namespace game::testing
