/*
 * Walks up transform hierarchies and turns or measures transforms in the ground plane. All the
 * turning functions end in the LookXZ that takes a point.
 */
#include "util/transform_extension.h"

#include "platform/core/scene_object.h"

#include <algorithm>
#include <cmath>

namespace game::Transform_Extension {

using engine::Transform;
using engine::vec2;
using engine::vec3;

Transform* RootParent(Transform* transform) {
  if (!transform) return nullptr;
  while (transform->Parent()) transform = transform->Parent();
  return transform;
}

bool CheckTagInHierarchy(const Transform& transform, std::string_view tag) {
  // The walk starts at the transform itself, so its own tag counts.
  for (const Transform* t = &transform; t; t = t->Parent())
    if (t->Owner().CompareTag(tag)) return true;
  return false;
}

void LookXZ(Transform& transform, vec3 target) {
  const vec3 position = transform.Position();
  const vec3 forward = transform.Forward();
  const vec2 d{target.x - position.x, target.z - position.z};
  const vec2 f{forward.x, forward.z};
  // The signed angle from d to f in the ground plane, computed as the game always has: the
  // products in float, the square root and the arc cosine in double.
  const float n = static_cast<float>(std::sqrt(static_cast<double>((d.x * d.x + d.y * d.y) * (f.x * f.x + f.y * f.y))));
  float u = 0;
  // A near-zero product means one direction has no ground-plane length; u stays 0 and the division
  // is skipped.
  if (n >= 1e-15f) {
    // Rounding can push the ratio just past 1, where the arc cosine would give NaN.
    const float cosine = std::clamp((d.x * f.x + d.y * f.y) / n, -1.0f, 1.0f);
    u = static_cast<float>(std::acos(static_cast<double>(cosine))) * 57.29578f;
  }
  // Facing +Z with the target toward +X, d is (1, 0) and f (0, 1): the turn is +90. A target
  // exactly behind gives 0 here and turns +180.
  const float sign = d.x * f.y - d.y * f.x >= 0 ? 1.0f : -1.0f;
  transform.SetEulerAngles(transform.EulerAngles() + vec3(0, sign * u, 0));
}

void LookXZ(Transform& transform, const Transform& target) { LookXZ(transform, target.Position()); }

void Rotate_LookTargetXZ(Transform& transform, const Transform& target) { LookXZ(transform, target.Position()); }

void Rotate_LookTargetXZ(Transform& transform, vec3 target) { LookXZ(transform, target); }

float DistanceXZ(const Transform& transform, vec3 point) {
  const vec3 p = transform.Position();
  const float dx = p.x - point.x;
  const float dz = p.z - point.z;
  return std::sqrt(dx * dx + dz * dz);
}

}  // namespace game::Transform_Extension
