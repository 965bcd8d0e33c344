#include "platform/physics/physics_world.h"

#include "platform/app/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/physics/bullet_proxies.h"
#include "platform/physics/bullet_scene.h"
#include "platform/physics/bullet_shapes.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/trigger_pairs.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kSmallestMass = 1e-7f;

btTransform Pose(vec3 position, quat rotation) { return btTransform(ToBullet(rotation), ToBullet(position)); }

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

// Keeps the nearest hit that passes the layer mask and the trigger choice.
struct NearestHit final : btCollisionWorld::RayResultCallback {
  NearestHit(LayerMask layerMask, bool ignoreTriggers) : mask(layerMask) {
    m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
    m_collisionFilterMask = ignoreTriggers ? (btBroadphaseProxy::AllFilter & ~kTriggerGroup)
                                           : btBroadphaseProxy::AllFilter;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!RayResultCallback::needsCollision(proxy)) return false;
    const PhysicsTag* tag = TagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return tag && !tag->empty && mask.Contains(tag->layer);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
  LayerMask mask;
  int childIndex = -1;
  btVector3 normal{0, 0, 0};
};

}  // namespace

PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      triggers_(std::make_unique<TriggerPairs>()) {
  layers_.fill(~0u);
}

PhysicsWorld::~PhysicsWorld() {
  // Components that outlive the service (they should not) must not call back into it.
  for (auto& p : colliders_)
    if (p && p->collider) {
      p->collider->physics_ = nullptr;
      p->collider->proxy_ = nullptr;
    }
  for (auto& b : bodies_)
    if (b && b->rigidbody) {
      b->rigidbody->physics_ = nullptr;
      b->rigidbody->proxy_ = nullptr;
    }
  for (auto& p : colliders_)
    if (p) Detach(*p);
  for (auto& b : bodies_)
    if (b) Detach(*b);
}

// --- settings

void PhysicsWorld::SetGravity(vec3 gravity) {
  gravity_ = gravity;
  for (auto& s : scenes_) s->SetGravity(gravity);
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
    Log::Error("SetLayerCollision: layer {} or {} is not in 0..{}", a, b, kLayerCount - 1);
    return;
  }
  if (LayersCollide(a, b) == collide) return;
  auto set = [&](int row, int column) {
    uint32_t& bits = layers_[static_cast<size_t>(row)];
    bits = collide ? bits | (1u << column) : bits & ~(1u << column);
  };
  set(a, b);
  set(b, a);
  // Bullet filters pairs when they first meet; rebuilding lets every pair be judged again.
  for (auto& p : colliders_)
    if (p && p->collider) MarkDirty(*p);
  for (auto& body : bodies_)
    if (body) MarkDirty(*body);
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
  return (layers_[static_cast<size_t>(a)] >> b) & 1u;
}

size_t PhysicsWorld::ColliderCount() const {
  return static_cast<size_t>(std::count_if(colliders_.begin(), colliders_.end(),
                                           [](const auto& p) { return p && p->collider; }));
}

// --- registration

void PhysicsWorld::Add(Collider& collider) {
  if (collider.proxy_ || collider.Owner().IsTemplate()) return;
  auto proxy = std::make_unique<ColliderProxy>();
  proxy->collider = &collider;
  proxy->object = &collider.Owner();
  proxy->serial = nextSerial_++;
  proxy->slot = colliders_.size();
  collider.proxy_ = proxy.get();
  collider.physics_ = this;
  MarkDirty(*proxy);
  colliders_.push_back(std::move(proxy));
}

void PhysicsWorld::Remove(Collider& collider) {
  ColliderProxy* p = collider.proxy_;
  collider.proxy_ = nullptr;
  collider.physics_ = nullptr;
  if (!p) return;
  Detach(*p);
  p->collider = nullptr;
  tombstones_.push_back(std::move(colliders_[p->slot]));
  compactColliders_ = true;
}

