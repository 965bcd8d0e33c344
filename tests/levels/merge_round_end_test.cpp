#include "app/game_setup.h"
#include "levels/attack_limit.h"
#include "levels/lane_stalemate.h"
#include "modes/merge/merge_roll_level_manager.h"
#include "modes/merge/mr_merge_hint.h"
#include "modes/merge/pickable.h"
#include "modes/merge/place_grid.h"
#include "modes/merge/place_slot.h"
#include "modes/merge/ui_new_unit_canvas.h"
#include "platform/loop/clock.h"
#include "platform/core/world.h"
#include "platform/scene/scene_manager.h"
#include "shell/level_manager.h"
#include "shell/player_data.h"
#include "tests/support/shipped_game.h"
#include "units/unit.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// The shipped merge levels, loaded straight and played by calling the attack, to see how their
// rounds end once the fight is decided.
class MergeRoundEnd : public ::testing::Test, protected game_app::ShippedGame {
 protected:
  void Load(const std::string& scene, long seed) {
    options.seed = seed;
    ASSERT_EQ(Start(), "");
    // A level played on its own still pays its coins into a save record.
    const PlayerData::InitPlayerData start{100};
    PlayerData::LoadData(&start);
    game.scenes->LoadScene(scene);
    engine.RunFrames(90);  // the grid is full
    manager = MergeRoll_LevelManager::Instance();
    ASSERT_NE(manager, nullptr);
    level = engine::FindObjectOfType<LevelManager>();
    ASSERT_NE(level, nullptr);
  }
  // Runs until the round is back in its merge phase or `seconds` have passed; true when it is.
  bool RunUntilReset(double seconds) {
    for (int f = 0; f < seconds * 60; ++f) {
      engine.RunFrames(1);
      if (!manager->attack) return true;
    }
    return false;
  }
  bool Shows(const engine::Ref<engine::SceneObject>& screen) const { return screen && screen->ActiveInHierarchy(); }

  MergeRoll_LevelManager* manager = nullptr;
  LevelManager* level = nullptr;
};

TEST_F(MergeRoundEnd, AWonFightStopsTheWinnersAndNothingResetsBehindTheWinScreen) {
  Load("Merge_01", 3);
  manager->StartAttack();
  engine.RunFrames(2);
  for (const auto& e : manager->Enemies) e->DealDamage(1e6f);
  // Long enough for any survivor to walk the whole lane, and for the win screen to show.
  EXPECT_FALSE(RunUntilReset(12)) << "the round reset after the win";
  EXPECT_TRUE(Shows(level->WinScreen));
  for (const auto& e : manager->Enemies) EXPECT_LE(e->Health, 0) << "an enemy came back";
  for (const auto& u : manager->PlayerUnits) {
    ASSERT_TRUE(u);
    EXPECT_GT(u->Health, 0);
    EXPECT_EQ(u->MoveType, 0);
    EXPECT_TRUE(u->Anmtr->GetBool("win"));
  }
}

TEST_F(MergeRoundEnd, WhenNoLaneHoldsBothSidesTheRoundEndsAsALostBattle) {
  Load("Merge_01", 3);
  manager->StartAttack();
  engine.RunFrames(2);
  // Leave one enemy, and no player unit in its lane.
  const engine::Ref<Unit> survivor = manager->Enemies[0];
  for (std::size_t i = 1; i < manager->Enemies.size(); ++i) manager->Enemies[i]->DealDamage(1e6f);
  for (const auto& u : manager->PlayerUnits)
    if (u->CurrentLane == survivor->CurrentLane) u->DealDamage(1e6f);
  engine.RunFrames(2);
  ASSERT_TRUE(LaneStalemate::Stalled(*manager));
  EXPECT_TRUE(survivor->Anmtr->GetBool("win")) << "the enemies did not cheer";
  ASSERT_TRUE(RunUntilReset(2));
  EXPECT_FALSE(Shows(level->FailScreen));
  EXPECT_EQ(manager->PlayerGrid->round, 1);
  for (const auto& e : manager->Enemies) EXPECT_EQ(e->Health, e->MaxHealth);
  for (const auto& u : manager->PlayerUnits) EXPECT_EQ(u->Health, u->MaxHealth);
}

