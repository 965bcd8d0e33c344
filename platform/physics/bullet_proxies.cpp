/*
 * Finds the collider behind a Bullet hit through the object's tag.
 */
#include "platform/physics/bullet_proxies.h"

namespace engine {

ColliderProxy* ColliderOf(const btCollisionObject* object, int childIndex) {
  const PhysicsTag* tag = TagOf(object);
  if (!tag) return nullptr;
  if (tag->collider) return tag->collider;
  const BodyProxy* body = tag->body;
  if (!body || body->parts.empty()) return nullptr;
  // Without a compound the only part is the shape itself, so the child index is ignored.
  if (!body->compound) return body->parts.front();
  if (childIndex < 0 || static_cast<size_t>(childIndex) >= body->parts.size()) return nullptr;
  return body->parts[static_cast<size_t>(childIndex)];
}

}  // namespace engine