void PhysicsWorld::Add(Rigidbody& rigidbody) {
  if (rigidbody.proxy_ || rigidbody.Owner().IsTemplate()) return;
  SceneObject& object = rigidbody.Owner();
  if (BodyOf(object)) {
    Log::Error("Rigidbody on '{}': the object already has a Rigidbody; this one is ignored", object.Path());
    return;
  }
  auto proxy = std::make_unique<BodyProxy>();
  proxy->rigidbody = &rigidbody;
  proxy->object = &object;
  proxy->slot = bodies_.size();
  rigidbody.proxy_ = proxy.get();
  rigidbody.physics_ = this;
  bodyByObject_[&object] = proxy.get();
  MarkDirty(*proxy);
  // The object's solid colliders become parts of the body.
  for (const auto& c : object.Components())
    if (auto* collider = dynamic_cast<Collider*>(c.get()); collider && collider->proxy_)
      MarkDirty(*collider->proxy_);
  bodies_.push_back(std::move(proxy));
}

void PhysicsWorld::Remove(Rigidbody& rigidbody) {
  BodyProxy* b = rigidbody.proxy_;
  rigidbody.proxy_ = nullptr;
  rigidbody.physics_ = nullptr;
  if (!b) return;
  // Deactivated and activated again, a body starts at rest.
  rigidbody.velocity_ = vec3(0, 0, 0);
  Detach(*b);
  // Its solid colliders go on alone. (No walk over the object's components: this may run
  // from the destructor, with some of them already gone.)
  for (ColliderProxy* part : b->parts) {
    part->body = nullptr;
    MarkDirty(*part);
  }
  bodyByObject_.erase(b->object);
  std::erase(dirtyBodies_, b);
  bodies_[b->slot].reset();
  compactBodies_ = true;
}

