#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace game {

// Carries its object at a constant world velocity while enabled.
class Movement final : public engine::Component {
  ENGINE_COMPONENT(Movement, Component)

 public:
  engine::vec3 movementVector{0, 0, 0};  // world units per second

  void Describe(engine::Schema& s) override;
  void OnUpdate() override;
};

}  // namespace game
