#pragma once

#include "platform/core/math.h"
#include "platform/render/mesh_renderer.h"

#include <cstdint>
#include <vector>

namespace engine {

struct MeshVertex {
  vec3 position;
  vec3 normal;
  vec2 uv;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  // triangles
};

// The built-in shapes at their usual sizes, centred on the origin: a unit box, a sphere of
// diameter 1, capsule and cylinder 2 high and 1 across, a 10 x 10 plane facing +Y, a unit quad
// facing -Z (toward a camera behind it) and a cone 1 high and 1 across.
MeshData BuildPrimitive(PrimitiveMesh mesh);

}  // namespace engine
