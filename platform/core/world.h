#pragma once

#include "platform/core/layers.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Owns every scene object, the scenes they belong to and the stored templates, and runs the
// per-object parts of the frame (the frame loop decides when). Objects and components are
// visited in creation order; lists are walked by index with a count taken at the start, so
// what is created during a pass joins in the next frame.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world of the running engine.
  static World& Current();
  static World* CurrentOrNull();
  void MakeCurrent();

  // --- scenes
  Scene& ActiveScene() const { return *activeScene_; }
  Scene& Survivors() const { return *survivors_; }
  Scene& Templates() const { return *templates_; }
  // The loaded scenes and the survivors, in load order.
  std::vector<Scene*> LiveScenes() const;
  Scene& CreateScene(std::string name);
  void SetActiveScene(Scene& scene);
  // Destroys every object of the scene now, with their hooks, and forgets the scene.
  void UnloadScene(Scene& scene);
  // Moves a root object (or the root of the given object) into the survivors.
  void MarkSurviveLoads(SceneObject& object);

  // --- objects
  // A new object, active, under `parent` or as a root of the active scene.
  SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
  // A new object as a root of `scene` (or under `parent`) with the given active flag.
  SceneObject& CreateObjectIn(Scene& scene, std::string name, Transform* parent, bool active);
  // A new root in the template store.
  SceneObject& CreateTemplate(std::string name) {
    return CreateObjectIn(*templates_, std::move(name), nullptr, true);
  }
  // Scene loading holds a file's roots until every field is read, then releases them one by
  // one. A held object stays inactive whatever its flag: hooks run only as their root is
  // released, and a flag a hook sets on a root still held is the one its release applies.
  void HoldActivation(SceneObject& root);
  void ReleaseActivation(SceneObject& root);
  // Takes effect at the end of the frame in which `delay` seconds of scaled time have passed.
  void Destroy(Object& target, float delay = 0);
  // Destroys at once, with hooks; for unloading and for tools, not for game code.
  void DestroyNow(Object& target);
  // A root object of a live scene by "Root/Child" path, or nullptr.
  SceneObject* Find(std::string_view path) const;

  template <class T>
  T* FindObjectOfType() const {
    for (Component* c : behaviours_)
      if (c && c->Owner().ActiveInHierarchy())
        if (auto* t = ObjectCast<T>(c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    for (Component* c : behaviours_)
      if (c && c->Owner().ActiveInHierarchy())
        if (auto* t = ObjectCast<T>(c)) out.push_back(t);
    return out;
  }
  SceneObject* FindWithTag(std::string_view tag) const;
  std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) const;

  LayerTable& Layers() { return layers_; }
  const LayerTable& Layers() const { return layers_; }

  // --- frame passes, called by the engine in its order
  void SetTime(double scaledTimeSinceStart) { time_ = scaledTimeSinceStart; }
  void RunStarts();
  void RunUpdates();
  void RunLateUpdates();
  void RunPhysicsSteps();
  // Due destructions, then the lists drop their empty slots.
  void RunDestructions();

  size_t ObjectCount() const { return objectCount_; }
  // Every live object in creation order (templates included).
  std::vector<SceneObject*> Objects() const;

 private:
  friend class SceneObject;
  friend class Component;
  friend class Transform;

  struct PendingDestroy {
    Object* target;
    std::shared_ptr<ObjectLife> life;
    double due;
  };

  void OnAttached(Component& c);
  void SetActiveSelf(SceneObject& object, bool active);
  void RefreshActive(SceneObject& object);
  void Activate(SceneObject& object);
  void Deactivate(SceneObject& object);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void SetComponentEnabled(Component& c, bool enabled);
  void Reparent(Transform& child, Transform* parent);
  void DestroyObjectNow(SceneObject& object);
  void DestroyComponentNow(Component& c);
  void Compact();
  bool ParentActive(const SceneObject& object) const;
  // Calls `hook` on each live behaviour whose type overrides it (`hookBit`, a FrameHook).
  template <class Hook>
  void ForEachLiveBehaviour(std::string_view hookName, uint8_t hookBit, Hook hook);

  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* activeScene_ = nullptr;
  Scene* survivors_ = nullptr;
  Scene* templates_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<Component*> behaviours_;  // every component but transforms, of live scenes
  std::vector<PendingDestroy> pendingDestroys_;
  size_t objectCount_ = 0;
  bool needsCompact_ = false;
  double time_ = 0;
  LayerTable layers_;
  World* previous_ = nullptr;
};

// Shorthands on the current world, for game code.
inline void Destroy(Object& target, float delay = 0) { World::Current().Destroy(target, delay); }
template <class T>
T* FindObjectOfType() {
  return World::Current().FindObjectOfType<T>();
}
template <class T>
std::vector<T*> FindObjectsOfType() {
  return World::Current().FindObjectsOfType<T>();
}

}  // namespace engine
