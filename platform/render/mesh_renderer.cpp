/*
 * Maps the built-in shapes to their names and back through one table; an unknown name is a fault
 * and leaves the value as it was.
 */
#include "platform/render/mesh_renderer.h"

#include <array>
#include <string>

namespace engine {
namespace {

// In the enum's order, since the position is the value: Capsule is 2.
constexpr std::array<std::string_view, 7> kNames{"box", "sphere", "capsule", "cylinder", "plane", "quad", "cone"};

}  // namespace

std::string_view PrimitiveMeshName(PrimitiveMesh mesh) { return kNames[static_cast<size_t>(mesh)]; }

void FieldCodec<PrimitiveMesh>::Read(PrimitiveMesh& v, const Json& j, ReadContext& c) {
  if (j.is_string()) {
    for (size_t i = 0; i < kNames.size(); ++i) {
      if (j.get_ref<const std::string&>() == kNames[i]) {
        v = static_cast<PrimitiveMesh>(i);
        return;
      }
    }
  }
  c.Fault("expected one of box, sphere, capsule, cylinder, plane, quad, cone, got " + detail::Shown(j));
}

}  // namespace engine
