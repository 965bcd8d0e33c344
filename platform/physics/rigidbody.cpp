/*
 * Connects a scene object's mass, velocity and force settings to a Bullet body in the physics
 * world. Enabling registers the component if an engine with a physics world exists; disabling or
 * destruction removes it. Calls that need the body fetch it through Synced, which first applies
 * changed fields and colliders, so a plain write to mass counts from the next such call. Without a
 * body, velocity is kept in velocity_ and forces are dropped.
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/scene_object.h"
#include "platform/core/schema.h"
#include "platform/loop/engine.h"
#include "platform/physics/bullet_proxies.h"
#include "platform/physics/physics_world.h"

namespace engine {

Rigidbody::~Rigidbody() {
  if (physics_) physics_->Remove(*this);
}

void Rigidbody::Describe(Schema& s) {
  Base::Describe(s);
  s.Field("mass", mass);
  s.Field("isKinematic", isKinematic);
  s.Field("useGravity", useGravity);
  s.Field("freezeRotation", freezeRotation);
}

void Rigidbody::OnEnable() {
  if (Engine* engine = Engine::CurrentOrNull())
    if (PhysicsWorld* physics = engine->FindService<PhysicsWorld>()) physics->Add(*this);
}

void Rigidbody::OnDisable() {
  if (physics_) physics_->Remove(*this);
}

BodyProxy* Rigidbody::Synced() const { return physics_ && proxy_ ? physics_->Synced(*proxy_) : nullptr; }

vec3 Rigidbody::Velocity() const {
  BodyProxy* b = Synced();
  return b ? ToGlm(b->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(vec3 velocity) {
  BodyProxy* b = Synced();
  if (!b) {
    velocity_ = velocity;
  } else if (!b->kinematic) {
    b->body->setLinearVelocity(ToBullet(velocity));
  }
}

vec3 Rigidbody::AngularVelocity() const {
  BodyProxy* b = Synced();
  return b ? ToGlm(b->body->getAngularVelocity()) : vec3(0, 0, 0);
}

vec3 Rigidbody::CenterOfMass() const {
  if (centerOfMass_) return *centerOfMass_;
  BodyProxy* b = Synced();
  return b ? b->centerOfMass : vec3(0, 0, 0);
}

// Only stored here; the next sync compares it with the setting the body was built with and
// rebuilds the body if they differ.
void Rigidbody::SetCenterOfMass(vec3 local) { centerOfMass_ = local; }

void Rigidbody::ResetCenterOfMass() { centerOfMass_.reset(); }

vec3 Rigidbody::WorldCenterOfMass() const {
  const Transform& t = GetTransform();
  return t.Position() + t.Rotation() * CenterOfMass();
}

void Rigidbody::AddForce(vec3 force, ForceMode mode) {
  BodyProxy* b = Synced();
  if (!b || b->kinematic) return;
  btRigidBody& body = *b->body;
  // Read from the body because a mass field that is not positive is replaced when the body is
  // built.
  const float bodyMass = body.getInvMass() > 0 ? 1 / body.getInvMass() : 0;
  switch (mode) {
    case ForceMode::Force:
      body.applyCentralForce(ToBullet(force));
      break;
    case ForceMode::Acceleration:
      // Bullet divides by the mass again: 3 on a body of mass 2 becomes a force of 6, which
      // accelerates it by 3.
      body.applyCentralForce(ToBullet(force * bodyMass));
      break;
    case ForceMode::Impulse:
      body.applyCentralImpulse(ToBullet(force));
      break;
    case ForceMode::VelocityChange:
      body.applyCentralImpulse(ToBullet(force * bodyMass));
      break;
  }
}

void Rigidbody::AddExplosionForce(float force, vec3 position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  if (!(radius > 0)) return;
  const vec3 centre = WorldCenterOfMass();
  const float distance = glm::length(centre - position);
  if (!(distance < radius)) return;
  // The push comes from below the blast when lifted, so pieces fly up and out.
  const vec3 away = centre - (position - vec3(0, upwardsModifier, 0));
  const float length = glm::length(away);
  // A centre on the push point gives no direction to normalize, so the push goes straight up.
  const vec3 direction = length > 1e-6f ? away / length : vec3(0, 1, 0);
  // Force 100 with radius 10 at distance 4 gives 100 * (1 - 0.4) = 60.
  AddForce(direction * (force * (1 - distance / radius)), mode);
}

}  // namespace engine
