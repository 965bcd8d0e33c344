#include "platform/physics/bullet_scene.h"

#include "platform/physics/shape_overlap.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {
namespace {

// The broadphase's filter fields carry what the pair filter checks first, so that most pairs
// are turned away without a look at their objects: the group tells triggers, solids and
// dynamic bodies apart, the mask holds the bit of the layer (none for a body without solid
// colliders, which touches nothing; ray casts pass over a proxy without mask bits too).
int GroupOf(const PhysicsTag& tag) {
  return tag.trigger ? kTriggerGroup : kSolidGroup | (tag.dynamic ? kDynamicGroup : 0);
}
int MaskOf(const PhysicsTag& tag) {
  return tag.empty ? 0 : static_cast<int>(1u << static_cast<unsigned>(tag.layer));
}

// Pairs worth a closer look: any pair with a trigger (for its events, see NearCallback) and any
// pair with a dynamic body (for contacts), if their layers touch. Colliders of one object
// never pair.
bool ShouldPair(const btBroadphaseProxy& a, const btBroadphaseProxy& b, const LayerMatrix& layers) {
  if (!((a.m_collisionFilterGroup | b.m_collisionFilterGroup) & (kTriggerGroup | kDynamicGroup))) return false;
  const auto maskA = static_cast<uint32_t>(a.m_collisionFilterMask);
  const auto maskB = static_cast<uint32_t>(b.m_collisionFilterMask);
  if (!maskA || !(layers[static_cast<size_t>(std::countr_zero(maskA))] & maskB)) return false;
  const PhysicsTag* ta = TagOf(static_cast<const btCollisionObject*>(a.m_clientObject));
  const PhysicsTag* tb = TagOf(static_cast<const btCollisionObject*>(b.m_clientObject));
  return ta && tb && ta->object != tb->object;
}

// Calls `visit(collider, pose)` for each collider of a Bullet object: its own, or each part of
// a body, with the pose of its child shape.
template <class Visit>
void ForEachPart(const btCollisionObject& object, const PhysicsTag& tag, Visit&& visit) {
  const btTransform& pose = object.getWorldTransform();
  if (tag.collider) return visit(*tag.collider, pose);
  const BodyProxy& body = *tag.body;
  if (!body.compound) return;  // a body without parts
  const int children = std::min(body.compound->getNumChildShapes(), static_cast<int>(body.parts.size()));
  for (int i = 0; i < children; ++i)
    visit(*body.parts[static_cast<size_t>(i)], pose * body.compound->getChildTransform(i));
}

}  // namespace

bool BulletScene::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  return ShouldPair(*a, *b, *layers);
}

BulletScene::Dispatcher::Dispatcher(btCollisionConfiguration* configuration)
    : btCollisionDispatcher(configuration) {
  setNearCallback(&NearCallback);
}

void BulletScene::Dispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                           const btDispatcherInfo& info) {
  // The filter group tells triggers apart without a look at the objects' tags.
  const btBroadphaseProxy& p0 = *pair.m_pProxy0;
  const btBroadphaseProxy& p1 = *pair.m_pProxy1;
  if (!((p0.m_collisionFilterGroup | p1.m_collisionFilterGroup) & kTriggerGroup))
    return btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
  // The broadphase keeps a pair while its stretched bounds meet; the proxies' own bounds are
  // the objects' as of this step.
  if (!TestAabbAgainstAabb2(p0.m_aabbMin, p0.m_aabbMax, p1.m_aabbMin, p1.m_aabbMax)) return;
  const auto* a = static_cast<const btCollisionObject*>(p0.m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(p1.m_clientObject);
  const PhysicsTag* ta = TagOf(a);
  const PhysicsTag* tb = TagOf(b);
  if (!ta || !tb) return;
  std::vector<ProxyPair>& touching = static_cast<Dispatcher&>(dispatcher).touching;
  ForEachPart(*a, *ta, [&](ColliderProxy& ca, const btTransform& poseA) {
    ForEachPart(*b, *tb, [&](ColliderProxy& cb, const btTransform& poseB) {
      if (!ShapesTouch(ca.touch, poseA, cb.touch, poseB)) return;
      if (ca.serial < cb.serial) touching.push_back({ca.serial, cb.serial, &ca, &cb});
      else touching.push_back({cb.serial, ca.serial, &cb, &ca});
    });
  });
}

BulletScene::BulletScene(Scene& scene, btCollisionConfiguration& configuration,
                         const LayerMatrix& layers, vec3 gravity)
    : scene_(&scene),
      dispatcher_(&configuration),
      world_(&dispatcher_, &broadphase_, &solver_, &configuration) {
  filter_.layers = &layers;
  world_.getPairCache()->setOverlapFilterCallback(&filter_);
  // Colliders that did not move are put to sleep (see PhysicsWorld::FollowTransforms): their
  // bounds are not worked out again and stay in the broadphase's fixed tree.
  world_.setForceUpdateAllAabbs(false);
  // Moving bounds are stretched a quarter of their size ahead, so a walking unit is looked up
  // again every few steps instead of every step. Further ahead saves a little more on small
  // walkers but costs more on large moving volumes, whose stretch grows with their size.
  broadphase_.setVelocityPrediction(0.5f);
  world_.setGravity(ToBullet(gravity));
}

BulletScene::~BulletScene() {
  // Whoever still holds objects here is going away with us; Bullet must not touch them later.
  for (int i = world_.getNumCollisionObjects() - 1; i >= 0; --i)
    world_.removeCollisionObject(world_.getCollisionObjectArray()[i]);
}

void BulletScene::Add(btCollisionObject& object) {
  const PhysicsTag& tag = *TagOf(&object);
  world_.addCollisionObject(&object, GroupOf(tag), MaskOf(tag));
  ++users_;
}

void BulletScene::Remove(btCollisionObject& object) {
  world_.removeCollisionObject(&object);
  --users_;
}

void BulletScene::Add(btRigidBody& body) {
  const PhysicsTag& tag = *TagOf(&body);
  world_.addRigidBody(&body, GroupOf(tag), MaskOf(tag));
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
  out.insert(out.end(), dispatcher_.touching.begin(), dispatcher_.touching.end());
  dispatcher_.touching.clear();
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
