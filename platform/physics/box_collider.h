#pragma once

#include "platform/physics/collider.h"

namespace engine {

class BoxCollider final : public Collider {
  ENGINE_COMPONENT(BoxCollider, Collider)

 public:
  void Describe(Schema& s) override;
  ColliderShape WorldShape(vec3 worldScale) const override;

  vec3 center{0, 0, 0};  // in the object's local space
  vec3 size{1, 1, 1};    // edge lengths in local space
};

}  // namespace engine
