#pragma once

#include "platform/core/object.h"
#include "platform/core/ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Collider;
class SceneObject;
class Task;
class TaskHandle;
struct TaskState;
class Transform;
class World;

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
  std::vector<std::shared_ptr<TaskState>> tasks_;  // running timed tasks
  size_t behaviourIndex_ = SIZE_MAX;  // slot in the world's update list, if it has one
  friend class TaskScheduler;
};

// Declares a concrete component type: its name, its base and its copy factory.
#define ENGINE_COMPONENT(Type, BaseType)                                                 \
  ENGINE_OBJECT(Type, BaseType)                                                          \
 public:                                                                                 \
  std::unique_ptr<::engine::Component> NewOfSameType() const override {                  \
    return std::make_unique<Type>();                                                     \
  }                                                                                      \
                                                                                         \
 private:

}  // namespace engine
