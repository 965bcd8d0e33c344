/*
 * Registers the physics components with the registry the caller passes in, one template call per
 * type; nothing is kept here between calls.
 */
#include "platform/physics/register_physics.h"

#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/component_registry.h"

namespace engine {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
  registry.Register<BoxCollider>();
  registry.Register<SphereCollider>();
  registry.Register<CapsuleCollider>();
  registry.Register<Rigidbody>();
}

}  // namespace engine
