#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace game {

// Keeps its object at a fixed world offset from a target, without turning with it. On creation
// it takes the offset and leaves its parent, so the parent's moves no longer carry it.
class SimpleFollowTarget final : public engine::Component {
  ENGINE_COMPONENT(SimpleFollowTarget, Component)

 public:
  engine::Ref<engine::Transform> target;
  engine::vec3 offset{0, 0, 0};  // own position minus the target's, taken on creation

  void Describe(engine::Schema& s) override;
  void OnCreate() override;
  // After every frame, so the target has made its move. A target gone leaves the object where
  // it is.
  void OnLateUpdate() override;
};

}  // namespace game
