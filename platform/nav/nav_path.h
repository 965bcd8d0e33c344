#pragma once

#include "platform/core/math.h"

#include <vector>

namespace engine {

enum class NavPathStatus {
  Complete,  // reaches the target
  Partial,   // the target is off the mesh or cannot be reached: ends at the nearest reachable point
  Invalid,   // no path: the start is off the mesh, or there is no mesh
};

// A planned path. `corners[0]` is where planning started; the last corner is where it ends.
struct NavPath {
  std::vector<vec3> corners;
  NavPathStatus status = NavPathStatus::Invalid;

  void Clear() {
    corners.clear();
    status = NavPathStatus::Invalid;
  }
  // Length along the corners.
  float Length() const;
};

}  // namespace engine
