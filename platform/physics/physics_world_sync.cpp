#include "platform/physics/physics_world.h"

#include "platform/app/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/physics/bullet_proxies.h"
#include "platform/physics/bullet_scene.h"
#include "platform/physics/bullet_shapes.h"
#include "platform/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

// Keeping Bullet in step with the components: what changed is rebuilt, transforms are followed
// and dynamic bodies written back.

namespace engine {
namespace {

constexpr float kSmallestMass = 1e-7f;

btTransform Pose(vec3 position, quat rotation) { return btTransform(ToBullet(rotation), ToBullet(position)); }

// A pose Bullet can take. A transform that is not a number (a fault in the code that moved it)
// would wreck the broadphase, so the collider stays at `last` and the fault is logged once.
btTransform Checked(vec3 position, quat rotation, const SceneObject& object, bool& reported,
                    const btTransform& last) {
  const bool finite = std::isfinite(position.x + position.y + position.z) &&
                      std::isfinite(rotation.x + rotation.y + rotation.z + rotation.w);
  if (finite) return Pose(position, rotation);
  if (!reported) {
    Log::Error("'{}': its position or rotation is not a number; physics keeps it where it was",
               object.Path());
    reported = true;
  }
  return last;
}

// The automatic centre of mass: the volume-weighted centre of the solid colliders.
vec3 CentreOfParts(const std::vector<ColliderProxy*>& parts) {
  vec3 sum{0, 0, 0};
  float volume = 0;
  for (const ColliderProxy* p : parts) {
    const float v = std::max(p->shape.Volume(), 1e-9f);
    sum += p->shape.center * v;
    volume += v;
  }
  return volume > 0 ? sum / volume : vec3(0, 0, 0);
}

}  // namespace

// --- keeping Bullet up to date

void PhysicsWorld::MarkDirty(ColliderProxy& p) {
  if (p.dirty || !p.collider) return;
  p.dirty = true;
  dirtyColliders_.push_back(&p);
}

void PhysicsWorld::MarkDirty(BodyProxy& b) {
  if (b.dirty) return;
  b.dirty = true;
  dirtyBodies_.push_back(&b);
}

void PhysicsWorld::CheckForChanges(ColliderProxy& p) {
  if (p.dirty || !p.collider) return;
  // Whether it belongs to a body changes only with the trigger flag or through Add / Remove of
  // the Rigidbody, which mark it themselves.
  const Collider& c = *p.collider;
  const SceneObject& o = *p.object;
  p.objectHooks = o.HandledTriggerHooks();
  p.hooksEpoch = SceneObject::HooksEpoch();
  if (!p.built || c.isTrigger != p.trigger || o.Layer() != p.layer || &o.GetScene() != p.scene ||
      c.WorldShape(o.GetTransform().LossyScale()) != p.shape)
    MarkDirty(p);
}

void PhysicsWorld::CheckForChanges(BodyProxy& b) {
  if (b.dirty) return;
  const Rigidbody& r = *b.rigidbody;
  const SceneObject& o = *b.object;
  if (!b.built || r.isKinematic != b.kinematic || r.mass != b.mass || r.useGravity != b.useGravity ||
      r.freezeRotation != b.freezeRotation || r.centerOfMass_ != b.centerOfMassSetting ||
      o.Layer() != b.layer || &o.GetScene() != b.scene)
    MarkDirty(b);
}

void PhysicsWorld::Flush() {
  // Colliders first: building one may send a body to be rebuilt around it.
  for (size_t i = 0; i < dirtyColliders_.size(); ++i)
    if (dirtyColliders_[i]->collider) Rebuild(*dirtyColliders_[i]);
  dirtyColliders_.clear();
  for (size_t i = 0; i < dirtyBodies_.size(); ++i) Rebuild(*dirtyBodies_[i]);
  dirtyBodies_.clear();
}

void PhysicsWorld::Detach(ColliderProxy& p) {
  if (p.body) {
    // The body's shape holds this collider's shape; take it apart before the shape goes.
    Detach(*p.body);
    std::erase(p.body->parts, &p);
    MarkDirty(*p.body);
    p.body = nullptr;
  }
  if (p.world) {
    p.world->Remove(*p.bulletObject);
    Release(*p.world);
    p.world = nullptr;
  }
  p.bulletObject.reset();
  p.bulletShape.reset();
  p.built = false;
}

void PhysicsWorld::Rebuild(ColliderProxy& p) {
  Detach(p);
  p.dirty = false;
  const Collider& c = *p.collider;
  SceneObject& o = *p.object;
  const Transform& t = o.GetTransform();
  p.scene = &o.GetScene();
  p.layer = o.Layer();
  if (p.trigger != c.isTrigger) triggerKindsChanged_ = true;
  p.trigger = c.isTrigger;
  p.shape = c.WorldShape(t.LossyScale());
  p.bulletShape = MakeBulletShape(p.shape);
  p.touch = TouchShape::Of(*p.bulletShape);
  p.built = true;
  if (BodyProxy* body = p.trigger ? nullptr : BodyOf(o)) {
    p.body = body;
    body->parts.push_back(&p);
    MarkDirty(*body);
    return;
  }
  p.tag = PhysicsTag{&p, nullptr, &o, p.layer, p.trigger, false, false};
  p.bulletObject = std::make_unique<btCollisionObject>();
  p.bulletObject->setCollisionShape(p.bulletShape.get());
  p.bulletObject->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                    (p.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
  p.bulletObject->setUserPointer(&p.tag);
  const vec3 position = t.Position();
  const quat rotation = t.Rotation();
  p.bulletObject->setWorldTransform(Checked(position + rotation * p.shape.center, rotation, o,
                                            p.poseFaultReported, btTransform::getIdentity()));
  p.placedPosition = position;
  p.placedRotation = rotation;
  p.world = &Acquire(*p.scene);
  p.world->Add(*p.bulletObject);
}

void PhysicsWorld::Detach(BodyProxy& b) {
  if (b.world) {
    b.world->Remove(*b.body);
    Release(*b.world);
    b.world = nullptr;
  }
  if (b.body) b.body->setCollisionShape(b.empty.get());
  b.compound.reset();
  b.built = false;
}

void PhysicsWorld::Rebuild(BodyProxy& b) {
  const bool wasDynamic = b.body && !b.body->isKinematicObject();
  Detach(b);
  b.dirty = false;
  Rigidbody& r = *b.rigidbody;
  SceneObject& o = *b.object;
  const Transform& t = o.GetTransform();
  b.scene = &o.GetScene();
  b.layer = o.Layer();
  b.kinematic = r.isKinematic;
  b.mass = r.mass;
  b.useGravity = r.useGravity;
  b.freezeRotation = r.freezeRotation;
  b.centerOfMassSetting = r.centerOfMass_;
  b.centerOfMass = b.centerOfMassSetting.value_or(CentreOfParts(b.parts));

  // One shape at the centre of mass goes in as it is; anything else through a compound.
  btCollisionShape* shape = b.empty.get();
  if (b.parts.size() == 1 && b.parts[0]->shape.center == b.centerOfMass) {
    shape = b.parts[0]->bulletShape.get();
  } else if (!b.parts.empty()) {
    b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.parts.size()));
    for (ColliderProxy* part : b.parts)
      b.compound->addChildShape(Pose(part->shape.center - b.centerOfMass, quat(1, 0, 0, 0)),
                                part->bulletShape.get());
    shape = b.compound.get();
  }

