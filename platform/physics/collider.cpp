#include "platform/physics/collider.h"

#include "platform/core/scene_object.h"
#include "platform/core/schema.h"
#include "platform/loop/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace engine {

Collider::~Collider() {
  // The world's own teardown frees objects without hooks; the registration must not outlive us.
  if (physics_) physics_->Remove(*this);
}

void Collider::Describe(Schema& s) {
  Base::Describe(s);
  s.Field("isTrigger", isTrigger);
}

Rigidbody* Collider::AttachedRigidbody() const { return Owner().GetComponent<Rigidbody>(); }

void Collider::OnEnable() {
  if (Engine* engine = Engine::CurrentOrNull())
    if (PhysicsWorld* physics = engine->FindService<PhysicsWorld>()) physics->Add(*this);
}

void Collider::OnDisable() {
  if (physics_) physics_->Remove(*this);
}

}  // namespace engine
