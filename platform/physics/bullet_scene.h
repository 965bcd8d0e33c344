#pragma once

// One Bullet dynamics world: the physics of one scene. Internal to platform/physics.

#include "platform/core/layers.h"
#include "platform/core/math.h"
#include "platform/physics/bullet_proxies.h"
#include "platform/physics/solid_grid.h"

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

class Scene;

// Which layers touch which: bit b of row a.
using LayerMatrix = std::array<uint32_t, kLayerCount>;

// A trigger and a collider found overlapping it. A pair of triggers is kept by the one
// registered first. The serials are copied in so that comparisons stay within the array, and
// what the events need of the other side so that its record is not read for every pair.
struct TriggerContact {
  uint64_t triggerSerial;
  uint64_t otherSerial;
  ColliderProxy* trigger;
  ColliderProxy* other;
  Collider* otherCollider;
  uint8_t otherHooks;  // its object's TriggerHook bits, as of the step's hooks epoch
  bool operator==(const TriggerContact& o) const {
    return triggerSerial == o.triggerSerial && otherSerial == o.otherSerial;
  }
  bool operator<(const TriggerContact& o) const {
    return triggerSerial != o.triggerSerial ? triggerSerial < o.triggerSerial : otherSerial < o.otherSerial;
  }
};

class BulletScene {
 public:
  BulletScene(Scene& scene, btCollisionConfiguration& configuration, const LayerMatrix& layers,
              vec3 gravity);
  ~BulletScene();
  BulletScene(const BulletScene&) = delete;
  BulletScene& operator=(const BulletScene&) = delete;

  Scene& GetScene() const { return *scene_; }
  btDiscreteDynamicsWorld& World() { return world_; }
  void SetGravity(vec3 gravity) { world_.setGravity(ToBullet(gravity)); }

  // Both take the object's tag (its user pointer) as set. Triggers stay out of Bullet's
  // world: they are kept in a tree of their own and looked up by the trigger pass.
  void Add(btCollisionObject& object);
  void Remove(btCollisionObject& object);
  void Add(btRigidBody& body);
  void Remove(btRigidBody& body);
  int Users() const { return users_; }

  // `hooksEpoch`: SceneObject::HooksEpoch() as the step starts, which the contacts' copies of
  // their objects' hook bits go by.
  void Step(float seconds, uint64_t hooksEpoch);
  // What the last Step found overlapping each trigger, ordered by trigger and then by collider.
  std::vector<TriggerContact>& TriggerContacts() { return contacts_; }
  // The nearest hit along from -> to, through `callback`, whose filter may leave triggers out.
  void RayTest(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& callback);
  // How far a ray from `origin` may have to reach to leave everything in this world behind.
  float Reach(vec3 origin);

 private:
  struct PairFilter final : btOverlapFilterCallback {
    const LayerMatrix* layers = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
  };
  // Runs the trigger pass right after Bullet's own pairs are dispatched: the broadphase is up to
  // date and every object is still at the pose Bullet collides with, before dynamic bodies move.
  struct Dispatcher final : btCollisionDispatcher {
    Dispatcher(btCollisionConfiguration* configuration, BulletScene& owner);
    void dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override;
    BulletScene* scene;
  };

  // Works out the overlaps of every trigger into contacts_.
  void FindTriggerContacts();
  void FindTouching(ColliderProxy& trigger, uint32_t triggerLayers);
  uint32_t TriggerLayers() const;

  Scene* scene_;
  PairFilter filter_;
  Dispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  int users_ = 0;
  int dynamicBodies_ = 0;
  btDbvt triggerTree_;  // leaf data: the trigger's ColliderProxy
  std::vector<ColliderProxy*> triggers_;  // by serial
  std::array<int, kLayerCount> triggersOnLayer_{};
  std::vector<TriggerContact> contacts_;
  SolidGrid solids_;
  std::vector<btScalar> triggerSizes_;
  uint64_t hooksEpoch_ = 0;
  static constexpr int kStepsBetweenSizings = 50;
  btScalar cellHint_ = 1;
  size_t sizedTriggers_ = 0;
  int stepsSinceSized_ = 0;
};

// Filter groups: triggers have their own; dynamic bodies are solids with a bit of their own.
inline constexpr int kSolidGroup = btBroadphaseProxy::DefaultFilter;
inline constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;
inline constexpr int kDynamicGroup = btBroadphaseProxy::CharacterFilter;

}  // namespace engine
