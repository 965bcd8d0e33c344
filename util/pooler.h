#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "util/pooling_object.h"
#include "util/single_instance.h"

#include <string>
#include <vector>

namespace game {

// The level's store of reusable copies of templates (pop-up labels, effects), so short-lived
// objects are not made and destroyed over and over. Pools are keyed by the template's name and
// grow on demand up to their maximum; a copy goes back simply by being deactivated.
class Pooler final : public engine::Component {
  ENGINE_COMPONENT(Pooler, Component)

 public:
  // The copies of one template, under a holder object of their own.
  class Pool {
   public:
    std::string namePrefab;  // the template's name: the pool's key
    int MaxSize = 10;
    engine::Ref<engine::SceneObject> parentPool;  // "Pool_" + namePrefab, at the scene root
    std::vector<engine::Ref<PoolingObject>> objects;  // every copy made, in creation order

    Pool(const engine::SceneObject& prefab, int maxSize);

    // The first free copy, or a new one; marked in use and active. None when the template's
    // name is not this pool's, or when every copy is in use and the pool is full.
    PoolingObject* GetFreeObject(const engine::SceneObject& prefab);
    // One new copy, inactive and free, under the holder; none when the pool is full.
    PoolingObject* GenerateObject(const engine::SceneObject& prefab);
    // Fills the pool up to its maximum.
    void FullGenerate(const engine::SceneObject& prefab);
  };

  int DefaultMaxSize = 20;  // copies per pool made by GetObject [Limits: >= 1]
  std::vector<Pool> pools;  // in creation order

  static Pooler* Instance() { return instance.Get(); }

  void Describe(engine::Schema& s) override;
  void OnCreate() override;

  // An active copy of the template, marked in use. It keeps the parent and place it had as a
  // free copy; the caller places it. Never none: when the template's first pool is full and
  // busy, each request makes one more pool of that name and takes its first copy, and only the
  // first pool of a name is ever searched, so such later copies are not handed out again.
  PoolingObject* GetObject(const engine::SceneObject& prefab);
  // A copy under `_parent` (none: the scene root) at the world point, switched off again after
  // `_lifetime` seconds. None when no template is given.
  PoolingObject* CreateEffect(const engine::SceneObject* prefab, engine::vec3 _position, engine::Transform* _parent,
                              float _lifetime);
  // The lookup step of GetObject: a free copy from the first pool of the template's name, or
  // none.
  PoolingObject* FreePoolsObject(const engine::SceneObject& prefab);

 private:
  static SingleInstance<Pooler> instance;
};

}  // namespace game
