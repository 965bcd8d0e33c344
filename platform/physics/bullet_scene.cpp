#include "platform/physics/bullet_scene.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Pairs worth Bullet's narrow phase: any pair with a trigger (for its events) and any pair
// with a dynamic body (for contacts), if their layers touch. Colliders of one object never pair.
bool ShouldPair(const PhysicsTag& a, const PhysicsTag& b, const LayerMatrix& layers) {
  if (a.object == b.object || a.empty || b.empty) return false;
  if (!((layers[static_cast<size_t>(a.layer)] >> b.layer) & 1u)) return false;
  return a.trigger || b.trigger || a.dynamic || b.dynamic;
}

const PhysicsTag* TagOfProxy(const btBroadphaseProxy* proxy) {
  return TagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// Which child shape of `object` the contact point belongs to (compound bodies), else -1.
int ChildIndex(const btPersistentManifold& manifold, const btManifoldPoint& point,
               const btCollisionObject* object) {
  return manifold.getBody0() == object ? point.m_index0 : point.m_index1;
}

}  // namespace

bool BulletScene::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  const PhysicsTag* ta = TagOfProxy(a);
  const PhysicsTag* tb = TagOfProxy(b);
  return ta && tb && ShouldPair(*ta, *tb, *layers);
}

BulletScene::Dispatcher::Dispatcher(btCollisionConfiguration* configuration)
    : btCollisionDispatcher(configuration) {
  setNearCallback(&NearCallback);
}

void BulletScene::Dispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                           const btDispatcherInfo& info) {
  // The filter group tells triggers apart without a look at the objects' tags.
  const int groups = pair.m_pProxy0->m_collisionFilterGroup | pair.m_pProxy1->m_collisionFilterGroup;
  const bool trigger = (groups & kTriggerGroup) != 0;
  auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (trigger && pair.m_algorithm && dispatcher.needsCollision(a, b)) {
    btManifoldArray& manifolds = static_cast<Dispatcher&>(dispatcher).scratch;
    manifolds.resize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

BulletScene::BulletScene(Scene& scene, btCollisionConfiguration& configuration,
                         const LayerMatrix& layers, vec3 gravity)
    : scene_(&scene),
      dispatcher_(&configuration),
      world_(&dispatcher_, &broadphase_, &solver_, &configuration) {
  filter_.layers = &layers;
  world_.getPairCache()->setOverlapFilterCallback(&filter_);
  // Colliders that did not move are put to sleep (see PhysicsWorld::FollowTransforms): their
  // bounds stay in the broadphase's fixed tree, and pairs of two sleepers keep their contacts
  // without a new narrow-phase test.
  world_.setForceUpdateAllAabbs(false);
  // Moving bounds are stretched a quarter of their size ahead, so a walking unit is looked up
  // again every few steps instead of every step.
  broadphase_.setVelocityPrediction(0.25f);
  world_.setGravity(ToBullet(gravity));
}

BulletScene::~BulletScene() {
  // Whoever still holds objects here is going away with us; Bullet must not touch them later.
  for (int i = world_.getNumCollisionObjects() - 1; i >= 0; --i)
    world_.removeCollisionObject(world_.getCollisionObjectArray()[i]);
}

void BulletScene::Add(btCollisionObject& object, bool trigger) {
  world_.addCollisionObject(&object, trigger ? kTriggerGroup : kSolidGroup, btBroadphaseProxy::AllFilter);
  ++users_;
}

void BulletScene::Remove(btCollisionObject& object) {
  world_.removeCollisionObject(&object);
  --users_;
}

void BulletScene::Add(btRigidBody& body) {
  world_.addRigidBody(&body, kSolidGroup, btBroadphaseProxy::AllFilter);
  if (!body.isKinematicObject()) ++dynamicBodies_;
  ++users_;
}

void BulletScene::Remove(btRigidBody& body) {
  world_.removeRigidBody(&body);
  if (!body.isKinematicObject()) --dynamicBodies_;
  --users_;
}

void BulletScene::Step(float seconds) {
  if (dynamicBodies_ > 0) {
    // No sub-steps: the engine's loop already runs fixed steps.
    world_.stepSimulation(seconds, 0, seconds);
    return;
  }
  // Nothing to simulate (a battle of walking units is all kinematic bodies and plain
  // colliders): the collision pass alone, with the speeds of the kinematic bodies that the
  // full step would work out first.
  const btCollisionObjectArray& objects = world_.getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i)
    if (objects[i]->isKinematicObject() && objects[i]->isActive())
      if (btRigidBody* body = btRigidBody::upcast(objects[i])) body->saveKinematicState(seconds);
  world_.performDiscreteCollisionDetection();
}

void BulletScene::CollectTriggerPairs(std::vector<ProxyPair>& out) {
  const int count = dispatcher_.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold& m = *dispatcher_.getManifoldByIndexInternal(i);
    // Points are kept a little past touching; only a point at or inside the surface counts.
    const btManifoldPoint* touching = nullptr;
    for (int p = 0; p < m.getNumContacts() && !touching; ++p)
      if (m.getContactPoint(p).getDistance() <= 0) touching = &m.getContactPoint(p);
    if (!touching) continue;
    const PhysicsTag* t0 = TagOf(m.getBody0());
    const PhysicsTag* t1 = TagOf(m.getBody1());
    if (!t0 || !t1 || !(t0->trigger || t1->trigger)) continue;
    ColliderProxy* a = ColliderOf(m.getBody0(), ChildIndex(m, *touching, m.getBody0()));
    ColliderProxy* b = ColliderOf(m.getBody1(), ChildIndex(m, *touching, m.getBody1()));
    if (!a || !b) continue;
    if (b->serial < a->serial) std::swap(a, b);
    out.push_back({a->serial, b->serial, a, b});
  }
}

void BulletScene::RayTest(const btVector3& from, const btVector3& to,
                          btCollisionWorld::RayResultCallback& callback) {
  world_.rayTest(from, to, callback);
}

float BulletScene::Reach(vec3 origin) {
  btVector3 lo, hi;
  broadphase_.getBroadphaseAabb(lo, hi);
  float farthest = 0;
  for (int corner = 0; corner < 8; ++corner) {
    const vec3 c((corner & 1) ? hi.x() : lo.x(), (corner & 2) ? hi.y() : lo.y(),
                 (corner & 4) ? hi.z() : lo.z());
    farthest = std::max(farthest, glm::length(c - origin));
  }
  return farthest + 1;
}

}  // namespace engine
