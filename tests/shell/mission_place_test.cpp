/*
 * Looks up levels by scene name and checks the number a level shows when no loader has recorded
 * which one is being played. Both tests run on the shipped project, so renaming or reordering its
 * missions changes the expected values here.
 */
#include "shell/mission_place.h"

#include "app/game_setup.h"
#include "modes/merge/ui_level_title.h"
#include "platform/core/world.h"
#include "platform/scene/scene_manager.h"
#include "shell/scenes_loader.h"
#include "tests/support/shipped_game.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

// The shipped project, with a scene loaded straight, as `--scene` does: no boot scene, no loader.
class MissionPlaceTest : public ::testing::Test, protected game_app::ShippedGame {
 protected:
  void SetUp() override {
    ASSERT_EQ(Start(), "");
  }

};

TEST_F(MissionPlaceTest, ALevelIsFoundByItsSceneInTheBootScenesMissions) {
  // A place is mission index, then level index, both from zero: Merge_03 is the third level of the
  // first mission, so {0, 2}. Names that are no level give nullopt.
  EXPECT_EQ(FindMissionPlace("Merge_01"), (MissionPlace{0, 0}));
  EXPECT_EQ(FindMissionPlace("Merge_03"), (MissionPlace{0, 2}));
  EXPECT_EQ(FindMissionPlace("Squad_02"), (MissionPlace{1, 1}));
  EXPECT_EQ(FindMissionPlace("Lobby"), std::nullopt);
  EXPECT_EQ(FindMissionPlace(""), std::nullopt);
}

TEST_F(MissionPlaceTest, ALevelStartedWithoutTheLoaderStillShowsItsNumber) {
  // Rules out the loader as the source of the number, which is shown counting from one.
  ASSERT_EQ(ScenesLoader::Instance(), nullptr);
  ASSERT_TRUE(game.scenes->LoadSceneNow("Merge_02"));
  engine.RunFrames(2);
  auto* title = engine::FindObjectOfType<UI_LevelTitle>();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->title->PlainText(), "Level 2");
}

}  // namespace
}  // namespace game
