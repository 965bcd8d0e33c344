#pragma once

#include "platform/anim/animation_controller.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

#include <string>

namespace game {

// A short text with an icon that flies up from a point of the world; it lives in the object
// pool, in use from UI_LevelManager::CreatePopup until its flight ends.
class UI_PopupLabel final : public engine::Component {
  ENGINE_COMPONENT(UI_PopupLabel, Component)

 public:
  engine::Ref<engine::AnimationController> animator;  // has the trigger "fly_up"
  engine::Ref<engine::Label> label;
  engine::Ref<engine::Image> icon;

  void Describe(engine::Schema& s) override;

  // Shows the text and the picture (none clears it), and moves the label under the HUD's
  // pop-up container, keeping its world position, at scale 1.
  void Init(const std::string& _text, engine::Sprite* _sprite);
  void PlayAnimation();
  // Switches the label off, which hands it back to the pool. The "fly_up" animation calls it
  // when the flight ends.
  void Off();
};

}  // namespace game
