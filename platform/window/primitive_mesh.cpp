/*
 * Generates vertices and triangle indices for the built-in shapes. BuildPrimitive picks one of
 * three generators or a single face, and these append to a MeshData through Add and AddQuad.
 * Indices are taken from the vertex count at the time of adding, so pieces can be appended to a
 * mesh that already has some. Vertices are shared only where the normal and uv agree; hard edges
 * and texture seams get their own copies.
 */
#include "platform/window/primitive_mesh.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265f;
constexpr int kSegments = 24;  // around the round shapes
constexpr int kRings = 12;     // from pole to pole of a sphere

uint32_t Add(MeshData& m, vec3 p, vec3 n, vec2 uv) {
  m.vertices.push_back({p, n, uv});
  return static_cast<uint32_t>(m.vertices.size() - 1);
}

// Splits the quad along a-c, so the four corners must be given in order around the rim.
void AddQuad(MeshData& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// A flat rectangle through `centre` spanned by `u` and `v` (half sizes), facing `normal`.
void AddFace(MeshData& m, vec3 centre, vec3 u, vec3 v, vec3 normal) {
  const uint32_t a = Add(m, centre - u - v, normal, {0, 0});
  const uint32_t b = Add(m, centre + u - v, normal, {1, 0});
  const uint32_t c = Add(m, centre + u + v, normal, {1, 1});
  const uint32_t d = Add(m, centre - u + v, normal, {0, 1});
  AddQuad(m, a, b, c, d);
}

MeshData Box() {
  MeshData m;
  const float h = 0.5f;
  AddFace(m, {h, 0, 0}, {0, 0, h}, {0, h, 0}, {1, 0, 0});
  AddFace(m, {-h, 0, 0}, {0, 0, -h}, {0, h, 0}, {-1, 0, 0});
  AddFace(m, {0, h, 0}, {h, 0, 0}, {0, 0, h}, {0, 1, 0});
  AddFace(m, {0, -h, 0}, {h, 0, 0}, {0, 0, -h}, {0, -1, 0});
  AddFace(m, {0, 0, h}, {-h, 0, 0}, {0, h, 0}, {0, 0, 1});
  AddFace(m, {0, 0, -h}, {h, 0, 0}, {0, h, 0}, {0, 0, -1});
  return m;
}

// A sphere of `radius` whose upper half is raised by `stretch` and lower half lowered by it:
// a sphere at 0, a capsule otherwise.
MeshData Capsule(float radius, float stretch) {
  MeshData m;
  for (int ring = 0; ring <= kRings; ++ring) {
    const float polar = kPi * static_cast<float>(ring) / kRings;
    const float y = std::cos(polar);
    // The equator, ring 6, still counts as upper. For a capsule with radius and stretch 0.5 it
    // sits at y 0.5 and ring 7 at about -0.63, and the band between them becomes the long side.
    const float shift = ring <= kRings / 2 ? stretch : -stretch;
    // The last column repeats the positions of the first with u = 1. Without it the final strip
    // would run the texture backwards from 23/24 to 0.
    for (int seg = 0; seg <= kSegments; ++seg) {
      const float around = 2 * kPi * static_cast<float>(seg) / kSegments;
      const vec3 n(std::sin(polar) * std::cos(around), y, std::sin(polar) * std::sin(around));
      Add(m, n * radius + vec3(0, shift, 0), n,
          {static_cast<float>(seg) / kSegments, 1 - static_cast<float>(ring) / kRings});
    }
  }
  const uint32_t row = kSegments + 1;
  for (uint32_t ring = 0; ring < kRings; ++ring)
    for (uint32_t seg = 0; seg < kSegments; ++seg) {
      // Rows hold 25 vertices, so ring 1, segment 2 gives a = 27 and the quad 27, 28, 53, 52. At
      // the poles one edge of the quad has practically no length.
      const uint32_t a = ring * row + seg;
      AddQuad(m, a, a + 1, a + row + 1, a + row);
    }
  return m;
}

void AddDisc(MeshData& m, float y, float radius, vec3 normal) {
  const uint32_t centre = Add(m, {0, y, 0}, normal, {0.5f, 0.5f});
  for (int seg = 0; seg <= kSegments; ++seg) {
    const float a = 2 * kPi * static_cast<float>(seg) / kSegments;
    Add(m, {radius * std::cos(a), y, radius * std::sin(a)}, normal, {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
  }
  // The rim has 25 vertices after the centre, so the last triangle ends at centre + 25, the repeat
  // of the first rim point.
  for (uint32_t seg = 0; seg < kSegments; ++seg) m.indices.insert(m.indices.end(), {centre, centre + 1 + seg, centre + 2 + seg});
}

// The side of a cylinder or cone from radius `bottom` at -height/2 to `top` at +height/2.
MeshData Tube(float height, float bottom, float top) {
  MeshData m;
  // Tilts the normal to stand square on the side: 0 for a cylinder, 0.5 for the cone of height 1
  // and radius 0.5. The height must not be 0.
  const float slope = (bottom - top) / height;
  for (int seg = 0; seg <= kSegments; ++seg) {
    const float a = 2 * kPi * static_cast<float>(seg) / kSegments;
    const vec3 n = glm::normalize(vec3(std::cos(a), slope, std::sin(a)));
    const float u = static_cast<float>(seg) / kSegments;
    Add(m, {bottom * std::cos(a), -height / 2, bottom * std::sin(a)}, n, {u, 0});
    Add(m, {top * std::cos(a), height / 2, top * std::sin(a)}, n, {u, 1});
  }
  // Vertices alternate bottom, top, so a segment's bottom is at 2 * seg and its top right after
  // it.
  for (uint32_t seg = 0; seg < kSegments; ++seg) AddQuad(m, 2 * seg, 2 * seg + 2, 2 * seg + 3, 2 * seg + 1);
  AddDisc(m, -height / 2, bottom, {0, -1, 0});
  // A cone ends in a point and needs no upper cap.
  if (top > 0) AddDisc(m, height / 2, top, {0, 1, 0});
  return m;
}

}  // namespace

MeshData BuildPrimitive(PrimitiveMesh mesh) {
  switch (mesh) {
    case PrimitiveMesh::Box: return Box();
    case PrimitiveMesh::Sphere: return Capsule(0.5f, 0);
    case PrimitiveMesh::Capsule: return Capsule(0.5f, 0.5f);
    case PrimitiveMesh::Cylinder: return Tube(2, 0.5f, 0.5f);
    case PrimitiveMesh::Cone: return Tube(1, 0.5f, 0);
    case PrimitiveMesh::Plane: {
      MeshData m;
      AddFace(m, {0, 0, 0}, {5, 0, 0}, {0, 0, 5}, {0, 1, 0});
      return m;
    }
    case PrimitiveMesh::Quad: {
      MeshData m;
      AddFace(m, {0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
      return m;
    }
  }
  // Reached only by a value outside the enumerators above, which then shows as a box.
  return Box();
}

}  // namespace engine
