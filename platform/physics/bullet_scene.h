#pragma once

// One Bullet dynamics world: the physics of one scene. Internal to platform/physics.

#include "platform/core/layers.h"
#include "platform/core/math.h"
#include "platform/physics/bullet_proxies.h"

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

class Scene;

// Which layers touch which: bit b of row a.
using LayerMatrix = std::array<uint32_t, kLayerCount>;

// Two colliders found overlapping, one of them a trigger; `a` was registered first. The
// serials are copied in so that sorting stays within the array.
struct ProxyPair {
  uint64_t serialA;
  uint64_t serialB;
  ColliderProxy* a;
  ColliderProxy* b;
  bool operator==(const ProxyPair& o) const { return serialA == o.serialA && serialB == o.serialB; }
  bool operator<(const ProxyPair& o) const {
    return serialA != o.serialA ? serialA < o.serialA : serialB < o.serialB;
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

  // Both take the object's tag (its user pointer) as set.
  void Add(btCollisionObject& object);
  void Remove(btCollisionObject& object);
  void Add(btRigidBody& body);
  void Remove(btRigidBody& body);
  int Users() const { return users_; }

  void Step(float seconds);
  // Appends every pair of colliders of which one is a trigger and whose shapes touched in the
  // last Step.
  void CollectTriggerPairs(std::vector<ProxyPair>& out);
  // The nearest hit along from -> to, through `callback`.
  void RayTest(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& callback);
  // How far a ray from `origin` may have to reach to leave everything in this world behind.
  float Reach(vec3 origin);

 private:
  struct PairFilter final : btOverlapFilterCallback {
    const LayerMatrix* layers = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
  };
  // Trigger pairs never reach Bullet's narrow phase: its contact points, cached per pair, are
  // only moved along with their objects and would need a fresh full test every step anyway.
  // Each broadphase pair with a trigger is instead tested for overlap at once, at the poses
  // Bullet collides with, and the touching ones are kept for CollectTriggerPairs.
  struct Dispatcher final : btCollisionDispatcher {
    explicit Dispatcher(btCollisionConfiguration* configuration);
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);
    std::vector<ProxyPair> touching;
  };

  Scene* scene_;
  PairFilter filter_;
  Dispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  int users_ = 0;
  int dynamicBodies_ = 0;
};

// Filter groups: triggers have their own, so rays can leave them out; dynamic bodies are
// solids with a bit of their own.
inline constexpr int kSolidGroup = btBroadphaseProxy::DefaultFilter;
inline constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;
inline constexpr int kDynamicGroup = btBroadphaseProxy::CharacterFilter;

}  // namespace engine
