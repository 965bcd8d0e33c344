#pragma once

#include "platform/nav/nav_geometry.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine::testing {

// An axis-aligned box of baking input.
inline NavBox BoxAt(vec3 center, vec3 size) {
  NavBox b;
  b.toWorld = glm::translate(glm::mat4(1.0f), center);
  b.size = size;
  return b;
}

// Ground of the given extent whose top face is y = 0, centred on the origin.
inline NavBox Ground(float sizeX, float sizeZ, vec3 offset = {0, 0, 0}) {
  return BoxAt(offset + vec3(0, -0.5f, 0), {sizeX, 1, sizeZ});
}

}  // namespace engine::testing
