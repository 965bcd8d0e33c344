/*
 * Checks the level HUD's two jobs: the countdown before the battle and the pop-up labels that fly
 * up from a point in the world. The countdown gets its time through a lookup that may find no
 * squad manager, and then leaves the timer alone. Pop-ups come from the pooler, are placed under
 * the container at the point's screen position, and return to the pool after their flight. The
 * fixture therefore builds a pooler, a timer and a container before the tests drive the HUD by
 * frames or by game time.
 */
#include "shell/ui_level_manager.h"

#include "platform/anim/animation_controller.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "shell/squad_battle_link.h"
#include "shell/ui_popup_label.h"
#include "tests/shell/hud_fixture.h"
#include "util/pooler.h"

#include <memory>

namespace game {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::vec3;

// Only here to check the lookup's contract (a static Instance() and TimerBeforeBattle()).
struct SquadManagerStandIn {
  static SquadManagerStandIn* current;
  static SquadManagerStandIn* Instance() { return current; }
  float TimerBeforeBattle() const { return 3.2f; }
};
SquadManagerStandIn* SquadManagerStandIn::current = nullptr;

class UiLevelManagerTest : public testing::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    SceneObject& hudObject = World().CreateObject("HUD", &canvas_->GetTransform());
    SceneObject& container = World().CreateObject("Popups", &hudObject.GetTransform());
    SceneObject& timer = World().CreateObject("Timer", &hudObject.GetTransform());
    timerAnim_ = &timer.AddComponent<engine::AnimationController>();
    timerAnim_->controller = Controller("LevelTimer");
    timerText_ = &timer.AddComponent<engine::Label>();
    // A marker that the countdown never writes, so a test can tell an untouched timer from one
    // that has run.
    timerText_->text = "-";
    World().CreateObject("Pooler").AddComponent<Pooler>();
    hud_ = &hudObject.AddComponent<UI_LevelManager>();
    hud_->poups_container = container.AddComponent<engine::RectTransform>();
    hud_->poup_label_prefab = *Template("PopupLabel").GetComponent<UI_PopupLabel>();
    hud_->timerAnim = *timerAnim_;
    hud_->timerText = *timerText_;
  }

  UI_LevelManager* hud_ = nullptr;
  engine::AnimationController* timerAnim_ = nullptr;
  engine::Label* timerText_ = nullptr;
};

TEST_F(UiLevelManagerTest, WithoutASquadManagerTheCountdownEndsAtOnce) {
  EXPECT_EQ(UI_LevelManager::Instance(), hud_);
  EXPECT_FALSE(SquadTimeBeforeBattle().has_value());
  // Two seconds leave time for the HUD's own start. Having no manager differs from having no time
  // left: here the timer is not even told to hide.
  RunUntil(2);
  EXPECT_EQ(timerText_->text, "-");
  EXPECT_FALSE(timerAnim_->GetBool("hide"));
}

TEST_F(UiLevelManagerTest, TheLookupFollowsASquadManagerOnceThereIsOne) {
  EXPECT_FALSE(SquadTimeBeforeBattle<SquadManagerStandIn>().has_value());
  SquadManagerStandIn manager;
  SquadManagerStandIn::current = &manager;
  EXPECT_EQ(SquadTimeBeforeBattle<SquadManagerStandIn>(), 3.2f);
  // The pointer is static and the manager is local, so it must be cleared before the test returns.
  // The check above is an EXPECT, which lets the test reach this line even when it fails.
  SquadManagerStandIn::current = nullptr;
}

TEST_F(UiLevelManagerTest, CountdownFromThreePointTwoSecondsShowsFourToOne) {
  const double start = engine::Time::TimeSinceStart();
  // The task runs up to its first wait inside StartTask, so the label already reads "4 sec." when
  // the list below takes its first entry. If it started a frame later, the marker would be
  // recorded as a fifth change.
  hud_->StartTask(hud_->Timer_Coroutine(3.2f));
  // Each text change and the hiding, with the game time it happened at.
  std::vector<std::pair<std::string, double>> changes{{timerText_->text, 0}};
  double hiddenAt = -1;
  while (engine::Time::TimeSinceStart() < start + 5) {
    Engine().Frame();
    const double t = engine::Time::TimeSinceStart() - start;
    if (timerText_->text != changes.back().first) changes.push_back({timerText_->text, t});
    if (hiddenAt < 0 && timerAnim_->GetBool("hide")) hiddenAt = t;
  }
  // 3.2 is rounded up to 4, and each number stays for a whole second: 4 at 0 s, 3 at 1 s, 2 at 2
  // s, 1 at 3 s. The timer hides at 4 s, not at 3.2 s. The tolerance of 0.02 s is slightly more
  // than one frame at 60 a second.
  ASSERT_EQ(changes.size(), 4u);
  for (size_t i = 0; i < changes.size(); ++i) {
    EXPECT_EQ(changes[i].first, std::to_string(4 - i) + " sec.");
    EXPECT_NEAR(changes[i].second, static_cast<double>(i), 0.02) << changes[i].first;
  }
  EXPECT_NEAR(hiddenAt, 4, 0.02);
}

