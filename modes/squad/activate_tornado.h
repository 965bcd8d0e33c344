#pragma once

#include "platform/core/component.h"

namespace game {

// On the spell's learn button: its click makes the tornado available.
class ActivateTornado final : public engine::Component {
  ENGINE_COMPONENT(ActivateTornado, Component)

 public:
  void Describe(engine::Schema& s) override;
  void ClickOnActivateTornado();
};

}  // namespace game
