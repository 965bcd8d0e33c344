#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

#include <optional>

namespace engine {

class PhysicsWorld;
struct BodyProxy;

// How AddForce reads its vector.
enum class ForceMode {
  Force,           // newtons, acting over the next physics step: dv = F / mass * step
  Acceleration,    // like Force, but mass-independent: dv = a * step
  Impulse,         // at once: dv = J / mass
  VelocityChange,  // at once, mass-independent: dv = v
};

// Puts its object under the physics simulation. A dynamic body moves by gravity, forces and
// contacts and writes its pose to the transform after every physics step; a kinematic body
// follows its transform and pushes dynamic bodies without being pushed. The body is made of the
// non-trigger colliders on its own object (trigger colliders keep following the transform).
// Moving the transform of a dynamic body teleports it and keeps its velocity.
class Rigidbody final : public Component {
  ENGINE_COMPONENT(Rigidbody, Component)

 public:
  ~Rigidbody() override;
  void Describe(Schema& s) override;
  void OnEnable() override;
  void OnDisable() override;

  // Linear velocity in world units per second. Kinematic bodies report the speed they were
  // moved at in the last step; setting it on them does nothing.
  vec3 Velocity() const;
  void SetVelocity(vec3 velocity);
  vec3 AngularVelocity() const;  // radians per second, world axes

  // Relative to the object's position and rotation, in world units (not scaled). Automatic
  // (the volume-weighted centre of the colliders) until set.
  vec3 CenterOfMass() const;
  void SetCenterOfMass(vec3 local);
  void ResetCenterOfMass();
  vec3 WorldCenterOfMass() const;

  // Acts at the centre of mass; kinematic bodies and bodies of inactive objects ignore it.
  void AddForce(vec3 force, ForceMode mode = ForceMode::Force);
  // Pushes away from `position` with `force` falling off linearly to nothing at `radius`
  // (measured to the centre of mass). A positive `upwardsModifier` lowers the point the push
  // comes from, so the push lifts. [Limits: radius > 0, else nothing happens]
  void AddExplosionForce(float force, vec3 position, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  float mass = 1;  // kilograms [Limits: > 0]
  bool isKinematic = false;
  bool useGravity = true;
  bool freezeRotation = false;  // no contact or force turns it; code may still rotate it

 private:
  friend class PhysicsWorld;
  // The Bullet body, brought up to date with the fields; nullptr while not registered.
  BodyProxy* Synced() const;

  PhysicsWorld* physics_ = nullptr;
  BodyProxy* proxy_ = nullptr;
  std::optional<vec3> centerOfMass_;
  vec3 velocity_{0, 0, 0};  // kept for the body while it is not built
};

}  // namespace engine
