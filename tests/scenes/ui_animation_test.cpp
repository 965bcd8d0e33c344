#include "app/game_setup.h"
#include "modes/merge/merge_roll_level_manager.h"
#include "platform/core/instantiate.h"
#include "platform/core/world.h"
#include "platform/loop/clock.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "shell/ui_popup_label.h"
#include "tests/support/shipped_game.h"
#include "util/camera_effects.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// The shipped content with its controllers' tracks, stepped at 60 frames a second.
class UiAnimationScene : public ::testing::Test, protected game_app::ShippedGame {
 protected:
  void SetUp() override {
    ASSERT_EQ(Start(), "");
  }
  engine::SceneObject& Find(std::string_view path) {
    engine::SceneObject* o = engine.GetWorld().Find(path);
    if (!o) throw std::runtime_error("no object " + std::string(path));
    return *o;
  }
  // Frames until `seconds` of game time have passed since `start`.
  void RunFor(double start, double seconds) {
    while (engine::Time::TimeSinceStart() - start < seconds - 1e-9) engine.Frame();
  }

};

TEST_F(UiAnimationScene, TheBossAttackOfTheThirdMergeLevelFlushesTheScreenAndNamesTheBoss) {
  ASSERT_TRUE(game.scenes->LoadSceneNow("Merge_03"));
  engine.RunFrames(30);
  ASSERT_NE(CameraEffects::Instance(), nullptr);
  const auto& vignette = *Find("CameraEffects/Vignette").GetComponent<engine::Image>();
  engine::SceneObject& message = Find("HUD/BossMessage");
  EXPECT_FLOAT_EQ(vignette.color.w, 0);
  EXPECT_FALSE(message.ActiveSelf());

  MergeRoll_LevelManager::Instance()->StartAttack();
  const double start = engine::Time::TimeSinceStart();
  EXPECT_TRUE(message.ActiveSelf());
  struct Sample {
    double at;
    float alpha;
    bool message;
  };
  // Up over 0.35 s, held, down to nothing by 2 s; the message goes after 1.5 s.
  for (const Sample& s : {Sample{0.175, 0.5f, true}, Sample{1.0, 1, true}, Sample{1.45, 0.786f, true},
                          Sample{1.65, 0.5f, false}, Sample{2.2, 0, false}}) {
    RunFor(start, s.at);
    SCOPED_TRACE(s.at);
    EXPECT_NEAR(vignette.color.w, s.alpha, 0.04f);
    EXPECT_EQ(message.ActiveSelf(), s.message);
  }
}

TEST_F(UiAnimationScene, APopupLabelRisesFadesAndGoesBackToThePool) {
  engine::SceneObject& hud = engine.GetWorld().CreateObject("HUD");
  engine::ReadContext ctx;
  engine::SceneObject* stored = game.scenes->Templates().Get("PopupLabel", ctx);
  ASSERT_NE(stored, nullptr);
  engine::SceneObject& label = engine::Instantiate(*stored, &hud.GetTransform());
  engine.RunFrames(2);
  engine::Transform& content = *label.GetTransform().Find("Content");
  const auto& group = *content.Owner().GetComponent<engine::CanvasGroup>();
  EXPECT_FLOAT_EQ(group.Alpha(), 0);  // invisible until it flies

  label.GetComponent<UI_PopupLabel>()->PlayAnimation();
  const double start = engine::Time::TimeSinceStart();
  struct Sample {
    double at;
    float y, scale, alpha;
  };
  // Fast up to 90 px in 0.3 s while it pops to full size, on to 170 px, fading from 0.6 s.
  for (const Sample& s : {Sample{0.15, 45, 1.15f, 1}, Sample{0.6, 124.3f, 1, 1}, Sample{0.8, 147.1f, 1, 0.5f}}) {
    RunFor(start, s.at);
    SCOPED_TRACE(s.at);
    EXPECT_NEAR(content.LocalPosition().y, s.y, 0.5f);
    EXPECT_NEAR(content.LocalScale().x, s.scale, 0.01f);
    EXPECT_NEAR(group.Alpha(), s.alpha, 0.01f);
  }
  RunFor(start, 1.0);
  EXPECT_FALSE(label.ActiveSelf());  // the flight's last event hands it back
}

}  // namespace
}  // namespace game
