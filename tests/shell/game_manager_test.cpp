/*
 * Checks what a GameManager does to the settings store and the player record when it starts, and
 * how its interstitial cooldown runs frame by frame. Each test adds the manager to a new object,
 * and StartEngine plays the part of a relaunch that keeps the stored settings. A test that
 * relaunches must therefore save or flush first and create the manager again afterwards.
 */
#include "shell/game_manager.h"

#include "platform/app/application.h"
#include "tests/shell/shell_fixture.h"

namespace game {
namespace {

using engine::LogCapture;
using engine::LogLevel;

class GameManagerTest : public testing::ShellTest {
 protected:
  GameManager& StartGame() { return World().CreateObject("GameManager").AddComponent<GameManager>(); }
};

TEST_F(GameManagerTest, FirstRunStoresTheVersionAndAFreshRecord) {
  StartGame();
  EXPECT_EQ(StoredText("sh"), engine::Application::Version());
  EXPECT_NE(StoredText("playerdata").find("\"Coins\":100"), std::string::npos);
  EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
}

// The stored version is compared at start: an equal one keeps the 321 coins, a different one
// brings back 100 coins and mission -1 and stores the current version.
TEST_F(GameManagerTest, VersionDecidesWhetherTheRecordSurvivesANewRun) {
  StartGame();
  PlayerData::CurrentData().Coins = 321;
  PlayerData::CurrentData().lastCompletedMission = 1;
  PlayerData::CurrentData().SaveData();

  StartEngine();  // the same version starts again
  StartGame();
  EXPECT_EQ(PlayerData::CurrentData().Coins, 321);

  Store().SetString("sh", "0.0.0-older");  // as if an older build had run last
  Store().Flush();
  StartEngine();
  StartGame();
  EXPECT_EQ(PlayerData::CurrentData().Coins, 100);
  EXPECT_EQ(PlayerData::CurrentData().lastCompletedMission, -1);
  EXPECT_EQ(StoredText("sh"), engine::Application::Version());
}

TEST_F(GameManagerTest, InstanceLogsOnFirstUseAndFindsTheManager) {
  // The manager exists before the capture begins, so the single error counted below comes from the
  // first of the two lookups.
  GameManager& gm = StartGame();
  LogCapture log;
  EXPECT_EQ(GameManager::Instance(), &gm);
  EXPECT_EQ(GameManager::Instance(), &gm);
  EXPECT_EQ(log.Count(LogLevel::Error, "Game manager called first time."), 1);
}

TEST_F(GameManagerTest, AdvertisingIsInert) {
  GameManager& gm = StartGame();
  bool called = false;
  EXPECT_FALSE(gm.CanShowInterstitial());
  EXPECT_FALSE(gm.IsLoadRewardAds());
  EXPECT_FALSE(gm.TryShowInterstitial("level_end", [&] { called = true; }));
  // One flag serves both callbacks, so it stays false only if neither the reward nor the other
  // path runs.
  EXPECT_FALSE(gm.ShowReward("coins", [&] { called = true; }, [&] { called = true; }));
  EXPECT_FALSE(called);
}

TEST_F(GameManagerTest, CooldownCountsWholeRealSecondsEvenWhenTheGameIsPaused) {
  GameManager& gm = StartGame();
  engine::Time::SetTimeScale(0);
  // The wait goes in whole seconds, so 2.5 s lasts until the third one: 180 frames at 60 a second.
  // At frame 179 the requested 2.5 s are over and the flag is still off.
  gm.ResetInterstitialCooldown(2.5f);
  Engine().RunFrames(179);  // 2.98 s
  EXPECT_FALSE(gm.canShowInterstitial);
  Engine().RunFrames(1);  // 3 s
  EXPECT_TRUE(gm.canShowInterstitial);
  EXPECT_FALSE(gm.interCooldownCoroutine.Running());
}

TEST_F(GameManagerTest, ACooldownRestartedLaterCountsFromTheSecondCall) {
  GameManager& gm = StartGame();
  gm.ResetInterstitialCooldown(5);
  Engine().RunFrames(180);
  // The first cooldown would end at frame 300, the second at 180 + 300 = 480. The check at frame
  // 479 fails if the first one is still running.
  gm.ResetInterstitialCooldown(5);
  Engine().RunFrames(299);
  EXPECT_FALSE(gm.canShowInterstitial);
  Engine().RunFrames(1);
  EXPECT_TRUE(gm.canShowInterstitial);
}

}  // namespace
}  // namespace game
