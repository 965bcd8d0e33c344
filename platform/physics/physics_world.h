#pragma once

#include "platform/core/layers.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/loop/engine.h"
#include "platform/physics/collider.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class btCollisionConfiguration;

namespace engine {

class BulletScene;
class Rigidbody;
class Scene;
class TriggerPairs;
struct BodyProxy;
struct ColliderProxy;

struct RaycastHit {
  Ref<Collider> collider;
  vec3 point{0, 0, 0};
  vec3 normal{0, 0, 0};  // of the surface hit, facing the ray
  float distance = 0;    // from the ray's origin
};

// The physics of the running game: one Bullet world per live scene (the loaded scenes and the
// survivors; templates never take part), stepped once per physics step of the loop. Colliders
// and bodies register themselves while enabled on active objects.
//
// A step: colliders and kinematic bodies are moved to their transforms, Bullet simulates,
// dynamic bodies write their poses back, and trigger enter / stay / exit go out. Queries see
// the colliders as the last step left them, plus those enabled since.
class PhysicsWorld final : public EngineService {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  void SetGravity(vec3 gravity);
  vec3 Gravity() const { return gravity_; }
  // Whether colliders on layers a and b touch (both ways). All pairs touch by default.
  void SetLayerCollision(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const;

  void Step(float seconds);

  // The nearest collider hit by the ray within `maxDistance`, or none. A ray that starts
  // inside a collider does not hit that collider.
  std::optional<RaycastHit> Raycast(vec3 origin, vec3 direction, float maxDistance,
                                    LayerMask layerMask = LayerMask::Everything(),
                                    bool ignoreTriggers = false);

  size_t ColliderCount() const;
  size_t SceneWorldCount() const { return scenes_.size(); }

 private:
  friend class Collider;
  friend class Rigidbody;
  friend PhysicsWorld& InstallPhysics(Engine& engine);

  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  // Brings one body and its object's colliders up to date at once, for operations on it.
  BodyProxy* Synced(BodyProxy& body);

  BodyProxy* BodyOf(const SceneObject& object) const;
  void CheckForChanges(ColliderProxy& collider);
  void CheckForChanges(BodyProxy& body);
  void MarkDirty(ColliderProxy& collider);
  void MarkDirty(BodyProxy& body);
  void Flush();
  void Rebuild(ColliderProxy& collider);
  void Rebuild(BodyProxy& body);
  void Detach(ColliderProxy& collider);
  void Detach(BodyProxy& body);
  void FollowTransforms();
  void WriteBackBodies();
  void DropTombstones();
  BulletScene& Acquire(Scene& scene);
  void Release(BulletScene& world);

  vec3 gravity_{0, -9.81f, 0};
  std::array<uint32_t, kLayerCount> layers_;
  std::unique_ptr<btCollisionConfiguration> configuration_;
  std::vector<std::unique_ptr<BulletScene>> scenes_;
  std::vector<std::unique_ptr<ColliderProxy>> colliders_;  // registration order, gaps until a step
  std::vector<std::unique_ptr<ColliderProxy>> tombstones_;
  std::vector<std::unique_ptr<BodyProxy>> bodies_;
  std::unordered_map<const SceneObject*, BodyProxy*> bodyByObject_;
  std::vector<ColliderProxy*> dirtyColliders_;
  std::vector<BodyProxy*> dirtyBodies_;
  std::unique_ptr<TriggerPairs> triggers_;
  uint64_t nextSerial_ = 1;
  bool triggerKindsChanged_ = false;  // some collider became a trigger or stopped being one
  bool compactColliders_ = false;
  bool compactBodies_ = false;
};

// Adds the physics world to the engine and fills its physics slot; colliders and bodies
// already enabled join at once. Installing twice returns the first.
PhysicsWorld& InstallPhysics(Engine& engine);

}  // namespace engine