BodyProxy* PhysicsWorld::BodyOf(const SceneObject& object) const {
  auto it = bodyByObject_.find(&object);
  return it == bodyByObject_.end() ? nullptr : it->second;
}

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
  const Collider& c = *p.collider;
  const SceneObject& o = *p.object;
  BodyProxy* body = c.isTrigger ? nullptr : BodyOf(o);
  if (!p.built || c.isTrigger != p.trigger || o.Layer() != p.layer || &o.GetScene() != p.scene ||
      body != p.body || c.WorldShape(o.GetTransform().LossyScale()) != p.shape)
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
  p.trigger = c.isTrigger;
  p.shape = c.WorldShape(t.LossyScale());
  p.bulletShape = MakeBulletShape(p.shape);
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
  p.fresh = true;
  const quat rotation = t.Rotation();
  p.bulletObject->setWorldTransform(Pose(t.Position() + rotation * p.shape.center, rotation));
  p.world = &Acquire(*p.scene);
  p.world->Add(*p.bulletObject, p.trigger);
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
      b.compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBullet(part->shape.center - b.centerOfMass)),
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
  int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body.setCollisionFlags(flags);
  body.updateInertiaTensor();
  body.setAngularFactor(b.freezeRotation ? 0.0f : 1.0f);
  body.setFlags(b.useGravity ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  if (!b.useGravity) body.setGravity(btVector3(0, 0, 0));

  const vec3 position = t.Position();
  const quat rotation = t.Rotation();
  const btTransform pose = Pose(position + rotation * b.centerOfMass, rotation);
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

  b.tag = PhysicsTag{nullptr, &b, &o, b.layer, false, !b.kinematic, b.parts.empty()};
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

// Colliders that Bullet does not move are awake only in steps in which they moved (or were
// built): Bullet tests a pair again only when one side is awake, and a sleeper's last contacts
// still hold. Dynamic bodies never sleep.
void PhysicsWorld::FollowTransforms() {
  for (auto& p : colliders_) {
    if (!p || !p->bulletObject) continue;
    const Transform& t = p->object->GetTransform();
    const quat rotation = t.Rotation();
    const btTransform pose = Pose(t.Position() + rotation * p->shape.center, rotation);
    const bool moved = !(pose == p->bulletObject->getWorldTransform());
    if (moved) p->bulletObject->setWorldTransform(pose);
    p->bulletObject->forceActivationState(moved || p->fresh ? ACTIVE_TAG : ISLAND_SLEEPING);
    p->fresh = false;
  }
  for (auto& b : bodies_) {
    if (!b || !b->world) continue;
    const Transform& t = b->object->GetTransform();
    const vec3 position = t.Position();
    const quat rotation = t.Rotation();
    if (b->kinematic) {
      const btTransform pose = Pose(position + rotation * b->centerOfMass, rotation);
      b->stillSteps = pose == b->body->getWorldTransform() ? b->stillSteps + 1 : 0;
      b->body->setWorldTransform(pose);
      // Awake one still step more, so the speed Bullet works out from the poses drops to 0.
      b->body->forceActivationState(b->stillSteps < 2 ? ACTIVE_TAG : ISLAND_SLEEPING);
    } else if (position != b->poseSeenPosition || rotation != b->poseSeenRotation) {
      const btTransform pose = Pose(position + rotation * b->centerOfMass, rotation);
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

void PhysicsWorld::DropTombstones() {
  if (compactColliders_) {
    std::erase_if(colliders_, [](const auto& p) { return !p; });
    for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->slot = i;
    compactColliders_ = false;
  }
  if (compactBodies_) {
    std::erase_if(bodies_, [](const auto& b) { return !b; });
    for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->slot = i;
    compactBodies_ = false;
  }
  if (tombstones_.empty()) return;
  triggers_->DropUnregistered();
  std::erase_if(dirtyColliders_, [](const ColliderProxy* p) { return !p->collider; });
  tombstones_.clear();
}

void PhysicsWorld::Step(float seconds) {
  if (!(seconds > 0)) return;
  for (auto& p : colliders_)
    if (p) CheckForChanges(*p);
  for (auto& b : bodies_)
    if (b) CheckForChanges(*b);
  Flush();
  FollowTransforms();
  for (auto& s : scenes_) s->Step(seconds);
  WriteBackBodies();
  for (auto& s : scenes_) s->CollectTriggerPairs(triggers_->Touching());
  triggers_->Advance();
  DropTombstones();
}

// --- queries

std::optional<RaycastHit> PhysicsWorld::Raycast(vec3 origin, vec3 direction, float maxDistance,
                                                LayerMask layerMask, bool ignoreTriggers) {
  const float length = glm::length(direction);
  if (!(length > 1e-12f) || !std::isfinite(length) || !(maxDistance > 0) ||
      !std::isfinite(origin.x + origin.y + origin.z))
    return std::nullopt;
  const vec3 unit = direction / length;
  Flush();
  std::optional<RaycastHit> best;
  for (auto& s : scenes_) {
    // A ray no longer than the world keeps Bullet's fractions precise.
    const float reach = std::min(maxDistance, s->Reach(origin));
    NearestHit hit(layerMask, ignoreTriggers);
    s->RayTest(ToBullet(origin), ToBullet(origin + unit * reach), hit);
    if (!hit.hasHit()) continue;
    const float distance = hit.m_closestHitFraction * reach;
    if (best && best->distance <= distance) continue;
    ColliderProxy* p = ColliderOf(hit.m_collisionObject, hit.childIndex);
    if (!p || !p->collider) continue;
    best = RaycastHit{Ref<Collider>(p->collider), origin + unit * distance,
                      glm::normalize(ToGlm(hit.normal)), distance};
  }
  return best;
}

// --- installation

PhysicsWorld& InstallPhysics(Engine& engine) {
  if (PhysicsWorld* existing = engine.FindService<PhysicsWorld>()) return *existing;
  PhysicsWorld& physics = engine.AddService(std::make_unique<PhysicsWorld>());
  engine.Slots().simulatePhysics.Add([&physics](float step) { physics.Step(step); });
  for (SceneObject* o : engine.GetWorld().Objects()) {
    if (!o->ActiveInHierarchy()) continue;
    for (const auto& c : o->Components()) {
      if (!c->Enabled()) continue;
      if (auto* collider = dynamic_cast<Collider*>(c.get())) physics.Add(*collider);
      else if (auto* body = dynamic_cast<Rigidbody*>(c.get())) physics.Add(*body);
    }
  }
  return physics;
}

}  // namespace engine
