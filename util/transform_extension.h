#pragma once

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

#include <string_view>

namespace game::Transform_Extension {

// The top-most ancestor; a transform without parent is its own root; none gives none.
engine::Transform* RootParent(engine::Transform* transform);

// Whether the transform or one of its ancestors carries exactly this tag (case-sensitive).
bool CheckTagInHierarchy(const engine::Transform& transform, std::string_view tag);

// The element nearest to the point in full 3D distance, or none for an empty list. Only a
// strictly nearer element replaces the best so far, so ties go to the earlier one. Entries
// that are none (destroyed objects) are passed over. Takes lists of Ref<Transform> or of
// Transform*.
template <class List>
engine::Transform* NearestTransform(engine::vec3 point, const List& list);

// Turns the transform about the world up axis so that its forward, seen in the ground plane,
// points at the target. Pitch and roll stay; a target straight above or below, or a vertical
// forward, turns nothing.
void LookXZ(engine::Transform& transform, const engine::Transform& target);
void LookXZ(engine::Transform& transform, engine::vec3 target);
void Rotate_LookTargetXZ(engine::Transform& transform, const engine::Transform& target);
void Rotate_LookTargetXZ(engine::Transform& transform, engine::vec3 target);

// Distance in the ground plane from the transform's world position; Y is ignored.
float DistanceXZ(const engine::Transform& transform, engine::vec3 point);

// --- implementation

namespace detail {
inline engine::Transform* Pointer(engine::Transform* t) { return t; }
inline engine::Transform* Pointer(const engine::Ref<engine::Transform>& t) { return t.Get(); }
}  // namespace detail

template <class List>
engine::Transform* NearestTransform(engine::vec3 point, const List& list) {
  engine::Transform* best = nullptr;
  float bestDistance = 0;
  for (const auto& entry : list) {
    engine::Transform* t = detail::Pointer(entry);
    if (!t) continue;
    const float d = glm::distance(point, t->Position());
    if (!best || d < bestDistance) {
      best = t;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace game::Transform_Extension
