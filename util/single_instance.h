#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace game {

// How a later copy of a single instance goes when the first one still exists.
enum class LaterCopy { RemovesComponent, RemovesObject };

// The static slot behind a manager's instance property. It holds a Ref, so it counts as none
// once its object is destroyed, which a scene's unload does to all of its objects: the next
// scene's copy then takes over. Three ways to fill it, each manager using one:
//   Claim      on creation; the first copy keeps the slot and a later copy removes itself
//   Take       the last one to call wins
//   GetOrFind  when none, the loaded scenes are searched for an active copy
template <class T>
class SingleInstance {
 public:
  T* Get() const { return held_.Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  // True when `self` holds the slot. A later copy is disabled at once, so it does nothing
  // before its removal at the end of the frame, and gives false.
  bool Claim(T& self, LaterCopy later) {
    if (T* first = held_.Get(); first && first != &self) {
      self.SetEnabled(false);
      if (later == LaterCopy::RemovesObject) engine::Destroy(self.Owner());
      else engine::Destroy(self);
      return false;
    }
    held_.Reset(&self);
    return true;
  }

  void Take(T& self) { held_.Reset(&self); }

  // The held copy; when none, the first active one of the loaded scenes, kept for the next
  // calls (a search that finds none is made again on the next call).
  T* GetOrFind() {
    if (T* held = held_.Get()) return held;
    if (const engine::World* world = engine::World::CurrentOrNull()) held_.Reset(world->FindObjectOfType<T>());
    return held_.Get();
  }

 private:
  engine::Ref<T> held_;
};

}  // namespace game
