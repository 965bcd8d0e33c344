/*
 * Plays the shipped squad levels with no input and checks how they go: the squads attack, one
 * level is lost, and the object count levels off. The fixture loads the level named by its
 * parameter under a fixed seed, while each outcome test starts a game of its own with default
 * options. Time moves only through RunFrames, with limits written as 60 frames to the second, and
 * results are read from the current world and the level managers' instances.
 */
#include "app/game_setup.h"
#include "modes/squad/rts_level_manager.h"
#include "modes/squad/squad_point.h"
#include "modes/squad/squad_unit_point.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/label.h"
#include "shell/level_manager.h"
#include "tests/support/shipped_game.h"
#include "units/unit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace game {
namespace {

// A shipped squad level, loaded alone and left to play with nobody at the controls.
class SquadLevel : public ::testing::TestWithParam<const char*>, protected game_app::ShippedGame {
 protected:
  // The seed goes into the options before Start, and one frame runs after the load, so the test
  // body sees the level at its very beginning, with the countdown still showing.
  void SetUp() override {
    options.seed = 7;
    ASSERT_EQ(Start(), "");
    game.scenes->LoadScene(GetParam());
    engine.RunFrames(1);
  }

  static bool Shown(const engine::Ref<engine::SceneObject>& screen) { return screen && screen->ActiveInHierarchy(); }

};

TEST_P(SquadLevel, TheCountdownShowsAtStartAndEverySquadIsSentToAttack) {
  const RTS_LevelManager* manager = RTS_LevelManager::Instance();
  ASSERT_NE(manager, nullptr);
  bool countdownShown = false;
  for (const engine::Label* l : engine::World::Current().FindObjectsOfType<engine::Label>())
    countdownShown = countdownShown || l->text.ends_with(" sec.");
  EXPECT_TRUE(countdownShown);

  // A flag is set and never cleared, so one attack at any time within the 3600 frames (a minute)
  // is enough. The squad pointers serve as keys throughout, so the squads must outlive the loop.
  std::map<const SquadPoint*, bool> sent;
  for (const SquadPoint* squad : engine::World::Current().FindObjectsOfType<SquadPoint>()) sent[squad] = false;
  ASSERT_GE(sent.size(), 6u);
  for (int frame = 0; frame < 60 * 60; ++frame) {
    engine.RunFrames(1);
    for (auto& [squad, attacked] : sent) {
      // Leader may be empty in a given frame, hence the test before its use. One attacking helper
      // counts for the whole squad.
      if (squad->Leader && squad->Leader->UnitAttacking()) attacked = true;
      for (const auto& helper : squad->Helpers)
        if (helper->UnitAttacking()) attacked = true;
    }
  }
  for (const auto& [squad, attacked] : sent) EXPECT_TRUE(attacked) << squad->Owner().Name() << " never attacked";
}

// Without the tornado the enemy is the stronger side: its squads break the player's base.
TEST(SquadLevelOutcome, Squad02IsLostWhenTheSpellIsNeverLearned) {
  game_app::ShippedGame shipped;
  ASSERT_EQ(shipped.Start(), "");
  engine::Engine& engine = shipped.engine;
  const game_app::GameServices& game = shipped.game;
  game.scenes->LoadScene("Squad_02");
  engine.RunFrames(1);
  LevelManager* level = LevelManager::Instance();
  ASSERT_NE(level, nullptr);
  const engine::SceneObject* playerBase = nullptr;
  for (const engine::Transform* root : engine::World::Current().ActiveScene().Roots())
    if (root->Owner().Name() == "PlayerBase") playerBase = &root->Owner();
  ASSERT_NE(playerBase, nullptr);
  int frames = 0;
  // The cap of 15600 frames (260 s) keeps a level that does not end from hanging the test. It lies
  // 10 s beyond the bound checked below.
  while (!level->FailScreen->ActiveInHierarchy() && frames < 60 * 260) {
    engine.RunFrames(1);
    ++frames;
  }
  EXPECT_TRUE(level->FailScreen->ActiveInHierarchy());
  EXPECT_FALSE(level->WinScreen->ActiveInHierarchy());
  // Lost to the enemy, before the stalemate rule would end it.
  EXPECT_LT(frames, 60 * 250);
  EXPECT_FALSE(RTS_LevelManager::Instance()->FireTornadoLearned);
}

// Every respawn makes a new unit: over a long level the let-go bodies must go, not pile up.
TEST(SquadLevelOutcome, ObjectCountsStayBoundedOverTwentyMinutesOfSquad01) {
  game_app::ShippedGame shipped;
  ASSERT_EQ(shipped.Start(), "");
  engine::Engine& engine = shipped.engine;
  const game_app::GameServices& game = shipped.game;
  game.scenes->LoadScene("Squad_01");
  std::vector<size_t> perMinute;
  for (int minute = 0; minute < 20; ++minute) {
    engine.RunFrames(60 * 60);
    perMinute.push_back(engine::World::Current().Objects().size());
  }
  // The peak of minutes 1 to 3 is the yardstick for the other 17: with 400 objects early, up to
  // 500 are accepted later. Peaks are compared because single samples rise and fall with the
  // fighting.
  const size_t early = *std::max_element(perMinute.begin(), perMinute.begin() + 3);
  const size_t late = *std::max_element(perMinute.begin() + 3, perMinute.end());
  EXPECT_LE(late, early + early / 4) << "objects after 3 minutes: " << early << ", most later: " << late;
}

INSTANTIATE_TEST_SUITE_P(Shipped, SquadLevel, ::testing::Values("Squad_01", "Squad_02"));

}  // namespace
}  // namespace game
