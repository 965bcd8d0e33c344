#include "app/game_setup.h"
#include "modes/merge/merge_roll_level_manager.h"
#include "modes/merge/pickable.h"
#include "modes/merge/picker_controlls.h"
#include "modes/merge/place_grid.h"
#include "modes/merge/place_slot.h"
#include "modes/merge/ui_new_unit_canvas.h"
#include "platform/core/world.h"
#include "platform/input/input_service.h"
#include "platform/loop/clock.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "shell/level_manager.h"
#include "shell/player_data.h"
#include "shell/privacy_policy.h"
#include "shell/scenes_loader.h"
#include "tests/support/shipped_game.h"
#include "units/unit.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// The first merge level as the game plays it: booted, loaded by the loader, a token dragged by
// a scripted pointer, a lost round, then the enemies killed for the win.
class MergeLevelFlow : public ::testing::Test, protected game_app::ShippedGame {
 protected:
  void SetUp() override {
    options.seed = 3;
    ASSERT_EQ(Start(), "");
    input = engine.FindService<engine::InputService>();
    game.scenes->LoadScene(game.project->firstScene);
  }
  // The game manager sets the frame rate for the whole process.
  void Frames(int n) { engine.RunFrames(n); }
  // Where the drag input's camera sees a world point.
  engine::vec2 Screen(engine::vec3 at) const {
    auto* picker = engine::FindObjectOfType<PickerControlls>();
    return engine::vec2(picker->Cam->WorldToScreenPoint(at));
  }
  void Drag(engine::vec3 from, engine::vec3 to) {
    input->Push(engine::InputEvent::PointerDown(Screen(from)));
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
      input->Push(engine::InputEvent::PointerMove(Screen(from + (to - from) * (static_cast<float>(i) / 10))));
      Frames(1);
    }
    input->Push(engine::InputEvent::PointerUp(Screen(to)));
    Frames(1);
  }

  engine::InputService* input = nullptr;
};

