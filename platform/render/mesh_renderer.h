#pragma once

#include "platform/render/renderer.h"

#include <string_view>

namespace engine {

// The built-in shapes a mesh renderer can show, named in scene files by their lower-case name.
enum class PrimitiveMesh { Box, Sphere, Capsule, Cylinder, Plane, Quad, Cone };

std::string_view PrimitiveMeshName(PrimitiveMesh mesh);

template <>
struct FieldCodec<PrimitiveMesh> : PlainCopy<PrimitiveMesh> {
  static constexpr std::string_view kKind = "mesh name";
  static Json Write(const PrimitiveMesh& v, const WriteContext&) { return std::string(PrimitiveMeshName(v)); }
  static void Read(PrimitiveMesh& v, const Json& j, ReadContext& c);
};

class MeshRenderer final : public Renderer {
  ENGINE_COMPONENT(MeshRenderer, Renderer)

 public:
  PrimitiveMesh mesh = PrimitiveMesh::Box;

  void Describe(Schema& s) override {
    Base::Describe(s);
    s.Field("mesh", mesh);
  }
};

}  // namespace engine
