/*
 * Runs the HUD's two jobs: a countdown task started at creation, and pop-up labels on demand.
 * CreatePopup draws a copy from the pool, lets UI_PopupLabel fill and re-parent it, then places it
 * on screen. Init finds its container through this class's single instance, so that must be
 * claimed before a pop-up is asked for. The helpers throw an error that says what the level lacks,
 * in place of returning null.
 */
#include "shell/ui_level_manager.h"

#include "platform/core/scene_object.h"
#include "platform/core/schema.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "shell/squad_battle_link.h"
#include "shell/ui_popup_label.h"
#include "util/float_to_int.h"
#include "util/pooler.h"

#include <fmt/format.h>

namespace game {

SingleInstance<UI_LevelManager> UI_LevelManager::instance;

namespace {

Pooler& LevelPool() {
  if (Pooler* pool = Pooler::Instance()) return *pool;
  throw engine::MissingReference("MissingReference: pop-up labels come from the object pool; add a Pooler to the level");
}

engine::Camera& MainCamera() {
  if (engine::Camera* camera = engine::Camera::Main()) return *camera;
  throw engine::MissingReference("MissingReference: pop-up labels are placed by the main camera; tag one \"MainCamera\"");
}

}  // namespace

UI_LevelManager& UI_LevelManager::Checked() {
  if (UI_LevelManager* hud = Instance()) return *hud;
  throw engine::MissingReference("MissingReference: the level has no UI_LevelManager");
}

void UI_LevelManager::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("poups_container", poups_container);
  s.Field("poup_label_prefab", poup_label_prefab);
  s.Field("info_panel", info_panel);
  s.Field("timerAnim", timerAnim);
  s.Field("timerText", timerText);
}

void UI_LevelManager::OnCreate() {
  // A second HUD manager: only its component goes.
  if (!instance.Claim(*this, LaterCopy::RemovesComponent)) return;
  // Reached only after a successful claim, so a duplicate does not start a second countdown.
  StartTask(Timer_Coroutine(SquadTimeBeforeBattle()));
}

engine::Task UI_LevelManager::Timer_Coroutine(std::optional<float> timeBeforeBattle) {
  if (!timeBeforeBattle) co_return;
  // With 3.2 s left this is 4, so 4, 3, 2 and 1 show for a second each and the timer hides after
  // about 4 s. Zero or less skips the loop and hides it at once.
  int countdown = CeilToInt(*timeBeforeBattle);
  while (countdown > 0) {
    timerText->SetText(fmt::format("{} sec.", countdown));
    countdown -= 1;
    co_await engine::Wait(1);
  }
  timerAnim->SetBool("hide", true);
}

void UI_LevelManager::CreatePopup(engine::vec3 position, const std::string& _text, engine::Sprite* _sprite) {
  PoolingObject* copy = LevelPool().GetObject(poup_label_prefab->Owner());
  // No copy from the pool means no pop-up, and the caller is not told.
  if (!copy) return;
  if (auto* popup = copy->GetComponent<UI_PopupLabel>()) {
    popup->Init(_text, _sprite);
    popup->PlayAnimation();
  }
  // The container is a screen-space layer, where world positions are screen pixels.
  copy->GetTransform().SetPosition(MainCamera().WorldToScreenPoint(position));
}

}  // namespace game
