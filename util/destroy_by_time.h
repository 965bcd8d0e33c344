#pragma once

#include "platform/core/component.h"

namespace game {

// Destroys its object once `lifetime` seconds of game time have run out: for one-shot effects.
class DestroyByTime final : public engine::Component {
  ENGINE_COMPONENT(DestroyByTime, Component)

 public:
  float lifetime = 0;  // seconds left; 0 or less destroys the object on its first frame

  void Describe(engine::Schema& s) override;
  void OnUpdate() override;
};

}  // namespace game
