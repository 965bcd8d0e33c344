#include "app/autoplay/gathering_bot.h"

#include "app/autoplay/hand.h"
#include "app/autoplay/screen_targets.h"
#include "app/game_setup.h"
#include "modes/gathering/player_assist_dummy.h"
#include "modes/gathering/workers_spawner_auto.h"
#include "platform/app/application.h"
#include "platform/core/world.h"
#include "platform/input/input_service.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "shell/player_data.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <vector>

namespace game_app {
namespace {

// The shipped mine with the bot at the controls, and without the level's own free workers, so
// every worker there is one the bot bought.
class GatheringBotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    options.headless = true;
    options.dataDir = folder.Path().string();
    std::vector<std::string> errors;
    game = SetUpGame(engine, AssetsFolder(std::nullopt), errors);
    ASSERT_TRUE(errors.empty()) << errors[0];
    ASSERT_TRUE(SetUpPlay(engine, options, errors)) << (errors.empty() ? "" : errors[0]);
    input = engine.FindService<engine::InputService>();
    hand = std::make_unique<Hand>(*input);
    ASSERT_TRUE(game.scenes->LoadSceneNow("Mine_01"));
    for (game::WorkersSpawnerAuto* free : engine.GetWorld().FindObjectsOfType<game::WorkersSpawnerAuto>())
      free->SetEnabled(false);
    engine.RunFrames(60);  // the mine buttons slide in
  }
  void TearDown() override { engine::Application::SetTargetFrameRate(engine::Application::kDefaultFrameRate); }

  void Play(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      hand->Step();
      engine.Frame();
      if (!hand->Busy()) bot.Act(engine.GetWorld(), *hand);
    }
  }
  size_t Workers() { return engine.GetWorld().FindObjectsOfType<game::PlayerAssistDummy>().size(); }
  static int& Coins() { return game::PlayerData::CurrentData().Coins; }

  engine::TempFolder folder;
  CommandLine options;
  engine::Engine engine;
  GameServices game;
  engine::InputService* input = nullptr;
  std::unique_ptr<Hand> hand;
  GatheringBot bot;
};

TEST_F(GatheringBotTest, BuysWhileTheCoinsCoverAWorkerUpToTheCapAndBringsThePutAwayButtonsBack) {
  Coins() = 4;
  Play(1);
  EXPECT_EQ(Workers(), 0u) << "bought with too few coins";
  EXPECT_EQ(Coins(), 4);

  // Q puts the mine buttons away; the bot brings them back to buy.
  hand->PressKey(engine::Key::Q);
  Play(1);
  engine::Button* buy = ButtonCalling(engine.GetWorld(), "SpawnNewGoldMineWorker");
  ASSERT_NE(buy, nullptr);
  ASSERT_FALSE(TapPointOf(engine.GetWorld(), *buy)) << "Q did not put the buy button away";
  Coins() = 23;
  Play(2);
  EXPECT_EQ(Workers(), 4u);
  EXPECT_EQ(Coins(), 3);

  // Bought at once, before the first of them comes back with gold.
  Coins() = 100;
  Play(1);
  EXPECT_EQ(Workers(), static_cast<size_t>(GatheringBot::kWorkerCap));
  EXPECT_EQ(Coins(), 100 - 5 * (GatheringBot::kWorkerCap - 4));
}

}  // namespace
}  // namespace game_app
