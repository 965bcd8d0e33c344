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

// Pairs worth a closer look: pairs with a dynamic body (for contacts), if their layers touch.
// Triggers are not in Bullet's broadphase at all (see FindTriggerContacts). Colliders of one
// object never pair.
bool ShouldPair(const btBroadphaseProxy& a, const btBroadphaseProxy& b, const LayerMatrix& layers) {
  if (!((a.m_collisionFilterGroup | b.m_collisionFilterGroup) & kDynamicGroup)) return false;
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

// The exact test, with the collider registered first as the first shape whichever side is
// the trigger, so that a pair is always tested the same way round.
bool Touch(const ColliderProxy& a, const btTransform& poseA, const ColliderProxy& b, const btTransform& poseB) {
  return a.serial < b.serial ? ShapesTouch(a.touch, poseA, b.touch, poseB)
                             : ShapesTouch(b.touch, poseB, a.touch, poseA);
}

// Bounds worked out again are kept this much larger than needed (a part of their largest
// extent), so that a walking trigger's leaf moves in the tree only every few steps.
constexpr btScalar kTriggerLeafSlack = btScalar(0.05);

void FitLeaf(btDbvt& tree, ColliderProxy& trigger) {
  const btCollisionObject& object = *trigger.bulletObject;
  trigger.triggerPose = object.getWorldTransform();
  object.getCollisionShape()->getAabb(trigger.triggerPose, trigger.triggerMin, trigger.triggerMax);
  btDbvtVolume bounds = btDbvtVolume::FromMM(trigger.triggerMin, trigger.triggerMax);
  const btVector3 size = trigger.triggerMax - trigger.triggerMin;
  tree.update(trigger.triggerLeaf, bounds, kTriggerLeafSlack * size[size.maxAxis()]);
}

// One trigger's look-up: what it sees and where its finds go.
struct TriggerQuery {
  ColliderProxy* trigger;
  const btTransform* pose;
  uint32_t sees;  // the layers its layer touches
  uint64_t hooksEpoch;
  std::vector<TriggerContact>* out;
  bool round;  // a sphere or a capsule, whose segment is worked out once for all its pairs
  bool point;  // a sphere
  RoundSegment segment;
  void Keep(ColliderProxy& other, uint64_t serial, Collider* collider, uint8_t hooks) const {
    out->push_back({trigger->serial, serial, trigger, &other, collider, hooks});
  }
  void Keep(ColliderProxy& other) const { Keep(other, other.serial, other.collider, HooksOf(other, hooksEpoch)); }
};

// A solid found touching the trigger, unless it is on the trigger's own object.
void KeepSolid(const TriggerQuery& query, const SolidGrid::Solid& solid) {
  if (solid.owner != query.trigger->object) query.Keep(*solid.collider, solid.serial, solid.component, solid.hooks);
}

// A solid the grid found within the trigger's bounds, but for a sphere trigger and a round
// solid, which FindTouching tests itself. The solid's record is read only for what the entry
// does not hold.
[[gnu::noinline]] void TouchSolid(const TriggerQuery& query, const SolidGrid::Entry& entry, const SolidGrid& grid) {
  const ColliderProxy& trigger = *query.trigger;
  if (query.round && entry.round) {
    // A point against a round shape comes out the same either way round; two segments do not.
    bool touch;
    if (entry.point) touch = PointTouches(entry.Segment().p, entry.radius, query.segment);
    else if (trigger.serial < grid.At(entry.solid).serial) touch = RoundsTouch(query.segment, entry.Segment());
    else touch = RoundsTouch(entry.Segment(), query.segment);
    if (touch) KeepSolid(query, grid.At(entry.solid));
    return;
  }
  const SolidGrid::Solid& solid = grid.At(entry.solid);
  if (solid.owner == trigger.object) return;
  if (solid.collider) {
    const bool touch = trigger.serial < solid.serial
                           ? ShapesTouch(trigger.touch, *query.pose, solid.touch, solid.pose)
                           : ShapesTouch(solid.touch, solid.pose, trigger.touch, *query.pose);
    if (touch) query.Keep(*solid.collider, solid.serial, solid.component, solid.hooks);
    return;
  }
  ForEachPart(*solid.object, *TagOf(solid.object), [&](ColliderProxy& part, const btTransform& partPose) {
    if (Touch(trigger, *query.pose, part, partPose)) query.Keep(part);
  });
}

// The other triggers; a pair of triggers is found by the one registered first.
struct TriggersTouching final : btDbvt::ICollide {
  explicit TriggersTouching(const TriggerQuery& q) : query(q) {}
  void Process(const btDbvtNode* leaf) override {
    ColliderProxy& other = *static_cast<ColliderProxy*>(leaf->data);
    const ColliderProxy& trigger = *query.trigger;
    if (other.serial <= trigger.serial || !((query.sees >> other.layer) & 1u) || other.object == trigger.object)
      return;
    if (!TestAabbAgainstAabb2(trigger.triggerMin, trigger.triggerMax, other.triggerMin, other.triggerMax)) return;
    if (Touch(trigger, *query.pose, other, other.triggerPose)) query.Keep(other);
  }
  TriggerQuery query;
};

}  // namespace

