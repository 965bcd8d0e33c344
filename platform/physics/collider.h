#pragma once

#include "platform/core/component.h"
#include "platform/physics/collider_shape.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct ColliderProxy;

// Base of the box, sphere and capsule colliders. An enabled collider on an active object
// takes part in the physics of its object's scene: it blocks dynamic bodies, it is hit by ray
// casts, and as a trigger it reports the colliders that overlap it. Without a Rigidbody on its
// object it follows its transform every physics step; with one it moves with the body.
// Field changes take effect at the next physics step.
class Collider : public Component {
  ENGINE_OBJECT(Collider, Component)

 public:
  ~Collider() override;
  void Describe(Schema& s) override;

  // The shape scaled by `worldScale`, the object's world scale.
  virtual ColliderShape WorldShape(vec3 worldScale) const = 0;
  // The Rigidbody on this collider's object, or nullptr.
  Rigidbody* AttachedRigidbody() const;

  void OnEnable() final;
  void OnDisable() final;

  // A trigger is a volume that reports overlaps and neither blocks nor is blocked.
  bool isTrigger = false;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* physics_ = nullptr;  // the world it is registered with, while it is
  ColliderProxy* proxy_ = nullptr;
};

}  // namespace engine