TEST_F(MergeLevelFlow, PlaysTheFirstLevelFromBootToTheNextLevel) {
  // 1. The loader brings the level; its overlay hides once the scene reports loaded.
  MergeRoll_LevelManager* manager = nullptr;
  for (int f = 0; f < 600 && !manager; ++f) {
    Frames(1);
    // A first run asks for the privacy terms before anything loads.
    if (auto* privacy = engine::FindObjectOfType<PrivacyPolicy>(); privacy && privacy->Owner().ActiveInHierarchy())
      privacy->AgreeClick();
    manager = MergeRoll_LevelManager::Instance();
  }
  ASSERT_NE(manager, nullptr) << "Merge_01 never loaded";
  ScenesLoader* loader = ScenesLoader::Instance();
  ASSERT_NE(loader, nullptr);
  Frames(1);
  const double loadedAt = engine::Time::TimeSinceStart();
  if (loader->LoadingScreen) {
    Frames(2);
    EXPECT_FALSE(loader->LoadingScreen->ActiveInHierarchy());
  }
  // 2. Enemy poses recorded; the merge camera comes on after its delay.
  ASSERT_EQ(manager->Enemies.size(), 2u);
  ASSERT_EQ(manager->EnemyPoses.size(), 2u);
  PlaceGrid* grid = PlaceGrid::Instance();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->MergesLeft, 3);
  ASSERT_TRUE(manager->MergeCamera);
  EXPECT_FALSE(manager->MergeCamera->ActiveSelf());
  // 3. The grid fills one free cell every 0.1 s.
  auto filled = [&] {
    int n = 0;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 2; ++j) n += grid->Slot(i, j)->MyPickable ? 1 : 0;
    return n;
  };
  const int before = filled();
  Frames(12);
  EXPECT_GE(filled(), before + 1);
  EXPECT_LE(filled(), before + 3);
  while (engine::Time::TimeSinceStart() - loadedAt < 1.1) Frames(1);
  EXPECT_TRUE(manager->MergeCamera->ActiveSelf());
  EXPECT_EQ(filled(), 6);
  // The rigged spawns put two equal melee tokens in the first two cells: drag one onto the other.
  Pickable* src = grid->Slot(1, 0)->MyPickable.Get();
  Pickable* target = grid->Slot(0, 0)->MyPickable.Get();
  ASSERT_EQ(src->PickableClass, target->PickableClass);
  Drag(grid->Slot(1, 0)->GetTransform().Position(), grid->Slot(0, 0)->GetTransform().Position());
  Pickable* made = grid->Slot(0, 0)->MyPickable.Get();
  ASSERT_NE(made, target) << "the drag did not merge";
  EXPECT_EQ(made->PickableClass, "Melee2");
  EXPECT_EQ(grid->MergesLeft, 2);
  Unit* madeUnit = made->GetComponent<Unit>();
  ASSERT_NE(madeUnit, nullptr);
  Frames(1);
  EXPECT_EQ(std::string(madeUnit->Anmtr->CurrentStateName()), "attack");
  ASSERT_TRUE(grid->unitCanvas);
  EXPECT_TRUE(grid->unitCanvas->Owner().ActiveSelf());
  // The card shows a copy that replays its attack but takes no part in the fight.
  ASSERT_EQ(grid->unitCanvas->newUnitSpawnPoint->ChildCount(), 1);
  Unit* shown = grid->unitCanvas->newUnitSpawnPoint->Child(0).Owner().GetComponent<Unit>();
  ASSERT_NE(shown, nullptr);
  EXPECT_FALSE(shown->Enabled());
  EXPECT_EQ(std::string(shown->Anmtr->CurrentStateName()), "attack");
  grid->unitCanvas->ClickOnGet();
  Frames(90);  // the freed cell refills
  EXPECT_EQ(filled(), 6);
  // 4. The attack: lanes from world x.
  manager->StartAttack();
  EXPECT_TRUE(manager->attack);
  for (const auto& u : manager->PlayerUnits)
    EXPECT_EQ(u->CurrentLane, MergeRoll_LevelManager::LaneOf(u->GetTransform().Position().x, 2));
  // 6. A lost battle: the player's units all die, the enemies cheer 1.5 s, the round resets.
  for (const auto& u : manager->PlayerUnits) u->DealDamage(1e6f);
  Frames(30);
  EXPECT_TRUE(manager->attack);
  EXPECT_TRUE(manager->Enemies[0]->Anmtr->GetBool("win"));
  Frames(70);
  EXPECT_FALSE(manager->attack);
  EXPECT_EQ(grid->MergesLeft, 4);
  for (const auto& u : manager->PlayerUnits) {
    EXPECT_EQ(u->Health, u->MaxHealth);
    EXPECT_FALSE(u->Enabled());
  }
  Frames(2);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j) {
      const Pickable* p = grid->Slot(i, j)->MyPickable.Get();
      ASSERT_NE(p, nullptr);
      EXPECT_NEAR(glm::distance(p->GetTransform().Position(), grid->Slot(i, j)->GetTransform().Position()), 0, 1e-3);
    }
  // 7. The level is won when its enemies are dead: the win screen 2 s later, and its button
  // records the win and loads the next level.
  manager->StartAttack();
  Frames(2);
  for (const auto& e : manager->Enemies) e->DealDamage(1e6f);
  auto* level = engine::FindObjectOfType<LevelManager>();
  ASSERT_NE(level, nullptr);
  ASSERT_TRUE(level->WinScreen);
  Frames(100);
  EXPECT_FALSE(level->WinScreen->ActiveSelf());
  Frames(40);
  ASSERT_TRUE(level->WinScreen->ActiveSelf());
  engine::Button* next = level->WinScreen->GetComponentInChildren<engine::Button>();
  ASSERT_NE(next, nullptr);
  next->onClick.Invoke();
  EXPECT_EQ(PlayerData::CurrentData().lastCompletedLevel, 0);
  bool secondLoaded = false;
  for (int f = 0; f < 600 && !secondLoaded; ++f) {
    Frames(1);
    for (engine::Scene* s : engine::World::Current().LiveScenes())
      if (s->Name() == "Merge_02") secondLoaded = true;
  }
  EXPECT_TRUE(secondLoaded);
}

}  // namespace
}  // namespace game