bool BulletScene::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  return ShouldPair(*a, *b, *layers);
}

BulletScene::Dispatcher::Dispatcher(btCollisionConfiguration* configuration, BulletScene& owner)
    : btCollisionDispatcher(configuration), scene(&owner) {}

void BulletScene::Dispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairs,
                                                        const btDispatcherInfo& info,
                                                        btDispatcher* dispatcher) {
  btCollisionDispatcher::dispatchAllCollisionPairs(pairs, info, dispatcher);
  scene->FindTriggerContacts();
}

BulletScene::BulletScene(Scene& scene, btCollisionConfiguration& configuration,
                         const LayerMatrix& layers, vec3 gravity)
    : scene_(&scene),
      dispatcher_(&configuration, *this),
      world_(&dispatcher_, &broadphase_, &solver_, &configuration) {
  filter_.layers = &layers;
  world_.getPairCache()->setOverlapFilterCallback(&filter_);
  // Colliders that did not move are put to sleep (see PhysicsWorld::FollowTransforms): their
  // bounds are not worked out again.
  world_.setForceUpdateAllAabbs(false);
  broadphase_.m_deferedcollide = true;  // no dynamic bodies yet (see Add)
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
  ++users_;
  if (!tag.trigger) {
    world_.addCollisionObject(&object, GroupOf(tag), MaskOf(tag));
    return;
  }
  ColliderProxy& trigger = *tag.collider;
  trigger.triggerPose = object.getWorldTransform();
  object.getCollisionShape()->getAabb(trigger.triggerPose, trigger.triggerMin, trigger.triggerMax);
  trigger.triggerLeaf = triggerTree_.insert(btDbvtVolume::FromMM(trigger.triggerMin, trigger.triggerMax), &trigger);
  const auto by = [](const ColliderProxy* x, const ColliderProxy* y) { return x->serial < y->serial; };
  triggers_.insert(std::upper_bound(triggers_.begin(), triggers_.end(), &trigger, by), &trigger);
  ++triggersOnLayer_[static_cast<size_t>(tag.layer)];
}

void BulletScene::Remove(btCollisionObject& object) {
  const PhysicsTag& tag = *TagOf(&object);
  --users_;
  if (!tag.trigger) {
    world_.removeCollisionObject(&object);
    return;
  }
  ColliderProxy& trigger = *tag.collider;
  triggerTree_.remove(trigger.triggerLeaf);
  trigger.triggerLeaf = nullptr;
  const auto by = [](const ColliderProxy* x, const ColliderProxy* y) { return x->serial < y->serial; };
  triggers_.erase(std::lower_bound(triggers_.begin(), triggers_.end(), &trigger, by));
  --triggersOnLayer_[static_cast<size_t>(tag.layer)];
}

// Bullet's pairs are only wanted for contacts, with dynamic bodies. While a world has none, the
// broadphase only keeps its trees up to date (for rays and the trigger pass) and finds no pairs;
// the first dynamic body finds its pairs as it goes in, and from then on each move finds them.
void BulletScene::Add(btRigidBody& body) {
  const PhysicsTag& tag = *TagOf(&body);
  if (!body.isKinematicObject() && dynamicBodies_++ == 0) broadphase_.m_deferedcollide = false;
  world_.addRigidBody(&body, GroupOf(tag), MaskOf(tag));
  ++users_;
}

void BulletScene::Remove(btRigidBody& body) {
  world_.removeRigidBody(&body);
  if (!body.isKinematicObject() && --dynamicBodies_ == 0) broadphase_.m_deferedcollide = true;
  --users_;
}

void BulletScene::Step(float seconds, uint64_t hooksEpoch) {
  hooksEpoch_ = hooksEpoch;
  if (dynamicBodies_ > 0) {
    // No sub-steps: the engine's loop already runs fixed steps.
    world_.stepSimulation(seconds, 0, seconds);
    return;
  }
  // Nothing to simulate (a battle of walking units is all kinematic bodies and plain
  // colliders), and no pairs to find: the bounds and the trigger pass alone, with the speeds of
  // the kinematic bodies that the full step would work out first.
  const btCollisionObjectArray& objects = world_.getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i)
    if (objects[i]->isKinematicObject() && objects[i]->isActive())
      if (btRigidBody* body = btRigidBody::upcast(objects[i])) body->saveKinematicState(seconds);
  world_.updateAabbs();
  FindTriggerContacts();
}

uint32_t BulletScene::TriggerLayers() const {
  uint32_t layers = 0;
  for (size_t layer = 0; layer < triggersOnLayer_.size(); ++layer)
    if (triggersOnLayer_[layer] > 0) layers |= 1u << layer;
  return layers;
}

