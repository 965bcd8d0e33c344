#pragma once

#include "platform/core/math.h"

#include <glm/mat4x4.hpp>

namespace engine {

// A box of baking input: `center` and `size` are in the box's own space, `toWorld` places it
// (a box collider's centre and size with its object's local-to-world matrix).
struct NavBox {
  glm::mat4 toWorld{1.0f};
  vec3 center{0, 0, 0};
  vec3 size{1, 1, 1};
};

// How the navigation mesh is baked; one agent shape per mesh.
struct NavBuildSettings {
  float agentRadius = 0.5f;   // wu; the mesh keeps this far from walls and obstacles [>= 0]
  float agentHeight = 2.0f;   // wu; lower clearances are not walkable [> 0]
  float maxClimb = 0.4f;      // wu; the highest step an agent walks up [>= 0]
  float maxSlope = 45.0f;     // degrees; steeper ground is not walkable [0, 90)
  float cellSize = 0.2f;      // wu; horizontal sampling; smaller is finer and slower [> 0]
  float cellHeight = 0.1f;    // wu; vertical sampling [> 0]
};

}  // namespace engine