  float mass = 0;
  btVector3 inertia(0, 0, 0);
  if (!b.kinematic) {
    mass = b.mass;
    if (!(mass > 0)) {
      Log::Error("Rigidbody on '{}': mass {} is not positive; using {}", o.Path(), b.mass, kSmallestMass);
      mass = kSmallestMass;
    }
    if (b.parts.empty()) inertia = btVector3(1, 1, 1) * (0.1f * mass);  // a nominal small ball
    else shape->calculateLocalInertia(mass, inertia);
  }
  if (!b.body) {
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    b.body = std::make_unique<btRigidBody>(info);
  } else {
    b.body->setCollisionShape(shape);
    b.body->setMassProps(mass, inertia);
  }
  btRigidBody& body = *b.body;
  // Mass 0 marks a Bullet body static; a kinematic one must not be, or Bullet puts it to sleep
  // and never works out the speed it is moved at.
  constexpr int kinematicFlag = btCollisionObject::CF_KINEMATIC_OBJECT;
  int flags = body.getCollisionFlags() & ~(kinematicFlag | btCollisionObject::CF_STATIC_OBJECT);
  if (b.kinematic) flags |= kinematicFlag;
  body.setCollisionFlags(flags);
  body.updateInertiaTensor();
  body.setAngularFactor(b.freezeRotation ? 0.0f : 1.0f);
  const int noGravity = BT_DISABLE_WORLD_GRAVITY;
  body.setFlags(b.useGravity ? body.getFlags() & ~noGravity : body.getFlags() | noGravity);
  if (!b.useGravity) body.setGravity(btVector3(0, 0, 0));

  const vec3 position = t.Position();
  const quat rotation = t.Rotation();
  const btTransform pose = Checked(position + rotation * b.centerOfMass, rotation, o,
                                   b.poseFaultReported, btTransform::getIdentity());
  body.setWorldTransform(pose);
  body.setInterpolationWorldTransform(pose);
  b.poseSeenPosition = position;
  b.poseSeenRotation = rotation;
  if (b.kinematic || !wasDynamic) {
    // A body that starts (or starts again) to move under physics starts from the kept velocity.
    body.setLinearVelocity(b.kinematic ? btVector3(0, 0, 0) : ToBullet(r.velocity_));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setInterpolationLinearVelocity(body.getLinearVelocity());
    body.setInterpolationAngularVelocity(btVector3(0, 0, 0));
    r.velocity_ = vec3(0, 0, 0);
  }
  if (b.freezeRotation) body.setAngularVelocity(btVector3(0, 0, 0));
  body.clearForces();

