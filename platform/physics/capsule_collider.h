#pragma once

#include "platform/physics/collider.h"

namespace engine {

// A capsule along the object's Y axis: a cylinder with two half-sphere caps.
class CapsuleCollider final : public Collider {
  ENGINE_COMPONENT(CapsuleCollider, Collider)

 public:
  void Describe(Schema& s) override;
  // The larger of the X and Z scales scales the radius, the Y scale the height.
  ColliderShape WorldShape(vec3 worldScale) const override;

  vec3 center{0, 0, 0};  // in the object's local space
  float radius = 0.5f;
  float height = 2;  // end to end, caps included; below twice the radius it is a sphere
};

}  // namespace engine
