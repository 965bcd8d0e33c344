#pragma once

#include "platform/physics/collider.h"

namespace engine {

class SphereCollider final : public Collider {
  ENGINE_COMPONENT(SphereCollider, Collider)

 public:
  void Describe(Schema& s) override;
  // The largest axis of the world scale scales the radius, so the sphere stays a sphere.
  ColliderShape WorldShape(vec3 worldScale) const override;

  vec3 center{0, 0, 0};  // in the object's local space
  float radius = 0.5f;
};

}  // namespace engine
