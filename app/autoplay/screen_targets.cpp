/*
 * Turns what the UI and the main camera show into screen points for a bot's hand. A button is
 * found by the method its click names or under a given object, then handed to TapPointOf, which
 * gives a point only when a press there would reach that button. Nothing is kept between calls,
 * and a search that finds nothing answers null or none, so a bot can ask again on a later frame.
 */
#include "app/autoplay/screen_targets.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_hit_test.h"

namespace game_app {

engine::Button* ButtonCalling(engine::World& world, std::string_view method) {
  for (engine::Button* button : world.FindObjectsOfType<engine::Button>()) {
    if (!button->IsInteractable()) continue;
    for (const engine::CallbackEntry& entry : button->onClick.entries)
      if (entry.method == method) return button;
  }
  return nullptr;
}

engine::Button* ButtonUnder(engine::SceneObject& root) {
  for (engine::Button* button : root.GetComponentsInChildren<engine::Button>())
    if (button->IsInteractable()) return button;
  return nullptr;
}

std::optional<engine::vec2> TapPointOf(engine::World& world, engine::Button& button) {
  auto* rect = button.GetComponent<engine::RectTransform>();
  if (!rect) return std::nullopt;
  // A button still fading in (a window popping up) is not there yet for a player.
  if (engine::GroupAlpha(button.Owner()) < 1) return std::nullopt;
  // The corners are only right once the canvas has laid out this frame's changes.
  for (engine::Canvas* canvas : engine::CanvasesInDrawOrder(world)) canvas->Layout();
  const auto corners = rect->WorldCorners();
  const engine::vec2 centre = engine::vec2(corners[0] + corners[2]) * 0.5f;
  // Comparing with this very button also refuses a point where another button would take the
  // press.
  if (engine::ButtonAt(world, centre) != &button) return std::nullopt;
  return centre;
}

std::optional<engine::vec2> ScreenPointOf(engine::vec3 world) {
  const engine::Camera* camera = engine::Camera::Main();
  if (!camera) return std::nullopt;
  const engine::vec3 p = camera->WorldToScreenPoint(world);
  const engine::ivec2 size = engine::Screen::Size();
  // The far edges are excluded: on a screen 1920 wide, x = 1919.5 passes and 1920 does not.
  if (p.z <= 0 || p.x < 0 || p.y < 0 || p.x >= static_cast<float>(size.x) || p.y >= static_cast<float>(size.y))
    return std::nullopt;
  return engine::vec2(p);
}

}  // namespace game_app
