#pragma once

// Bullet-side records of the registered colliders and bodies. Internal to platform/physics:
// only its .cpp files include Bullet.

#include "platform/core/component.h"
#include "platform/core/layers.h"
#include "platform/core/math.h"
#include "platform/physics/collider_shape.h"
#include "platform/physics/shape_overlap.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class BulletScene;
class Collider;
class Rigidbody;
class Scene;
class SceneObject;
struct BodyProxy;
struct ColliderProxy;

inline btVector3 ToBullet(vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBullet(quat q) { return {q.x, q.y, q.z, q.w}; }
inline vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline quat ToGlm(const btQuaternion& q) { return quat(q.w(), q.x(), q.y(), q.z()); }

// What the pair filter, the trigger pass and ray casts need to know of a Bullet collision
// object: its user pointer points here. `collider` for a collider on its own and for a body of
// one collider (its only part), `body` for a body.
struct PhysicsTag {
  ColliderProxy* collider = nullptr;
  BodyProxy* body = nullptr;
  const SceneObject* object = nullptr;
  int layer = 0;
  bool trigger = false;
  bool dynamic = false;
  bool empty = false;  // a body without solid colliders: it falls, but touches nothing
};

inline const PhysicsTag* TagOf(const btCollisionObject* object) {
  return object ? static_cast<const PhysicsTag*>(object->getUserPointer()) : nullptr;
}

// A registered collider. It outlives its registration as a tombstone (collider == nullptr)
// until the end of the next physics step, so the trigger pairs that name it can be dropped.
// What trigger events read of each side of a pair comes first, within one cache line.
struct alignas(64) ColliderProxy {
  Collider* collider = nullptr;
  SceneObject* object = nullptr;
  uint64_t serial = 0;  // registration order; a re-registered collider gets a new one
  // The object's TriggerHook bits as of `hooksEpoch` (see SceneObject::HooksEpoch), read
  // each step, so that trigger events pass over objects that handle none without a look.
  uint64_t hooksEpoch = 0;
  uint8_t objectHooks = kAllTriggerHooks;
  bool moved = false;  // on its own: moved to its transform in this step
  bool dirty = false;
  PhysicsTag tag;  // on its own only
  TouchShape touch;  // of bulletShape
  size_t slot = 0;
  // A trigger's pose and bounds as of the last step, and its leaf in its world's tree of
  // triggers.
  btTransform triggerPose = btTransform::getIdentity();
  btVector3 triggerMin{0, 0, 0};
  btVector3 triggerMax{0, 0, 0};
  btDbvtNode* triggerLeaf = nullptr;
  // On its own: the transform's pose its Bullet object was last placed at, so that a collider
  // whose transform did not move is known to be still without working its pose out again.
  vec3 placedPosition{0, 0, 0};
  quat placedRotation{1, 0, 0, 0};

  // As built.
  bool built = false;
  Scene* scene = nullptr;
  ColliderShape shape;
  int layer = 0;
  bool trigger = false;
  BodyProxy* body = nullptr;  // part of this body's shape, or on its own
  BulletScene* world = nullptr;  // on its own only
  std::unique_ptr<btCollisionShape> bulletShape;
  std::unique_ptr<btCollisionObject> bulletObject;  // on its own only
  bool poseFaultReported = false;
};

// The TriggerHook bits of a collider's object as of `epoch`, or all of them when its copy is
// older.
inline uint8_t HooksOf(const ColliderProxy& p, uint64_t epoch) {
  return p.hooksEpoch == epoch ? p.objectHooks : uint8_t{kAllTriggerHooks};
}

// A registered Rigidbody and its Bullet body.
struct alignas(64) BodyProxy {
  PhysicsTag tag;  // first, as for ColliderProxy
  Rigidbody* rigidbody = nullptr;
  SceneObject* object = nullptr;
  size_t slot = 0;
  bool dirty = false;

  // As built.
  bool built = false;
  Scene* scene = nullptr;
  int layer = 0;
  bool kinematic = false;
  float mass = 0;
  bool useGravity = true;
  bool freezeRotation = false;
  std::optional<vec3> centerOfMassSetting;
  vec3 centerOfMass{0, 0, 0};  // in use, relative to the object's position and rotation
  std::vector<ColliderProxy*> parts;  // the solid colliders, in the order of the compound's children
  BulletScene* world = nullptr;
  std::unique_ptr<btCompoundShape> compound;  // when the parts are not one shape at the centre
  std::unique_ptr<btEmptyShape> empty = std::make_unique<btEmptyShape>();
  std::unique_ptr<btRigidBody> body;
  // The transform's pose as the physics last left it; a difference means code moved it.
  vec3 poseSeenPosition{0, 0, 0};
  quat poseSeenRotation{1, 0, 0, 0};
  int stillSteps = 0;  // kinematic: steps in a row without being moved
  bool poseFaultReported = false;
};

// The collider of a Bullet object and, for a body, of its child shape `childIndex`.
ColliderProxy* ColliderOf(const btCollisionObject* object, int childIndex);

}  // namespace engine
