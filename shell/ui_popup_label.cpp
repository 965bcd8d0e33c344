/*
 * Fills and launches a pooled label, and switches it off at the end of its flight. Init needs a
 * UI_LevelManager in the level: without one it throws, with the text and icon already changed but
 * the parent not.
 */
#include "shell/ui_popup_label.h"

#include "platform/core/schema.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"
#include "shell/ui_level_manager.h"

namespace game {

void UI_PopupLabel::Describe(engine::Schema& s) {
  Base::Describe(s);
  s.Field("animator", animator).Required();
  s.Field("label", label).Required();
  s.Field("icon", icon).Required();
  s.Method("PlayAnimation", &UI_PopupLabel::PlayAnimation);
  s.Method("Off", &UI_PopupLabel::Off);
}

void UI_PopupLabel::Init(const std::string& _text, engine::Sprite* _sprite) {
  label->SetText(_text);
  icon->sprite = _sprite;
  UI_LevelManager& hud = UI_LevelManager::Checked();
  GetTransform().SetParent(&hud.poups_container->GetTransform(), true);
  // Comes after the move, since keeping the world placement may alter the local scale to make up
  // for the container's.
  GetTransform().SetLocalScale({1, 1, 1});
}

void UI_PopupLabel::PlayAnimation() { animator->SetTrigger("fly_up"); }

void UI_PopupLabel::Off() { Owner().SetActive(false); }

}  // namespace game
