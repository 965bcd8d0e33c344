/*
 * Keeps a proxy for each registered collider and body, and one Bullet world per scene that the
 * proxies are mirrored into. Add and Remove change the registration at once but leave building to
 * the dirty marks; Step and Raycast both call Flush before they ask Bullet anything. Step then
 * simulates every scene, writes body poses back and passes the scenes' trigger contacts to
 * TriggerPairs. A removed collider's proxy waits in tombstones_ until the step's end, because the
 * dirty list and the trigger pairs may still point to it.
 */
#include "platform/physics/physics_world.h"

#include "platform/app/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/physics/bullet_proxies.h"
#include "platform/physics/bullet_scene.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/trigger_pairs.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Keeps the nearest hit that passes the layer mask and the trigger choice.
struct NearestHit final : btCollisionWorld::RayResultCallback {
  NearestHit(LayerMask layerMask, bool ignoreTriggers) : mask(layerMask) {
    m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
    m_collisionFilterMask = ignoreTriggers ? (btBroadphaseProxy::AllFilter & ~kTriggerGroup)
                                           : btBroadphaseProxy::AllFilter;
  }
  // Asked before the exact ray test, so a collider on a layer outside the mask cannot hide one
  // behind it.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!RayResultCallback::needsCollision(proxy)) return false;
    const PhysicsTag* tag = TagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return tag && !tag->empty && mask.Contains(tag->layer);
  }
  // Bullet passes over what lies beyond m_closestHitFraction, so storing each accepted fraction
  // there leaves the nearest hit at the end.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    // For a compound shape Bullet reports the child's index here, which ColliderOf needs to pick
    // one collider out of a body's several; -1 means the hit came without shape info.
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
  // Done in the destructor's body, while the scenes and the other members still exist.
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
  // An unchanged setting returns here and spares the rebuild of every collider and body below.
  if (LayersCollide(a, b) == collide) return;
  // The matrix stays symmetric, so either row can be asked: turning off layers 2 and 5 clears bit
  // 5 of row 2 and bit 2 of row 5.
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
  // A collider that already has a proxy is left alone, so a repeated call registers nothing twice.
  if (collider.proxy_ || collider.Owner().IsTemplate()) return;
  auto proxy = std::make_unique<ColliderProxy>();
  proxy->collider = &collider;
  proxy->object = &collider.Owner();
  // Serials only grow, so a collider that is removed and added again counts as a new one, with a
  // new proxy at the end of the list.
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
  // The proxy changes owner but not address, and its slot stays behind as a null entry, so the
  // other proxies' slot numbers remain right until DropTombstones closes the gaps.
  tombstones_.push_back(std::move(colliders_[p->slot]));
  compactColliders_ = true;
}

void PhysicsWorld::Add(Rigidbody& rigidbody) {
  if (rigidbody.proxy_ || rigidbody.Owner().IsTemplate()) return;
  SceneObject& object = rigidbody.Owner();
  // bodyByObject_ holds one body per object, so the first to register wins.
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
  // Unlike a collider's proxy, a body's is freed at once on the next line, so no list may still
  // hold its pointer.
  std::erase(dirtyBodies_, b);
  bodies_[b->slot].reset();
  compactBodies_ = true;
}

BodyProxy* PhysicsWorld::BodyOf(const SceneObject& object) const {
  auto it = bodyByObject_.find(&object);
  return it == bodyByObject_.end() ? nullptr : it->second;
}

void PhysicsWorld::DropTombstones() {
  if (compactColliders_) {
    // Order is kept and slots are renumbered to match: with the middle of three entries gone, the
    // last moves from slot 2 to slot 1.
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
  // Both calls look at proxies whose collider is null, so they must come before tombstones_ is
  // cleared and frees them.
  triggers_->DropUnregistered();
  std::erase_if(dirtyColliders_, [](const ColliderProxy* p) { return !p->collider; });
  tombstones_.clear();
}

void PhysicsWorld::Step(float seconds) {
  // Written as a negation so that NaN is turned away along with zero and negative times.
  if (!(seconds > 0)) return;
  for (auto& p : colliders_)
    if (p) CheckForChanges(*p);
  for (auto& b : bodies_)
    if (b) CheckForChanges(*b);
  Flush();
  if (triggerKindsChanged_) {
    triggers_->Rekey();
    triggerKindsChanged_ = false;
  }
  FollowTransforms();
  // Read once, so that every scene's contacts and Advance go by the same epoch.
  const uint64_t hooksEpoch = SceneObject::HooksEpoch();
  for (auto& s : scenes_) s->Step(seconds, hooksEpoch);
  WriteBackBodies();
  for (auto& s : scenes_) triggers_->Take(s->TriggerContacts());
  triggers_->Advance(hooksEpoch, tombstones_);
  // Comes last because Advance is still given the tombstones.
  DropTombstones();
}

// --- queries

std::optional<RaycastHit> PhysicsWorld::Raycast(vec3 origin, vec3 direction, float maxDistance,
                                                LayerMask layerMask, bool ignoreTriggers) {
  const float length = glm::length(direction);
  // Rejects a zero, NaN or infinite direction; adding the coordinates lets one test catch an
  // infinity or NaN in any of them.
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
    // The fraction is of the shortened ray: with maxDistance 100 and a reach of 40, a fraction of
    // 0.25 is a distance of 10.
    const float distance = hit.m_closestHitFraction * reach;
    // On equal distances the hit from the earlier scene stays.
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
  // Returning early also keeps the step callback from being added twice, which would simulate each
  // step twice.
  if (PhysicsWorld* existing = engine.FindService<PhysicsWorld>()) return *existing;
  PhysicsWorld& physics = engine.AddService(std::make_unique<PhysicsWorld>());
  engine.Slots().simulatePhysics.Add([&physics](float step) { physics.Step(step); });
  // Components may come in either order: adding a body marks its object's already registered
  // colliders dirty.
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
