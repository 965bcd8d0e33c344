/*
 * Tests the two halves of the money display: a counter that rolls towards the balance in the
 * player record, and coins that fly across the canvas to a target. The counter tests set the
 * balance directly and read the label after stepping frames. The coin tests spawn coins through
 * the canvas component and follow them as children of one root object. Expected values rest on 60
 * frames a second, so a speed of 1500 means 25 units a frame.
 */
#include "platform/app/random.h"
#include "platform/core/schema.h"
#include "platform/ui/label.h"
#include "shell/flying_coins_canvas.h"
#include "shell/take_money_on_click.h"
#include "shell/ui_money_counter.h"
#include "tests/shell/hud_fixture.h"
#include "util/extensions_random.h"

#include <cmath>
#include <string>

namespace game {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::vec3;

class MoneyHudTest : public testing::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    Coins() = 100;
    label_ = &World().CreateObject("Coins", &canvas_->GetTransform()).AddComponent<engine::Label>();
    counter_ = &label_->Owner().AddComponent<UI_MoneyCounter>();
    counter_->coins_tmp = *label_;
  }
  // A reference into the live record: assigning to it changes the balance without saving or
  // telling the counter, which notices on its next frame.
  static int& Coins() { return PlayerData::CurrentData().Coins; }
  // Frames until the counter shows the balance; returns the seconds it took and the seconds
  // of its last ten coins.
  std::pair<double, double> RollToBalance() {
    const double start = engine::Time::TimeSinceStart();
    double lastTen = -1;
    // The limit of 1800 frames, or 30 s, ends the loop for a counter that never settles. The exact
    // float comparison requires the counter to land on the balance, not just near it. If it is
    // there already, no frame runs and the second returned value has no meaning.
    for (int frame = 0; frame < 60 * 30 && counter_->currentGold != static_cast<float>(Coins()); ++frame) {
      Engine().Frame();
      if (lastTen < 0 && std::abs(counter_->currentGold - static_cast<float>(Coins())) <= 10)
        lastTen = engine::Time::TimeSinceStart();
    }
    const double end = engine::Time::TimeSinceStart();
    return {end - start, end - lastTen};
  }

  engine::Label* label_ = nullptr;
  UI_MoneyCounter* counter_ = nullptr;
};

TEST_F(MoneyHudTest, CounterRollsUpByTheGapAndEndsAtTenASecond) {
  Engine().Frame();
  EXPECT_EQ(label_->text, "100");
  Coins() = 1100;
  Engine().Frame();
  EXPECT_EQ(label_->text, "116");  // 100 + 1000 / 60, truncated
  // The speed follows the remaining gap, so going from 1000 coins to 10 takes about ln(100) = 4.6
  // s. The last ten go at ten a second and add 1 s, about 5.6 s in all.
  const auto [took, lastTen] = RollToBalance();
  EXPECT_EQ(label_->text, "1100");
  EXPECT_GT(took, 4.5);
  EXPECT_LT(took, 6.5);
  EXPECT_NEAR(lastTen, 1.0, 0.05);
}

TEST_F(MoneyHudTest, CounterRollsDownTheSameWay) {
  // Set before the counter's first frame, which shows the balance at once; rolling starts with
  // later changes.
  Coins() = 1100;
  Engine().Frame();
  EXPECT_EQ(label_->text, "1100");
  Coins() = 100;
  Engine().Frame();
  EXPECT_EQ(label_->text, "1083");  // 1100 - 1000 / 60, truncated
  RollToBalance();
  EXPECT_EQ(label_->text, "100");
}

TEST_F(MoneyHudTest, CounterStopsWithTheTimeScale) {
  Engine().Frame();
  Coins() = 500;
  engine::Time::SetTimeScale(0);
  // At normal speed a gap of 400 would move the counter by 400 / 60, about 6.7 coins, in a single
  // frame.
  Engine().RunFrames(3);
  const std::string shown = label_->text;
  Engine().RunFrames(60);
  EXPECT_EQ(label_->text, shown);
  EXPECT_EQ(counter_->currentGold, 100);
}

TEST_F(MoneyHudTest, SpendingPastZeroGoesNegativeAndTheCounterFollows) {
  Coins() = 30;
  Engine().Frame();
  auto& button = World().CreateObject("Spend").AddComponent<TakeMoneyOnClick>();
  button.moneyAmount = 50;
  ASSERT_TRUE(engine::InvokeMethod(button, "ClickOntakeMoney", {}));  // as a button calls it
  // Spending is not limited by the balance: 30 - 50 gives -20.
  EXPECT_EQ(Coins(), -20);
  RollToBalance();
  EXPECT_EQ(label_->text, "-20");
}

