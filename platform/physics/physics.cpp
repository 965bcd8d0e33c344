/*
 * Forwards static calls to the current engine's PhysicsWorld, looked up anew on each call, so no
 * pointer is kept between calls.
 */
#include "platform/physics/physics.h"

namespace engine {
namespace {

PhysicsWorld* Current() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? engine->FindService<PhysicsWorld>() : nullptr;
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(vec3 origin, vec3 direction, float maxDistance,
                                           LayerMask layerMask, bool ignoreTriggers) {
  PhysicsWorld* physics = Current();
  if (!physics) return std::nullopt;
  return physics->Raycast(origin, direction, maxDistance, layerMask, ignoreTriggers);
}

vec3 Physics::Gravity() {
  PhysicsWorld* physics = Current();
  // Without a physics world, answers the gravity a new PhysicsWorld starts with.
  return physics ? physics->Gravity() : vec3(0, -9.81f, 0);
}

}  // namespace engine
