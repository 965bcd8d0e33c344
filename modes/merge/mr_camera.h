#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

// Follows the rearmost player unit still on the field along z, between two marks.
class MR_Camera final : public engine::Component {
  ENGINE_COMPONENT(MR_Camera, Component)

 public:
  engine::Ref<engine::Transform> Start;  // x, y and the lowest z
  engine::Ref<engine::Transform> End;    // the highest z
  float lastMinz = -100;

  void Describe(engine::Schema& s) override;
  void OnUpdate() override;
};

}  // namespace game