TEST_F(UiLevelManagerTest, CountdownWithTheAttackAlreadyOnHidesAtOnce) {
  for (float left : {0.0f, -2.5f}) {
    // Cleared for each value, or the second pass would succeed on the flag left by the first. No
    // frame runs before the checks, so the hiding must happen within StartTask.
    timerAnim_->SetBool("hide", false);
    hud_->StartTask(hud_->Timer_Coroutine(left));
    EXPECT_TRUE(timerAnim_->GetBool("hide")) << left;
    EXPECT_EQ(timerText_->text, "-");
  }
}

TEST_F(UiLevelManagerTest, TwoPopupsInOneFrameAreSeparateLabels) {
  auto coin = std::make_unique<engine::Sprite>();
  auto wood = std::make_unique<engine::Sprite>();
  // No frame runs between the two calls, so the pool must count the first label as taken at once;
  // otherwise the second pop-up would overwrite its text and icon.
  hud_->CreatePopup(vec3(0, 0, 10), "+5", coin.get());
  hud_->CreatePopup(vec3(1, 1, 10), "+7", wood.get());
  const auto labels = hud_->poups_container->Owner().GetComponentsInChildren<UI_PopupLabel>();
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_NE(labels[0], labels[1]);
  EXPECT_EQ(labels[0]->label->text, "+5");
  EXPECT_EQ(labels[0]->icon->sprite.Get(), coin.get());
  EXPECT_EQ(labels[1]->label->text, "+7");
  EXPECT_EQ(labels[1]->icon->sprite.Get(), wood.get());
  for (UI_PopupLabel* l : labels) {
    EXPECT_EQ(l->GetTransform().LocalScale(), vec3(1, 1, 1));
    EXPECT_TRUE(l->animator->IsTriggerSet("fly_up"));
  }
  EXPECT_EQ(labels[0]->GetTransform().Position(), camera_->WorldToScreenPoint(vec3(0, 0, 10)));
  EXPECT_EQ(labels[1]->GetTransform().Position(), camera_->WorldToScreenPoint(vec3(1, 1, 10)));
  // The two checks above compare with the camera's own answer; these pin the first point to actual
  // pixels.
  EXPECT_NEAR(labels[0]->GetTransform().Position().x, 540, 1e-3f);
  EXPECT_NEAR(labels[0]->GetTransform().Position().y, 960, 1e-3f);
}

TEST_F(UiLevelManagerTest, APopupGoesBackToThePoolWhenItsFlightEnds) {
  hud_->CreatePopup(vec3(0, 0, 10), "+5", nullptr);
  Ref<UI_PopupLabel> label = hud_->poups_container->Owner().GetComponentInChildren<UI_PopupLabel>();
  ASSERT_TRUE(label);
  EXPECT_EQ(label->icon->sprite.Get(), nullptr);
  // RunUntil takes game time since the start, not a duration, which is why the second flight below
  // adds its 1.1 s to the current time. The flight ends between 0.9 s and 1.1 s.
  RunUntil(0.9);
  EXPECT_TRUE(label->Owner().ActiveSelf());
  RunUntil(1.1);
  EXPECT_FALSE(label->Owner().ActiveSelf());
  EXPECT_TRUE(label->GetComponent<PoolingObject>()->free);

  // Handed out again for the next pop-up, and it flies again.
  hud_->CreatePopup(vec3(0, 0, 10), "+9", nullptr);
  // The same label is active again, so the pool reused it instead of making another.
  EXPECT_TRUE(label->Owner().ActiveSelf());
  EXPECT_EQ(label->label->text, "+9");
  const double start = engine::Time::TimeSinceStart();
  RunUntil(start + 1.1);
  EXPECT_FALSE(label->Owner().ActiveSelf());
}

TEST_F(UiLevelManagerTest, ASecondHudManagerRemovesOnlyItsComponent) {
  SceneObject& other = World().CreateObject("OtherHUD");
  Ref<UI_LevelManager> second = other.AddComponent<UI_LevelManager>();
  // The duplicate is gone after this frame, while its object stays, because that object may carry
  // other components.
  Engine().Frame();
  EXPECT_FALSE(second);
  EXPECT_NE(World().Find("OtherHUD"), nullptr);
  EXPECT_EQ(UI_LevelManager::Instance(), hud_);
}

TEST_F(UiLevelManagerTest, APopupWithoutAPoolIsADesignerError) {
  engine::Destroy(*Pooler::Instance());
  // Lets the destruction finish, so the pop-up below finds no pooler and must throw instead of
  // silently showing nothing.
  Engine().Frame();
  EXPECT_THROW(hud_->CreatePopup(vec3(0, 0, 10), "+1", nullptr), engine::MissingReference);
}

}  // namespace
}  // namespace game