TEST_F(MergeRoundEnd, TheFirstLevelsHintShowsAMergeThenTheAttackThenGoes) {
  Load("Merge_01", 3);
  const auto* hint = engine::FindObjectOfType<MR_MergeHint>();
  ASSERT_NE(hint, nullptr);
  ASSERT_TRUE(hint->hand && hint->attackButton);
  engine.RunFrames(2);
  EXPECT_TRUE(hint->hand->ActiveSelf()) << "no hint over a full grid";
  // The rigged first two tokens are an equal pair: merge them as the hint shows.
  PlaceGrid& grid = *manager->PlayerGrid;
  grid.Slot(0, 0)->MergePickableIntoSlot(*grid.Slot(1, 0)->MyPickable);
  engine.RunFrames(2);
  ASSERT_TRUE(hint->hand->ActiveSelf());
  const engine::vec3 over = hint->hand->GetTransform().Position() - hint->attackButton->GetTransform().Position();
  EXPECT_LT(std::abs(over.x), 1) << "not over the attack button";
  EXPECT_GT(over.y, 0);
  manager->StartAttack();
  engine.RunFrames(2);
  EXPECT_FALSE(hint->hand->ActiveSelf());
  for (const auto& u : manager->PlayerUnits) u->DealDamage(1e6f);
  ASSERT_TRUE(RunUntilReset(3));
  engine.RunFrames(120);
  EXPECT_FALSE(hint->hand->ActiveSelf()) << "the hint came back after the first attack";
}

// Two players over the shipped levels and a few seeds: one who merges the lowest equal pair
// while moves last and one who never merges. Both press attack once the grid is full.
struct Play {
  bool won = false;
  int attacks = 0;
  bool resetAfterOutcome = false;
};

class MergeTuning : public MergeRoundEnd, public ::testing::WithParamInterface<std::tuple<const char*, long>> {
 protected:
  // One merge of the lowest-level equal pair the grid allows, so no lane is left weak; false
  // when there is none.
  bool MergeOnce() {
    PlaceGrid& grid = *manager->PlayerGrid;
    PlaceSlot* bestFrom = nullptr;
    PlaceSlot* bestOnto = nullptr;
    for (int c = 0; c < grid.GridSize.x; ++c)
      for (int r = 0; r < grid.GridSize.y; ++r) {
        PlaceSlot* from = grid.Slot(c, r);
        if (!from->MyPickable || (bestFrom && from->MyPickable->Level() >= bestFrom->MyPickable->Level())) continue;
        for (int c2 = 0; c2 < grid.GridSize.x; ++c2)
          for (int r2 = 0; r2 < grid.GridSize.y; ++r2) {
            PlaceSlot* onto = grid.Slot(c2, r2);
            if (onto != from && onto->CanMerge(*from->MyPickable)) {
              bestFrom = from;
              bestOnto = onto;
            }
          }
      }
    if (!bestFrom) return false;
    bestOnto->MergePickableIntoSlot(*bestFrom->MyPickable);
    return true;
  }
  Play PlayLevel(bool merges) {
    Play play;
    while (play.attacks < 6 && !level->final) {
      engine.RunFrames(120);  // the grid refills
      while (merges && MergeOnce()) {
        engine.RunFrames(120);
        // The card that presents a new class is closed as a player closes it.
        if (UI_NewUnitCanvas* card = manager->PlayerGrid->unitCanvas.Get(); card && card->Owner().ActiveSelf()) card->ClickOnGet();
      }
      manager->StartAttack();
      ++play.attacks;
      RunUntilReset(60);
    }
    for (int f = 0; f < 4 * 60; ++f) {
      engine.RunFrames(1);
      play.resetAfterOutcome = play.resetAfterOutcome || !manager->attack;
    }
    play.won = Shows(level->WinScreen);
    EXPECT_NE(play.won, Shows(level->FailScreen)) << "one outcome screen, not " << (play.won ? "both" : "none");
    return play;
  }
};

TEST_P(MergeTuning, MergingSensiblyWinsInOneToThreeAttacks) {
  Load(std::get<0>(GetParam()), std::get<1>(GetParam()));
  const Play play = PlayLevel(true);
  EXPECT_TRUE(play.won);
  EXPECT_LE(play.attacks, 3);
  EXPECT_FALSE(play.resetAfterOutcome);
}

TEST_P(MergeTuning, NeverMergingLosesTheLaterLevels) {
  const std::string scene = std::get<0>(GetParam());
  if (scene == "Merge_01") GTEST_SKIP() << "the first level is won by a first attack";
  Load(scene, std::get<1>(GetParam()));
  const Play play = PlayLevel(false);
  EXPECT_FALSE(play.won);
  const auto* limit = engine::FindObjectOfType<AttackLimit>();
  ASSERT_NE(limit, nullptr);
  EXPECT_GE(limit->attacks, 3);
  EXPECT_EQ(play.attacks, limit->attacks);
  // Frozen where it was lost: the surviving enemies keep cheering.
  EXPECT_FALSE(play.resetAfterOutcome);
  for (const auto& e : manager->Enemies)
    if (e->Health > 0) {
      EXPECT_TRUE(e->Anmtr->GetBool("win"));
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, MergeTuning,
                         ::testing::Combine(::testing::Values("Merge_01", "Merge_02", "Merge_03"), ::testing::Values(1L, 2L, 3L)));

}  // namespace
}  // namespace game
