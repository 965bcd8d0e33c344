/*
 * Checks that a button in a window that is still popping in gives no tap point, and gives one once
 * the pop has run its 0.3 seconds.
 */
#include "app/autoplay/screen_targets.h"

#include "platform/loop/engine.h"
#include "platform/tween/tween_service.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "tests/platform/ui/ui_test_rig.h"
#include "util/popup_animator.h"

#include <gtest/gtest.h>

namespace game_app {
namespace {

using engine::test::AddCanvas;
using engine::test::AddElement;

TEST(ScreenTargets, ABotWaitsForAPoppingWindowsButtonToShowFully) {
  engine::Engine engine;
  engine::InstallTweens(engine);
  engine::World& w = engine.GetWorld();
  engine::Canvas& hud = AddCanvas(w, "HUD");
  engine::RectTransform& window = AddElement(w, hud.GetTransform(), "WinScreen", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  // Kept inactive while it is put together: playOnEnable and both references must be set before
  // SetActive(true) enables the animator.
  window.Owner().SetActive(false);
  auto& group = window.Owner().AddComponent<engine::CanvasGroup>();
  auto& popup = window.Owner().AddComponent<game::PopupAnimator>();
  popup.playOnEnable = true;
  popup.canvasGroup.Reset(&group);
  popup.rootTransform.Reset(&window.GetTransform());
  engine::RectTransform& next = AddElement(w, window.GetTransform(), "Next", {0.5f, 0.3f}, {0.5f, 0.3f}, {0, 0}, {400, 140});
  next.Owner().AddComponent<engine::Image>();
  auto& button = next.Owner().AddComponent<engine::Button>();

  window.Owner().SetActive(true);
  // The check comes before the frame, so the button is asked after 0 to 16 frames have run. A
  // point is expected after the 18th, as 18 / 60 = 0.3 s.
  for (int frame = 0; frame < 17; ++frame) {
    EXPECT_FALSE(TapPointOf(w, button)) << "frame " << frame;
    engine.Frame();
  }
  engine.Frame();  // 0.3 s: settled
  EXPECT_TRUE(TapPointOf(w, button));
}

}  // namespace
}  // namespace game_app