  ColliderProxy* only = !b.compound && !b.parts.empty() ? b.parts.front() : nullptr;
  b.tag = PhysicsTag{only, &b, &o, b.layer, false, !b.kinematic, b.parts.empty()};
  body.setUserPointer(&b.tag);
  b.world = &Acquire(*b.scene);
  b.world->Add(body);
  // After adding, which may have changed it. Dynamic bodies never sleep: a body at rest in a
  // trigger volume still reports staying, and nothing has to wake it when its support goes.
  body.forceActivationState(b.kinematic ? ACTIVE_TAG : DISABLE_DEACTIVATION);
  b.stillSteps = 0;
  b.built = true;
}

BodyProxy* PhysicsWorld::Synced(BodyProxy& b) {
  for (const auto& c : b.object->Components())
    if (auto* collider = dynamic_cast<Collider*>(c.get()); collider && collider->proxy_)
      CheckForChanges(*collider->proxy_);
  CheckForChanges(b);
  Flush();
  return b.body ? &b : nullptr;
}

BulletScene& PhysicsWorld::Acquire(Scene& scene) {
  for (auto& s : scenes_)
    if (&s->GetScene() == &scene) return *s;
  scenes_.push_back(std::make_unique<BulletScene>(scene, *configuration_, layers_, gravity_));
  return *scenes_.back();
}

void PhysicsWorld::Release(BulletScene& world) {
  // A world lives as long as something is in it, so a freed scene never leaves one behind.
  if (world.Users() == 0) std::erase_if(scenes_, [&](const auto& s) { return s.get() == &world; });
}

// --- the step

// Colliders that Bullet does not move are awake only in steps in which they moved: Bullet works
// out the bounds of awake objects only. Dynamic bodies never sleep.
void PhysicsWorld::FollowTransforms() {
  for (auto& p : colliders_) {
    if (!p || !p->bulletObject) continue;
    const Transform& t = p->object->GetTransform();
    const vec3 position = t.Position();
    const quat rotation = t.Rotation();
    // Where the transform is as it was, so is the pose built from it.
    bool moved = false;
    if (position != p->placedPosition || rotation != p->placedRotation) {
      const btTransform pose = Checked(position + rotation * p->shape.center, rotation, *p->object,
                                       p->poseFaultReported, p->bulletObject->getWorldTransform());
      moved = !(pose == p->bulletObject->getWorldTransform());
      if (moved) p->bulletObject->setWorldTransform(pose);
      p->placedPosition = position;
      p->placedRotation = rotation;
    }
    p->moved = moved;
    p->bulletObject->forceActivationState(moved ? ACTIVE_TAG : ISLAND_SLEEPING);
  }
  for (auto& b : bodies_) {
    if (!b || !b->world) continue;
    const Transform& t = b->object->GetTransform();
    const vec3 position = t.Position();
    const quat rotation = t.Rotation();
    if (b->kinematic) {
      if (position == b->poseSeenPosition && rotation == b->poseSeenRotation) {
        ++b->stillSteps;
      } else {
        const btTransform pose = Checked(position + rotation * b->centerOfMass, rotation, *b->object,
                                         b->poseFaultReported, b->body->getWorldTransform());
        b->stillSteps = pose == b->body->getWorldTransform() ? b->stillSteps + 1 : 0;
        b->body->setWorldTransform(pose);
        b->poseSeenPosition = position;
        b->poseSeenRotation = rotation;
      }
      // Awake one still step more, so the speed Bullet works out from the poses drops to 0.
      b->body->forceActivationState(b->stillSteps < 2 ? ACTIVE_TAG : ISLAND_SLEEPING);
    } else if (position != b->poseSeenPosition || rotation != b->poseSeenRotation) {
      const btTransform pose = Checked(position + rotation * b->centerOfMass, rotation, *b->object,
                                       b->poseFaultReported, b->body->getWorldTransform());
      b->body->setWorldTransform(pose);
      b->body->setInterpolationWorldTransform(pose);
      b->poseSeenPosition = position;
      b->poseSeenRotation = rotation;
    }
  }
}

void PhysicsWorld::WriteBackBodies() {
  for (auto& b : bodies_) {
    if (!b || !b->world || b->kinematic) continue;
    const btTransform& pose = b->body->getWorldTransform();
    const quat rotation = glm::normalize(ToGlm(pose.getRotation()));
    Transform& t = b->object->GetTransform();
    t.SetPositionAndRotation(ToGlm(pose.getOrigin()) - rotation * b->centerOfMass, rotation);
    // Read back rather than kept: a parent's inverse may round, and only code moves count.
    b->poseSeenPosition = t.Position();
    b->poseSeenRotation = t.Rotation();
  }
}

}  // namespace engine
