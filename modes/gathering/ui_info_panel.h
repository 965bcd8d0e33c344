#pragma once

#include "modes/gathering/ui_product_slot.h"
#include "platform/anim/animation_controller.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"

namespace game {

// The level's coin counter: its number rolls toward the player's coins, a large gap closing by
// about the same share each frame and the last ten coins at 10 a second, and the money pulses
// while it rolls.
class UI_InfoPanel final : public engine::Component {
  ENGINE_COMPONENT(UI_InfoPanel, Component)

 public:
  // Designer data; only the coin label and the money controller take part in play.
  engine::Ref<engine::Label> energy_tmp;
  engine::Ref<engine::Slider> energy_slider;
  engine::Ref<engine::Label> coins_tmp;
  engine::Ref<engine::Transform> products_container;
  engine::Ref<UI_ProductSlot> product_slot_prefab;
  engine::Ref<UI_ProductSlot> stonesSlot;
  engine::Ref<UI_ProductSlot> woodSlot;
  engine::Ref<engine::AnimationController> moneyAnim;  // bool "pulse"
  engine::Ref<engine::AnimationController> woodAnim;
  engine::Ref<engine::AnimationController> stoneAnim;
  engine::Ref<engine::AnimationController> infoPanelAnimator;

  float currentGold = 0;  // the number shown

  void Describe(engine::Schema& s) override;
  void OnStart() override;
  void OnUpdate() override;

  // Scenes may call it; there is nothing on the panel for it to refresh.
  void UpdateUI() {}
};

}  // namespace game