// Each trigger looks itself up in a grid of the solids and in the tree of triggers, and keeps
// what its shape touches: the work grows with the pairs, and Bullet's pair cache holds only the
// pairs it needs for contacts. Triggers come in serial order and each one's finds are put in
// order of serial, so the list is sorted as built.
void BulletScene::FindTriggerContacts() {
  contacts_.clear();
  if (triggers_.empty()) return;
  // Every moved trigger's bounds first, so that triggers meeting triggers see each other where
  // they are now. A trigger that did not move (asleep) keeps the bounds it has.
  for (ColliderProxy* trigger : triggers_)
    if (trigger->moved) FitLeaf(triggerTree_, *trigger);
  // Cells a quarter of the common trigger's width: a look-up covers a few cells a side. The
  // triggers' sizes change seldom; they are looked at again now and then.
  if (triggers_.size() != sizedTriggers_ || ++stepsSinceSized_ >= kStepsBetweenSizings) {
    triggerSizes_.clear();
    for (const ColliderProxy* trigger : triggers_) {
      const btVector3 size = trigger->triggerMax - trigger->triggerMin;
      triggerSizes_.push_back(std::max(size.x(), size.z()));
    }
    cellHint_ = Median(triggerSizes_) / 4;
    sizedTriggers_ = triggers_.size();
    stepsSinceSized_ = 0;
  }
  solids_.Build(world_.getCollisionObjectArray(), cellHint_, hooksEpoch_);
  const uint32_t triggerLayers = TriggerLayers();
  for (ColliderProxy* trigger : triggers_) {
    const size_t begin = contacts_.size();
    FindTouching(*trigger, triggerLayers);
    if (contacts_.size() - begin > 1)
      std::sort(contacts_.begin() + static_cast<std::ptrdiff_t>(begin), contacts_.end(),
                [](const TriggerContact& a, const TriggerContact& b) { return a.otherSerial < b.otherSerial; });
  }
}

void BulletScene::FindTouching(ColliderProxy& trigger, uint32_t triggerLayers) {
  const bool round = IsRound(trigger.touch);
  const TriggerQuery query{&trigger, &trigger.triggerPose, (*filter_.layers)[static_cast<size_t>(trigger.layer)],
                           hooksEpoch_, &contacts_, round, trigger.touch.kind == TouchShape::Kind::Sphere,
                           round ? AsRoundSegment(trigger.touch, trigger.triggerPose) : RoundSegment{}};
  solids_.Query(trigger.triggerMin, trigger.triggerMax, query.sees,
                [&](const SolidGrid::Entry& e) {
                  if (!query.point || !e.round) return TouchSolid(query, e, solids_);
                  if (PointTouches(query.segment.p, query.segment.radius, e.Segment())) KeepSolid(query, solids_.At(e.solid));
                });
  if (!(query.sees & triggerLayers)) return;
  TriggersTouching triggers(query);
  triggerTree_.collideTV(triggerTree_.m_root, btDbvtVolume::FromMM(trigger.triggerMin, trigger.triggerMax),
                         triggers);
}

void BulletScene::RayTest(const btVector3& from, const btVector3& to,
                          btCollisionWorld::RayResultCallback& callback) {
  world_.rayTest(from, to, callback);
  if (!triggerTree_.m_root) return;
  // The triggers through the same callback, which keeps the nearest hit of both passes.
  struct Triggers final : btDbvt::ICollide {
    btTransform from;
    btTransform to;
    btCollisionWorld::RayResultCallback* callback;
    void Process(const btDbvtNode* leaf) override {
      ColliderProxy& trigger = *static_cast<ColliderProxy*>(leaf->data);
      btCollisionObject* object = trigger.bulletObject.get();
      // As the broadphase would show it to the callback's filter.
      btBroadphaseProxy proxy(trigger.triggerMin, trigger.triggerMax, object, GroupOf(trigger.tag),
                              MaskOf(trigger.tag));
      if (!callback->needsCollision(&proxy)) return;
      btCollisionWorld::rayTestSingle(from, to, object, object->getCollisionShape(),
                                      object->getWorldTransform(), *callback);
    }
  } triggers;
  triggers.from = btTransform(btQuaternion::getIdentity(), from);
  triggers.to = btTransform(btQuaternion::getIdentity(), to);
  triggers.callback = &callback;
  btDbvt::rayTest(triggerTree_.m_root, from, to, triggers);
}

float BulletScene::Reach(vec3 origin) {
  btVector3 lo, hi;
  broadphase_.getBroadphaseAabb(lo, hi);
  if (const btDbvtNode* root = triggerTree_.m_root) {
    lo.setMin(root->volume.Mins());
    hi.setMax(root->volume.Maxs());
  }
  float farthest = 0;
  for (int corner = 0; corner < 8; ++corner) {
    const vec3 c((corner & 1) ? hi.x() : lo.x(), (corner & 2) ? hi.y() : lo.y(),
                 (corner & 4) ? hi.z() : lo.z());
    farthest = std::max(farthest, glm::length(c - origin));
  }
  return farthest + 1;
}

}  // namespace engine
