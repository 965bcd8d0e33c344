#pragma once

#include "platform/core/component.h"

namespace game {

// A button that spends a fixed amount of coins. The balance is not tested (it may go
// negative) and not saved: the next write of the save record stores it.
class TakeMoneyOnClick final : public engine::Component {
  ENGINE_COMPONENT(TakeMoneyOnClick, Component)

 public:
  int moneyAmount = 0;

  void Describe(engine::Schema& s) override;
  void ClickOntakeMoney();
};

}  // namespace game
