#include "app/autoplay/gathering_bot.h"
#include "app/autoplay/hand.h"
#include "app/game_setup.h"
#include "levels/after_calls.h"
#include "modes/gathering/player_assist_dummy.h"
#include "modes/gathering/trigger_zone.h"
#include "modes/gathering/ui_product_slot.h"
#include "platform/app/log.h"
#include "platform/core/world.h"
#include "platform/input/input_service.h"
#include "platform/scene/scene_manager.h"
#include "shell/level_manager.h"
#include "tests/support/shipped_game.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

// The shipped building level, played frame by frame until its outcome shows.
class GatherScene : public ::testing::Test, protected game_app::ShippedGame {
 protected:
  void SetUp() override {
    // Avoidance priorities count up over a program run and steer the crowd; each test starts
    // them where a fresh program would, and leaves them as it found them.
    priorityBefore = PlayerAssistDummy::agent_priority;
    PlayerAssistDummy::agent_priority = 1;
    options.seed = 5;
    ASSERT_EQ(Start(), "");
    hand = std::make_unique<game_app::Hand>(*engine.FindService<engine::InputService>());
    ASSERT_TRUE(game.scenes->LoadSceneNow("Gather_01"));
    engine.RunFrames(2);  // the sites show their first needs; the old slots are gone
    level = LevelManager::Instance();
    ASSERT_NE(level, nullptr);
    sites = engine.GetWorld().FindObjectsOfType<TriggerZone>();
    ASSERT_EQ(sites.size(), 3u);
  }
  void TearDown() override { PlayerAssistDummy::agent_priority = priorityBefore; }

  // Until the win or the fail screen shows, well past the level's time limit at most.
  void PlayToTheEnd(game_app::GatheringBot* bot) {
    for (int frame = 0; frame < 60 * 150 && !Won() && !Lost(); ++frame) {
      hand->Step();
      engine.Frame();
      if (bot && !hand->Busy()) bot->Act(engine.GetWorld(), *hand);
    }
  }
  bool Won() const { return level->WinScreen->ActiveInHierarchy(); }
  bool Lost() const { return level->FailScreen->ActiveInHierarchy(); }
  static bool Complete(const TriggerZone* site) {
    return site->IndexStage() == static_cast<int>(site->stages.size()) - 1 && !site->CurrentFillList();
  }
  static std::vector<std::string> Labels(const TriggerZone* site) {
    std::vector<std::string> labels;
    for (const UI_ProductSlot* slot : site->ui_widget->slots_parent->Owner().GetComponentsInChildren<UI_ProductSlot>())
      labels.push_back(slot->label_tmp->text);
    return labels;
  }

  int priorityBefore = 1;
  std::unique_ptr<game_app::Hand> hand;
  LevelManager* level = nullptr;
  std::vector<TriggerZone*> sites;
};

TEST_F(GatherScene, TheBotBuildsEverySiteUpToItsRoofBeforeTheTimeRunsOut) {
  engine::LogCapture log;
  game_app::GatheringBot bot;
  PlayToTheEnd(&bot);
  EXPECT_TRUE(Won());
  EXPECT_FALSE(Lost());
  for (const TriggerZone* site : sites) {
    EXPECT_TRUE(Complete(site)) << site->Owner().Path() << " stands at stage " << site->IndexStage();
    for (const BuildStage& stage : site->stages)
      EXPECT_TRUE(stage.activate_objects.at(0)->Owner().ActiveSelf()) << site->Owner().Path() << ": a built stage hides";
  }
  EXPECT_TRUE(log.Errors().empty()) << ::testing::PrintToString(log.Errors());
}

// Nobody at the controls: the two workers the level sends out fill the stockpile too slowly, so
// the sites are still going up when the time limit fails the level.
TEST_F(GatherScene, TheFreeWorkersAloneBuildTooLittleAndTheLevelIsLost) {
  for (const TriggerZone* site : sites) EXPECT_EQ(Labels(site).size(), 2u) << "wood and stone for the walls";
  EXPECT_EQ(Labels(sites[0]), (std::vector<std::string>{"0/8", "0/6"}));

  PlayToTheEnd(nullptr);
  EXPECT_TRUE(Lost());
  EXPECT_FALSE(Won());
  EXPECT_EQ(engine.GetWorld().FindObjectsOfType<PlayerAssistDummy>().size(), 2u);
  int complete = 0;
  int delivered = 0;
  for (const TriggerZone* site : sites) {
    complete += Complete(site) ? 1 : 0;
    delivered += site->IndexStage();
    if (const auto* needs = site->CurrentFillList())
      for (const Fill_Product_Data& need : *needs) delivered += need.current_count;
  }
  EXPECT_LT(complete, 3);
  EXPECT_GT(delivered, 0) << "nothing reached a site: lost for a fault, not for the time";
  EXPECT_FALSE(engine::FindObjectOfType<AfterCalls>()->fired);
}

}  // namespace
}  // namespace game
