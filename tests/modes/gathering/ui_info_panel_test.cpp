/*
 * Checks how the panel's displayed gold starts and then follows the saved coin balance. Each frame
 * the float currentGold moves towards the balance, at a speed equal to the gap per second but at
 * least ten, and the label shows its whole part. The "pulse" bool is on while the number moves and
 * goes off on the frame after it arrives.
 */
#include "modes/gathering/ui_info_panel.h"

#include "modes/squad/rts_level_manager.h"
#include "platform/anim/animation_system.h"
#include "platform/anim/animator_controller_asset.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/loop/engine.h"
#include "platform/scene/asset_library.h"
#include "platform/store/settings_store.h"
#include "shell/player_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace game {
namespace {

// An info panel with its coin label and money controller (not advanced, so the bool reads as
// set), on a save record of 100 coins; frames of 1/60 s.
class InfoPanel : public ::testing::Test {
 protected:
  // The balance is reached through static calls rather than held by the fixture, so it is loaded
  // and set to 100 for each test.
  InfoPanel() {
    engine::RegisterAnimAssetKinds(library);
    engine::InstallSettingsStore(engine, engine::SettingsStore::InMemory());
    PlayerData::LoadData(nullptr);
    PlayerData::CurrentData().Coins = 100;
    engine::SceneObject& o = world.CreateObject("InfoPanel");
    panel = &o.AddComponent<UI_InfoPanel>();
    panel->coins_tmp.Reset(&world.CreateObject("Coins", &o.GetTransform()).AddComponent<engine::Label>());
    auto& anim = o.AddComponent<engine::AnimationController>();
    engine::ReadContext ctx;
    anim.controller.Reset(static_cast<engine::AnimatorControllerAsset*>(library.Get("controller", "InfoPanelMoney", ctx)));
    anim.SetEnabled(false);
    panel->moneyAnim.Reset(&anim);
  }

  bool Pulsing() const { return panel->moneyAnim->GetBool("pulse"); }
  const std::string& Shown() const { return panel->coins_tmp->text; }
  static void SetCoins(int coins) { PlayerData::CurrentData().Coins = coins; }

  engine::Engine engine;
  engine::World& world = engine.GetWorld();
  engine::AssetLibrary& library =
      engine.AddService(std::make_unique<engine::AssetLibrary>(std::string(GAME_SOURCE_DIR) + "/assets"));
  UI_InfoPanel* panel = nullptr;
};

TEST_F(InfoPanel, StartsFromTheLevelsStartingGold) {
  // Made after the panel, so the panel starts before the manager sets the balance.
  world.CreateObject("Manager").AddComponent<RTS_LevelManager>().StartGold = 250;
  engine.RunFrames(1);
  // The first value shown is already the level's 250, not the saved 100, so there is no gap to
  // close and no pulse.
  EXPECT_EQ(panel->currentGold, 250);
  EXPECT_EQ(Shown(), "250");
  EXPECT_FALSE(Pulsing());
}

TEST_F(InfoPanel, WithoutASquadManagerStartsFromTheBalance) {
  engine.RunFrames(1);
  EXPECT_EQ(panel->currentGold, 100);
  EXPECT_EQ(Shown(), "100");
  EXPECT_FALSE(Pulsing());
}

TEST_F(InfoPanel, ALargeGapClosesByItsOwnSizeEachSecondAndPulsesUntilReached) {
  engine.RunFrames(1);
  // Opens a gap of 60, of which one frame closes 60/60 = 1, giving 41.
  panel->currentGold = 40;
  engine.RunFrames(1);
  EXPECT_TRUE(Pulsing());
  EXPECT_NEAR(panel->currentGold, 41, 1e-4);
  EXPECT_EQ(Shown(), "41");
  int frames = 1;
  // Exact comparison works because the last step lands on the balance itself; the frame limit ends
  // the loop if it never arrives.
  while (panel->currentGold != 100 && frames < 1000) {
    engine.RunFrames(1);
    ++frames;
    EXPECT_TRUE(Pulsing());
  }
  EXPECT_EQ(Shown(), "100");
  // The frame that reaches 100 still pulses, so it takes one more to see the bool cleared.
  engine.RunFrames(1);
  EXPECT_FALSE(Pulsing());
}

TEST_F(InfoPanel, TheLastCoinsCloseAtTenASecondEitherWay) {
  struct Case {
    int coins;
    float after9Frames;  // 0.15 s in
  };
  engine.RunFrames(1);
  for (const Case c : {Case{103, 101.5f}, Case{97, 98.5f}}) {
    SetCoins(c.coins);
    // Nine frames at ten a second move 1.5, half of the gap of 3, up or down.
    engine.RunFrames(9);
    EXPECT_NEAR(panel->currentGold, c.after9Frames, 1e-3) << c.coins;
    // Nineteen frames could cover about 3.17, so an exact match also shows that the value stops at
    // the balance without overshooting.
    engine.RunFrames(10);  // 0.3 s in all
    EXPECT_EQ(panel->currentGold, static_cast<float>(c.coins)) << c.coins;
    SetCoins(100);
    // Half a second covers up to 5 coins, enough to return to 100 before the next case.
    engine.RunFrames(30);
    ASSERT_EQ(panel->currentGold, 100);
  }
}

TEST_F(InfoPanel, TheShownNumberIsTruncated) {
  engine.RunFrames(1);
  SetCoins(90);
  // The value is now about 99.83, which rounding would show as 100.
  engine.RunFrames(1);  // 100 - 10/60
  EXPECT_EQ(Shown(), "99");
}

}  // namespace
}  // namespace game
