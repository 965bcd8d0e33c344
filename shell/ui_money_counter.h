#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/label.h"

namespace game {

// Shows the coin balance and rolls the shown number toward it: a large gap closes by about the
// same share every frame (the whole gap would take a second at its current size), the last ten
// coins at 10 a second. Follows every change of the balance, up or down, whoever makes it.
class UI_MoneyCounter final : public engine::Component {
  ENGINE_COMPONENT(UI_MoneyCounter, Component)

 public:
  engine::Ref<engine::Label> coins_tmp;
  float currentGold = 0;  // the value shown at present

  void Describe(engine::Schema& s) override;
  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace game
