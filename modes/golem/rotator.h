#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace game {

// Orbits its object about a world axis through a pivot, turning it with the orbit, after every
// frame while enabled (so it turns what the frame's other movers have already placed).
class Rotator final : public engine::Component {
  ENGINE_COMPONENT(Rotator, Component)

 public:
  engine::vec3 axis{0, 1, 0};                   // world space
  engine::Ref<engine::Transform> rotationPoint;  // the pivot
  float speed = 10;                             // degrees per second

  void Describe(engine::Schema& s) override;
  void OnLateUpdate() override;
};

}  // namespace game
