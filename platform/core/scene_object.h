#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;

// A node of the scene hierarchy. Created only through the World (in code, from a scene file or
// as a copy of a template), destroyed only through Destroy.
class SceneObject final : public Object {
  ENGINE_OBJECT(SceneObject, Object)

 public:
  ~SceneObject() override;
  void Describe(Schema& s) override;
  std::string DebugName() const override { return Path(); }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  // Physics layer index. [Limits: 0 <= layer < 32]
  int Layer() const { return layer_; }
  void SetLayer(int layer);

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& GetTransform() const { return *transform_; }
  Scene& GetScene() const { return *scene_; }
  World& GetWorld() const { return *world_; }
  // "Root/Child/Object", for logs and references.
  std::string Path() const;
  bool IsBeingDestroyed() const { return destroying_; }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  // The trigger hooks some component of this object handles (TriggerHook bits).
  uint8_t HandledTriggerHooks() const { return triggerHooks_; }
  // Counts the changes to any object's HandledTriggerHooks, so that copies can tell they are
  // still good.
  static uint64_t HooksEpoch() { return hooksEpoch_; }

  template <class T, class... A>
  T& AddComponent(A&&... args) {
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T& c = *owned;
    Attach(std::move(owned));
    return c;
  }
  // Adds an already made component (copies and the scene loader use it).
  Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

  // The first component of type T (or derived) on this object, or nullptr.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = ObjectCast<T>(c.get()); t && !c->destroying_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = ObjectCast<T>(c.get()); t && !c->destroying_) out.push_back(t);
    return out;
  }
  // On this object or the nearest ancestor that has one.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->Parent())
      if (T* found = t->Owner().template GetComponent<T>()) return found;
    return nullptr;
  }
  // On this object or a descendant, depth first; inactive descendants only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !CountsAsActive()) return nullptr;
    if (T* found = GetComponent<T>()) return found;
    for (Transform* child : transform_->Children())
      if (T* found = child->Owner().template GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }

  // Stored template objects are never active and never receive hooks.
  bool IsTemplate() const;
  // Lookups on a template read its own active flags, as its copies will have them.
  bool CountsAsActive() const { return IsTemplate() ? activeSelf_ : activeInHierarchy_; }

 private:
  friend class World;
  Component& Attach(std::unique_ptr<Component> component);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !CountsAsActive()) return;
    for (T* c : GetComponents<T>()) out.push_back(c);
    for (Transform* child : transform_->Children())
      child->Owner().CollectInChildren(out, includeInactive);
  }

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool held_ = false;  // see World::HoldActivation
  bool destroying_ = false;
  uint8_t triggerHooks_ = 0;
  static inline uint64_t hooksEpoch_ = 1;
  std::vector<std::unique_ptr<Component>> components_;
  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;
  World* world_ = nullptr;
  size_t worldIndex_ = 0;
};

template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}

}  // namespace engine
