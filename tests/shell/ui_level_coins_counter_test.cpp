/*
 * Checks the coin counter of the win window, which shows the balance gained since the level's
 * first frame and counts up to it over a second. The fixture fixes the starting balance, and tests
 * then change the coins, show the window and read the label frame by frame. The last test checks
 * the easing function alone, without an engine.
 */
#include "shell/ui_level_coins_counter.h"

#include "platform/ui/label.h"
#include "tests/shell/hud_fixture.h"

#include <string>

namespace game {
namespace {

class LevelCoinsTest : public testing::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    // Must be set before the frame at the end, since that frame's balance is what later gains are
    // measured from.
    Coins() = 100;
    window_ = &World().CreateObject("WinScreen", &canvas_->GetTransform());
    label_ = &World().CreateObject("Coins", &window_->GetTransform()).AddComponent<engine::Label>();
    window_->SetActive(false);
    counter_ = &World().CreateObject("Level").AddComponent<UI_LevelCoinsCounter>();
    counter_->coins_tmp = *label_;
    Engine().Frame();  // the level's first frame notes the balance
  }
  static int& Coins() { return PlayerData::CurrentData().Coins; }
  // std::stoi throws on text without a leading number, so call this once the counter has written
  // to the label.
  int Shown() const { return std::stoi(label_->text); }

  engine::SceneObject* window_ = nullptr;
  engine::Label* label_ = nullptr;
  UI_LevelCoinsCounter* counter_ = nullptr;
};

TEST_F(LevelCoinsTest, TheWindowCountsTheLevelsCoinsUpFromZeroToExactlyTheAmountInASecond) {
  Coins() += 140;
  Engine().RunFrames(30);
  window_->SetActive(true);
  Engine().Frame();
  EXPECT_EQ(Shown(), 0);
  int last = 0;
  // Frame 60 completes the second, so these 59 frames must stay below 140 and never step back.
  for (int frame = 1; frame < 60; ++frame) {
    Engine().Frame();
    EXPECT_GE(Shown(), last);
    EXPECT_LT(Shown(), 140) << "frame " << frame;
    last = Shown();
  }
  EXPECT_GT(last, 130);  // eased out: nearly there before the end
  Engine().Frame();
  EXPECT_EQ(Shown(), 140);
  Engine().RunFrames(60);
  EXPECT_EQ(Shown(), 140);

  // Coins that arrive while it shows are counted too; shown again, it counts again from 0.
  Coins() += 20;
  Engine().Frame();
  EXPECT_EQ(Shown(), 160);
  window_->SetActive(false);
  Engine().Frame();
  window_->SetActive(true);
  Engine().Frame();
  EXPECT_EQ(Shown(), 0);
}

TEST_F(LevelCoinsTest, ALevelThatCostMoreThanItPaidShowsNone) {
  Coins() -= 60;
  window_->SetActive(true);
  // Ninety frames outlast the one-second count, so this is the final value: 40 - 100 is negative
  // and shows as 0.
  Engine().RunFrames(90);
  EXPECT_EQ(Shown(), 0);
  EXPECT_EQ(counter_->LevelCoins(), 0);
}

TEST(LevelCoinsCount, EasesOutFromZeroToTheAmount) {
  struct Case {
    float seconds, countTime;
    int amount, shown;
  };
  // The values fit 1 - (1 - t)², rounded down: halfway, 0.75 of 140 is 105, and at 0.999 s the
  // result is still 139. A count time of 0 gives the full amount at once.
  const Case cases[] = {{0, 1, 140, 0},    {0.5f, 1, 140, 105}, {0.999f, 1, 140, 139}, {1, 1, 140, 140},
                        {7, 1, 140, 140},  {1, 2, 80, 60},      {0.3f, 0, 80, 80},     {0.5f, 1, 0, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(UI_LevelCoinsCounter::CountedAt(c.seconds, c.countTime, c.amount), c.shown)
        << c.seconds << " s of " << c.countTime << " for " << c.amount;
}

}  // namespace
}  // namespace game
