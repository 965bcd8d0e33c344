/*
 * Drops or zeroes the height of positions and measures distances without it.
 */
#include "util/static_extensions.h"

#include "platform/core/transform.h"

#include <cmath>

namespace game::StaticExtensions {

using engine::vec2;
using engine::vec3;

vec2 PositionXZ(const engine::Transform& transform) {
  const vec3 p = transform.Position();
  return {p.x, p.z};
}

vec3 PositionXZ(vec3 v) { return {v.x, 0, v.z}; }

vec3 ResetToZero_Y(vec3 v) { return {v.x, 0, v.z}; }

// Points (0, 5, 0) and (3, 9, 4) are 5 apart: the heights do not count.
float DistanceXZ(vec3 p1, vec3 p2) {
  const float dx = p1.x - p2.x;
  const float dz = p1.z - p2.z;
  return std::sqrt(dx * dx + dz * dz);
}

}  // namespace game::StaticExtensions
