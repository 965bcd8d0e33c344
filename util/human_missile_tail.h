#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/trail_renderer.h"

namespace game {

// Scrolls the texture along a trail, so a missile's tail seems to stream behind it.
class humanMissileTail final : public engine::Component {
  ENGINE_COMPONENT(humanMissileTail, Component)

 public:
  engine::Ref<engine::TrailRenderer> tail;
  float scrollSpeed = 0.5f;  // texture offset units per second of game time

  void Describe(engine::Schema& s) override;
  // Offsets the main texture of the trail's own material by scaled time since start, so every
  // tail of one template scrolls in step.
  void OnUpdate() override;
};

}  // namespace game
