#include "util/popup_animator.h"

#include "platform/app/log.h"
#include "platform/core/world.h"
#include "platform/loop/clock.h"
#include "platform/loop/engine.h"
#include "platform/tween/tween_service.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::SceneObject;
using engine::vec3;

// A hidden window whose panel (a child) pops up whenever the window is shown.
class PopupAnimatorTest : public ::testing::Test {
 protected:
  PopupAnimatorTest() {
    window.SetActive(false);
    panel.GetTransform().SetParent(&window.GetTransform(), false);
    group = &window.AddComponent<engine::CanvasGroup>();
    popup = &window.AddComponent<PopupAnimator>();
    popup->playOnEnable = true;
    popup->canvasGroup.Reset(group);
    popup->rootTransform.Reset(&panel.GetTransform());
  }
  float Scale() const { return panel.GetTransform().LocalScale().x; }

  engine::Engine engine;
  engine::TweenService& tweens = engine::InstallTweens(engine);
  SceneObject& window = engine.GetWorld().CreateObject("Window");
  SceneObject& panel = engine.GetWorld().CreateObject("Panel");
  engine::CanvasGroup* group = nullptr;
  PopupAnimator* popup = nullptr;
};

TEST_F(PopupAnimatorTest, ShowingFadesInWhileShrinkingInRealTimeAlsoWhenPaused) {
  engine::Time::SetTimeScale(0);
  window.SetActive(true);
  EXPECT_EQ(group->Alpha(), 0.0f);
  EXPECT_EQ(Scale(), 1.5f);
  engine.RunFrames(9);  // halfway: both move together
  EXPECT_GT(group->Alpha(), 0.5f);
  EXPECT_LT(group->Alpha(), 1.0f);
  EXPECT_NEAR(Scale(), 1.5f - 0.5f * group->Alpha(), 1e-5f);
  engine.RunFrames(9);  // 0.3 s
  EXPECT_EQ(group->Alpha(), 1.0f);
  EXPECT_EQ(panel.GetTransform().LocalScale(), vec3(1));
  EXPECT_EQ(tweens.PlayingCount(), 0);
}

TEST_F(PopupAnimatorTest, HidingHalfwayStopsAtOnceAndResets) {
  window.SetActive(true);
  engine.RunFrames(9);
  window.SetActive(false);
  EXPECT_EQ(group->Alpha(), 0.0f);
  EXPECT_EQ(Scale(), 1.5f);
  engine.RunFrames(30);
  EXPECT_EQ(group->Alpha(), 0.0f);
  EXPECT_EQ(Scale(), 1.5f);
  EXPECT_EQ(tweens.PlayingCount(), 0);
  // Showing it again plays it again from the start.
  window.SetActive(true);
  engine.RunFrames(18);
  EXPECT_EQ(group->Alpha(), 1.0f);
}

TEST_F(PopupAnimatorTest, CallbackEndsEveryLaterRunOnceAndALoopingEnableReplacesIt) {
  popup->playOnEnable = false;
  window.SetActive(true);
  int ends = 0;
  popup->SetCallback([&] { ++ends; });
  popup->Animate();
  engine.RunFrames(17);
  EXPECT_EQ(ends, 0);
  engine.Frame();
  EXPECT_EQ(ends, 1);
  engine.RunFrames(60);
  EXPECT_EQ(ends, 1);
  popup->Animate();
  engine.RunFrames(18);
  EXPECT_EQ(ends, 2);

  // Enabled again with `loop`: the callback is the replay now, not ours.
  popup->loop = true;
  popup->SetEnabled(false);
  popup->SetEnabled(true);
  popup->Animate();
  engine.RunFrames(120);
  EXPECT_EQ(ends, 2);
  EXPECT_EQ(tweens.PlayingCount(), 1);
}

TEST_F(PopupAnimatorTest, DestroyingTheWindowMidRunNeitherResetsNorFails) {
  // A scene unload destroys the children first, so the animator's disable comes after its
  // panel is gone; and an animated object that outlives the window keeps where it stood.
  SceneObject& badge = engine.GetWorld().CreateObject("Badge");
  auto& other = window.AddComponent<PopupAnimator>();
  other.playOnEnable = true;
  other.canvasGroup.Reset(group);
  other.rootTransform.Reset(&badge.GetTransform());
  window.SetActive(true);
  engine.RunFrames(5);
  engine::LogCapture log;
  engine.GetWorld().Destroy(window);
  engine.Frame();  // the last tween step, then the destruction at the frame's end
  const float badgeScale = badge.GetTransform().LocalScale().x;
  EXPECT_GT(badgeScale, 1.0f);
  EXPECT_LT(badgeScale, 1.5f);
  engine.RunFrames(30);
  EXPECT_TRUE(log.Errors().empty()) << log.Errors()[0];
  EXPECT_EQ(badge.GetTransform().LocalScale().x, badgeScale);
  EXPECT_EQ(tweens.PlayingCount(), 0);
}

TEST_F(PopupAnimatorTest, MissingReferencesAreSkippedOnDisableAndLoggedOnPlay) {
  popup->rootTransform.Reset();
  engine::Log::SetEcho(false);
  engine::LogCapture log;
  window.SetActive(true);  // plays: the missing panel is a designer error
  window.SetActive(false);  // resets what is there
  engine::Log::SetEcho(true);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("PopupAnimator"), std::string::npos) << log.Errors()[0];
  EXPECT_EQ(group->Alpha(), 0.0f);
}

}  // namespace
}  // namespace game
