#pragma once

#include "platform/core/math.h"
#include "platform/scene/asset.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class ReadContext;

struct ModelVertex {
  vec3 position;
  vec3 normal;
  vec4 color;  // the vertex colour times its material's base colour
};

// One mesh of a model: its primitives joined into one triangle list, so that it draws in one go.
struct ModelMesh {
  std::string name;
  std::vector<ModelVertex> vertices;
  std::vector<uint32_t> indices;  // triangles
  float radius = 0;  // of a sphere round the mesh's origin that holds every vertex
};

// A node of the model's tree: a part that code and animation tracks move by its name.
struct ModelNode {
  std::string name;
  int parent = -1;  // index into the model's nodes, or -1 for a root; parents come first
  vec3 position{0};
  quat rotation{1, 0, 0, 0};
  vec3 scale{1};
  int mesh = -1;  // index into the model's meshes, or -1
};

// A model read from a glTF 2.0 file: meshes in vertex colours and the named node tree that shows
// them. Plain data: the window uploads the meshes when it first draws them.
class Model final : public Asset {
  ENGINE_OBJECT(Model, Asset)

 public:
  std::vector<ModelMesh> meshes;
  std::vector<ModelNode> nodes;

  // Reads `<path>` (a .gltf file, its buffers embedded or in files beside it under `root`);
  // nullptr with the faults in `ctx` when the file is missing, broken, too big or inconsistent.
  static std::unique_ptr<Model> Load(const std::filesystem::path& path, const std::filesystem::path& root,
                                     ReadContext& ctx);
};

// Limits a model file is held to, so that a broken or hostile file is refused before it is used.
struct ModelLimits {
  static constexpr uintmax_t kMaxFileBytes = 32u << 20;    // the .gltf and each of its buffers
  static constexpr size_t kMaxVertices = 1u << 20;         // over all meshes
  static constexpr size_t kMaxIndices = 3u << 20;          // over all meshes
  static constexpr size_t kMaxNodes = 4096;
};

}  // namespace engine