class FlyingCoinsTest : public testing::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    SceneObject& layer = World().CreateObject("Coins", &canvas_->GetTransform());
    flying_ = &layer.AddComponent<FlyingCoinsCanvas>();
    root_ = &World().CreateObject("Flying", &layer.GetTransform());
    target_ = &World().CreateObject("Counter", &layer.GetTransform());
    target_->GetTransform().SetPosition({940, 1800, 0});
    flying_->coinPrefab = Template("FlyingCoin").GetTransform();
    flying_->flyingCoinsRoot = root_->GetTransform();
    flying_->coinsTargetPoint = target_->GetTransform();
    flying_->flySpeed = 1500;
    // The canvas registers itself as the instance when it starts, which takes a frame.
    Engine().Frame();
  }
  // The plain pointers are good only while the coins live. Tests that run on until a coin goes
  // hold it in a Ref, which turns false when the object is destroyed.
  std::vector<engine::Transform*> Coins() const { return root_->GetTransform().Children(); }

  FlyingCoinsCanvas* flying_ = nullptr;
  SceneObject* root_ = nullptr;
  SceneObject* target_ = nullptr;
};

TEST_F(FlyingCoinsTest, ACoinStartsNearItsScreenPointAndFliesToTheCounter) {
  EXPECT_EQ(FlyingCoinsCanvas::instance.Get(), flying_);
  const vec3 screen = camera_->WorldToScreenPoint(vec3(0, 0, 10));
  flying_->ShowCoin(vec3(0, 0, 10));
  ASSERT_EQ(Coins().size(), 1u);
  Ref<engine::Transform> coin = *Coins()[0];
  EXPECT_EQ(coin->Owner().Name(), "FlyingCoin(Clone)");
  // Scattered in x and depth only, then one step of flight already taken.
  const vec3 start = coin->Position();
  // At most 5 units of scatter plus 1500 / 60 = 25 for the step taken inside ShowCoin, with a
  // little room for rounding.
  EXPECT_LE(glm::distance(start, screen), 5 + 1500.0f / 60 + 1e-3f);

  double previous = glm::distance(coin->Position(), target_->GetTransform().Position());
  int frames = 0;
  while (coin && frames < 600) {
    Engine().Frame();
    ++frames;
    if (!coin) break;
    const double now = glm::distance(coin->Position(), target_->GetTransform().Position());
    // Each frame closes 25 units, or whatever is left if that is less, so the coin never
    // overshoots. Some 900 units then take about 36 frames, inside the limits below.
    EXPECT_NEAR(previous - now, std::min(previous, 1500.0 / 60), 0.05) << "frame " << frames;
    previous = now;
  }
  EXPECT_FALSE(coin);
  EXPECT_GT(frames, 20);  // about 900 screen units at 1500 a second
  EXPECT_LT(frames, 45);
}

TEST_F(FlyingCoinsTest, ACoinFollowsAMovingTarget) {
  flying_->ShowCoin(vec3(0, 0, 10));
  Ref<engine::Transform> coin = *Coins()[0];
  Engine().RunFrames(10);
  target_->GetTransform().SetPosition({100, 100, 0});
  // 120 frames allow 3000 units of flight, ample for the new distance after the first 10 frames.
  Engine().RunFrames(120);
  EXPECT_FALSE(coin);
}

TEST_F(FlyingCoinsTest, ACoinAlreadyAtTheTargetGoesOnItsFirstStep) {
  // Where the scatter will put the coin, from the same draws.
  const vec3 screen = camera_->WorldToScreenPoint(vec3(0, 0, 10));
  // The same seed is set twice: once to predict the scattered position, once so that ShowCoin
  // draws the same numbers. The target can then be put right beside the coin, at 0.36 + 0.09 =
  // 0.45 squared.
  engine::Random::Seed(21);
  const vec3 scattered = Extensions::GetRandomCoordinatesAroundPoint(screen, 5, false);
  target_->GetTransform().SetPosition(scattered + vec3(0.6f, 0.3f, 0));  // squared distance 0.45
  engine::Random::Seed(21);
  flying_->ShowCoin(vec3(0, 0, 10));
  Ref<engine::Transform> coin = *Coins()[0];
  EXPECT_EQ(coin->Position(), scattered);  // not moved
  Engine().Frame();
  EXPECT_FALSE(coin);
}

TEST_F(FlyingCoinsTest, WithoutSpeedACoinStays) {
  // At zero speed the coin neither moves nor gets removed, even after 2 s.
  flying_->flySpeed = 0;
  flying_->ShowCoin(vec3(0, 0, 10));
  Ref<engine::Transform> coin = *Coins()[0];
  const vec3 start = coin->Position();
  Engine().RunFrames(120);
  ASSERT_TRUE(coin);
  EXPECT_EQ(coin->Position(), start);
}

TEST_F(FlyingCoinsTest, TheLastCanvasToStartIsTheInstance) {
  auto& later = World().CreateObject("Later").AddComponent<FlyingCoinsCanvas>();
  EXPECT_EQ(FlyingCoinsCanvas::instance.Get(), flying_);
  Engine().Frame();
  EXPECT_EQ(FlyingCoinsCanvas::instance.Get(), &later);
  engine::Destroy(later.Owner());
  Engine().Frame();
  // Destroying the current instance leaves none; the reference does not go back to the earlier
  // canvas.
  EXPECT_FALSE(FlyingCoinsCanvas::instance);
}

}  // namespace
}  // namespace game
