#pragma once

#include "platform/anim/animation_controller.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

// Shows and hides the panel of mine buttons through its controller's bool "show".
class MineButtonsAnimController final : public engine::Component {
  ENGINE_COMPONENT(MineButtonsAnimController, Component)

 public:
  engine::Ref<engine::AnimationController> anim;

  void Show();
  void Hide();

  void Describe(engine::Schema& s) override;
};

}  // namespace game
