#pragma once

#include "platform/core/object.h"
#include "platform/core/ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Collider;
class SceneObject;
class Task;
class TaskHandle;
struct TaskState;
class Transform;
class World;

// The trigger hooks a component type overrides, as bits: trigger events go only to the
// components (and objects) that handle them, since a dense battle has thousands of pairs
// staying every step and hardly anything listens to stays.
enum TriggerHook : uint8_t {
  kTriggerEnterHook = 1,
  kTriggerStayHook = 2,
  kTriggerExitHook = 4,
  kAllTriggerHooks = 7,
};

// The per-frame hooks a component type overrides, as bits: the frame passes call only those, so
// that a crowd of colliders and bodies costs them no call at all.
enum FrameHook : uint8_t {
  kStartHook = 1,
  kUpdateHook = 2,
  kLateUpdateHook = 4,
  kPhysicsStepHook = 8,
  kAllFrameHooks = 15,
};

// Base of every behaviour and data component. Hooks are called by the frame loop behind its
// guard; all are empty by default.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  // Once, when the object is first active in the hierarchy (enabled or not).
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  // Once, just before the first OnUpdate.
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnPhysicsStep() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}

  void Describe(Schema& s) override;
  std::string DebugName() const override;
  // A fresh component of the same concrete type with default values (for copies).
  virtual std::unique_ptr<Component> NewOfSameType() const = 0;
  // Which of OnTriggerEnter / Stay / Exit the type overrides. ENGINE_COMPONENT works it out
  // from the declaration; a type declared without it is taken to handle all three.
  virtual uint8_t TriggerHooks() const { return kAllTriggerHooks; }
  // TriggerHooks as the component's object took it, read in the trigger event loops.
  uint8_t HandledTriggerHooks() const { return triggerHooks_; }
  // Which of OnStart / OnUpdate / OnLateUpdate / OnPhysicsStep the type overrides (FrameHook
  // bits), worked out as TriggerHooks is.
  virtual uint8_t FrameHooks() const { return kAllFrameHooks; }

  SceneObject& Owner() const { return *object_; }
  Transform& GetTransform() const;
  const std::string& Name() const;

  bool Enabled() const { return enabled_; }
  // Disabling stops the per-frame hooks and trigger events, not the timed tasks.
  void SetEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy.
  bool IsActiveAndEnabled() const;

  // Timed tasks: runs the task to its first wait at once; it ends with this object's
  // deactivation or destruction, or through StopTask.
  TaskHandle StartTask(Task task);
  void StopTask(TaskHandle& handle);
  void StopAllTasks();

  template <class T>
  T* GetComponent() const;

 private:
  friend class World;
  friend class SceneObject;
  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool enableNotified_ = false;  // OnEnable delivered and OnDisable not yet
  bool destroying_ = false;
  uint8_t triggerHooks_ = kAllTriggerHooks;
  uint8_t frameHooks_ = kAllFrameHooks;  // FrameHooks as the component's object took it
  std::vector<std::shared_ptr<TaskState>> tasks_;  // running timed tasks
  size_t behaviourIndex_ = SIZE_MAX;  // slot in the world's update list, if it has one
  friend class TaskScheduler;
};

// Whether a trigger hook, as found by name in a type (`Member` is the type of its pointer to
// member), was declared in a class below Component: overridden somewhere on the way down.
template <class Member>
constexpr bool OverridesTriggerHook() {
  return !std::is_same_v<Member, void (Component::*)(Collider&)>;
}
// The same for a per-frame hook.
template <class Member>
constexpr bool OverridesFrameHook() {
  return !std::is_same_v<Member, void (Component::*)()>;
}

// Declares a concrete component type: its name, its base, its copy factory and the trigger and
// per-frame hooks it overrides.
#define ENGINE_COMPONENT(Type, BaseType)                                                 \
  ENGINE_OBJECT(Type, BaseType)                                                          \
 public:                                                                                 \
  std::unique_ptr<::engine::Component> NewOfSameType() const override {                  \
    return std::make_unique<Type>();                                                     \
  }                                                                                      \
  uint8_t TriggerHooks() const override {                                                \
    using ::engine::OverridesTriggerHook;                                                \
    return static_cast<uint8_t>(                                                         \
        (OverridesTriggerHook<decltype(&Type::OnTriggerEnter)>() ? ::engine::kTriggerEnterHook : 0) | \
        (OverridesTriggerHook<decltype(&Type::OnTriggerStay)>() ? ::engine::kTriggerStayHook : 0) |   \
        (OverridesTriggerHook<decltype(&Type::OnTriggerExit)>() ? ::engine::kTriggerExitHook : 0));   \
  }                                                                                      \
  uint8_t FrameHooks() const override {                                                  \
    using ::engine::OverridesFrameHook;                                                  \
    return static_cast<uint8_t>(                                                         \
        (OverridesFrameHook<decltype(&Type::OnStart)>() ? ::engine::kStartHook : 0) |    \
        (OverridesFrameHook<decltype(&Type::OnUpdate)>() ? ::engine::kUpdateHook : 0) |  \
        (OverridesFrameHook<decltype(&Type::OnLateUpdate)>() ? ::engine::kLateUpdateHook : 0) | \
        (OverridesFrameHook<decltype(&Type::OnPhysicsStep)>() ? ::engine::kPhysicsStepHook : 0)); \
  }                                                                                      \
                                                                                         \
 private:

}  // namespace engine
