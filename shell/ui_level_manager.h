#pragma once

#include "platform/anim/animation_controller.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/loop/task.h"
#include "platform/render/sprite.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "util/single_instance.h"

#include <optional>
#include <string>

namespace game {

class UI_PopupLabel;

// The level's heads-up display: its pop-up labels, which fly up from points of the world, and
// the countdown to the squad battle's attack phase.
class UI_LevelManager final : public engine::Component {
  ENGINE_COMPONENT(UI_LevelManager, Component)

 public:
  engine::Ref<engine::RectTransform> poups_container;  // parent of every pop-up label
  engine::Ref<UI_PopupLabel> poup_label_prefab;         // on the label's template
  // The level's info panel (a UI_InfoPanel once the gathering mode has one); nothing here
  // reads it.
  engine::Ref<engine::Component> info_panel;
  engine::Ref<engine::AnimationController> timerAnim;  // its bool "hide" hides the countdown
  engine::Ref<engine::Label> timerText;

  // The level's HUD manager, or none.
  static UI_LevelManager* Instance() { return instance.Get(); }
  // The same, for code that cannot go on without one: throws MissingReference, which the
  // hook's guard logs, when the level has none.
  static UI_LevelManager& Checked();

  void Describe(engine::Schema& s) override;
  void OnCreate() override;

  // One pop-up label from the pool with this text and icon (may be none), at the screen point
  // where the main camera sees `position`.
  void CreatePopup(engine::vec3 position, const std::string& _text, engine::Sprite* _sprite);

  // Shows the whole seconds left before the attack phase, rounded up, once a second ("4 sec.",
  // "3 sec.", ...), then hides the timer. The time is taken once: later changes of the squad
  // manager's timer do not correct it. With no time (no squad manager) it ends at once and
  // leaves the timer as it is.
  engine::Task Timer_Coroutine(std::optional<float> timeBeforeBattle);

 private:
  static SingleInstance<UI_LevelManager> instance;
};

}  // namespace game
