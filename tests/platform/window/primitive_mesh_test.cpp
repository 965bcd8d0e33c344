/*
 * Builds the primitive shapes and checks their geometry without a window. One table-driven test
 * compares the bounds of a shape's vertices with the expected box and checks its normals and
 * indices; a second one checks which way the flat shapes face.
 */
#include "platform/window/primitive_mesh.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(PrimitiveMeshTest, EveryShapeHasItsSizeAndSoundTriangles) {
  struct Case {
    PrimitiveMesh mesh;
    vec3 min, max;
  };
  for (const Case& c : std::vector<Case>{
           {PrimitiveMesh::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
           {PrimitiveMesh::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
           {PrimitiveMesh::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
           {PrimitiveMesh::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
           {PrimitiveMesh::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
           {PrimitiveMesh::Plane, {-5, 0, -5}, {5, 0, 5}},
           {PrimitiveMesh::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
       }) {
    SCOPED_TRACE(std::string(PrimitiveMeshName(c.mesh)));
    const MeshData m = BuildPrimitive(c.mesh);
    ASSERT_FALSE(m.indices.empty());
    // Three indices make a triangle, so a remainder would mean a broken one.
    EXPECT_EQ(m.indices.size() % 3, 0u);
    // Starts with the bounds inside out, far beyond any shape here, so the first vertex replaces
    // both.
    vec3 lo(1e9f), hi(-1e9f);
    for (const MeshVertex& v : m.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
      EXPECT_NEAR(glm::length(v.normal), 1, 1e-4f);
    }
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(lo[axis], c.min[axis], 1e-4f) << axis;
      EXPECT_NEAR(hi[axis], c.max[axis], 1e-4f) << axis;
    }
    // An index equal to the vertex count is already out of range. ASSERT stops at the first bad
    // one instead of reporting them all.
    for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
  }
}

TEST(PrimitiveMeshTest, FlatShapesFaceTheirWay) {
  // Compared exactly, without a tolerance: the plane faces up and the quad faces towards negative
  // z.
  for (const MeshVertex& v : BuildPrimitive(PrimitiveMesh::Plane).vertices) EXPECT_EQ(v.normal, vec3(0, 1, 0));
  for (const MeshVertex& v : BuildPrimitive(PrimitiveMesh::Quad).vertices) EXPECT_EQ(v.normal, vec3(0, 0, -1));
}

}  // namespace
}  // namespace engine
