#pragma once

#include "platform/core/math.h"
#include "platform/core/scene_object.h"

#include <optional>

namespace engine {

// Copies a hierarchy (a stored template or a live object): the same components with their
// listed fields copied, run-time state at its defaults, and every reference that points inside
// the copied hierarchy redirected to its copy. The copy's root is named "<name>(Clone)" and
// lands under `parent` (keeping the original's local pose) or as a root of the active scene
// (keeping its world pose); a given position and rotation are world values.
SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr);
SceneObject& Instantiate(const SceneObject& original, vec3 position, quat rotation,
                         Transform* parent = nullptr);

// The same for a component: copies its whole object and returns the copy's matching component.
template <class T>
  requires std::derived_from<T, Component>
T& Instantiate(const T& original, Transform* parent = nullptr) {
  return CopiedComponent(original, Instantiate(original.Owner(), parent));
}
template <class T>
  requires std::derived_from<T, Component>
T& Instantiate(const T& original, vec3 position, quat rotation, Transform* parent = nullptr) {
  return CopiedComponent(original, Instantiate(original.Owner(), position, rotation, parent));
}

// The component of `copy` at the place `original` has on its own object.
template <class T>
T& CopiedComponent(const T& original, SceneObject& copy) {
  const auto& from = original.Owner().Components();
  for (size_t i = 0; i < from.size(); ++i)
    if (from[i].get() == &original) return static_cast<T&>(*copy.Components()[i]);
  return *copy.GetComponent<T>();
}

}  // namespace engine
