#pragma once

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/model.h"
#include "platform/window/gl_program.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class SceneObject;
class World;

// What the world renderer's light gives the models, so they are lit and shadowed like the
// primitive meshes.
struct ModelLighting {
  glm::mat4 viewProjection{1};
  vec3 lightDirection{0, -1, 0};
  vec3 lightColor{1};
  vec3 ambient{0};
  GLuint shadowMap = 0;
  glm::mat4 shadowMatrix{1};
  bool shadows = false;
  float shadowNormalOffset = 0;
  float shadowBias = 0;
  vec3 eye{0};
  vec3 fogColor{0};
  glm::vec4 fogRange{0};  // start, end; no fog unless end > start
};

// Draws the parts of every enabled model renderer. Each mesh is uploaded once, on its first
// draw; every part showing the same mesh is drawn by one instanced call, whatever its pose,
// tint or dissolve, so a crowd of one model costs what one of them does.
class ModelDrawer {
 public:
  ModelDrawer();
  ~ModelDrawer();
  ModelDrawer(const ModelDrawer&) = delete;
  ModelDrawer& operator=(const ModelDrawer&) = delete;

  // Empty when the shaders built; else why not.
  std::string Error() const { return lit_.Error() + depth_.Error(); }

  // Collects the frame's parts into batches, each part at the pose `pose` gives its object.
  void Gather(World& world, const std::function<glm::mat4(const SceneObject&)>& pose);
  // Widens a box to hold every gathered part that casts a shadow; false when none does.
  bool GrowShadowBounds(vec3& lo, vec3& hi) const;
  // Depth seen from the light, into the bound framebuffer, of the parts that cast shadows.
  void DrawDepth(const glm::mat4& lightViewProjection);
  // The solid or the see-through batches (by the tint's alpha).
  void Draw(const ModelLighting& light, bool transparent);

  // Draw calls made since the last Gather (depth and colour alike).
  int DrawCalls() const { return drawCalls_; }
  // Meshes uploaded so far.
  size_t UploadedMeshes() const { return meshes_.size(); }

 private:
  struct GpuMesh {
    Ref<Model> model;  // the mesh is uploaded again should its model be gone and its place reused
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei count = 0;
    float radius = 0;
  };
  // One part's draw: 30 floats, read by the shaders as per-instance attributes.
  struct Instance {
    glm::mat4 model;
    glm::mat3 normal;
    vec4 tint;
    float dissolve;
  };
  struct Batch {
    GpuMesh* mesh = nullptr;
    bool transparent = false;
    bool castShadows = false;
    size_t first = 0, count = 0;  // in instances_
  };

  GpuMesh& Upload(const Model& model, int mesh);
  void Release(GpuMesh& mesh);
  void BindInstances(const Batch& batch, bool depthOnly);

  GlProgram lit_;
  GlProgram depth_;
  std::map<std::pair<const Model*, int>, GpuMesh> meshes_;
  std::vector<Instance> instances_;
  std::vector<Batch> batches_;
  std::vector<std::pair<vec3, float>> casterSpheres_;  // centre and radius of each shadow-casting part
  GLuint instanceVbo_ = 0;
  int drawCalls_ = 0;
};

}  // namespace engine
