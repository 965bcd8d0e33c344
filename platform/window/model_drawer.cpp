/*
 * Draws the parts of model renderers with instancing. Gather must run before the others: it
 * uploads meshes not yet on the GPU, groups the visible parts by mesh, transparency and shadow
 * casting, and writes every instance into one shared buffer. GrowShadowBounds, DrawDepth and Draw
 * then work from the batches and spheres it left, so they show the scene as it stood at that call.
 * The GL context has to be current throughout, in the constructor and destructor too.
 */
#include "platform/window/model_drawer.h"

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/material.h"
#include "platform/render/model_renderer.h"
#include "platform/window/lit_shading.h"

#include <algorithm>
#include <cstddef>
#include <tuple>

namespace engine {
namespace {

// Per-instance attributes follow the mesh's own: the model matrix at 3-6, the normal matrix at
// 7-9, the tint at 10 and the dissolve at 11.
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in mat4 iModel;
layout(location = 7) in mat3 iNormal;
layout(location = 10) in vec4 iTint;
layout(location = 11) in float iDissolve;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
out vec3 vNormal;
out vec4 vColor;
out vec3 vObject;
out vec4 vShadow;
out vec3 vWorld;
out float vDissolve;
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  vObject = aPosition;
  vWorld = world.xyz;
  vNormal = iNormal * aNormal;
  // Looked up a little off the surface, so a lit face never shadows itself (acne).
  vec3 n = length(vNormal) > 0.0 ? normalize(vNormal) : vec3(0.0);
  vShadow = uShadowMatrix * vec4(world.xyz + n * uShadowNormalOffset, 1.0);
  vColor = aColor * iTint;
  vDissolve = iDissolve;
  gl_Position = uViewProjection * world;
}
)";

// The primitives' light, soft shadows, dissolve and fog, on vertex colours.
const char* kLitFragmentMain = R"(
in vec3 vNormal;
in vec4 vColor;
in vec3 vObject;
in vec4 vShadow;
in vec3 vWorld;
in float vDissolve;
out vec4 outColor;
void main() {
  outColor = vec4(Fogged(Dissolved(Lit(vColor.rgb, vNormal, vShadow), vObject, vDissolve), vWorld), vColor.a);
}
)";

// Keeps the model matrix at location 3, as in the lit shader, so the same vertex arrays and
// BindInstances serve both programs.
const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 iModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * iModel * vec4(aPosition, 1.0); }
)";

// Writes no colour; the depth that rasterization produces is all the shadow pass needs.
const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// A tint alpha below this counts as see-through, which leaves a little room for rounding just
// under 1.
constexpr float kOpaque = 0.999f;

// With a buffer bound, GL reads the pointer argument of glVertexAttribPointer as a byte offset
// into that buffer.
void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }

}  // namespace

ModelDrawer::ModelDrawer() : lit_(kLitVertex, LitFragmentSource(kLitFragmentMain).c_str()), depth_(kDepthVertex, kDepthFragment) {
  glGenBuffers(1, &instanceVbo_);
}

ModelDrawer::~ModelDrawer() {
  for (auto& [key, mesh] : meshes_) Release(mesh);
  glDeleteBuffers(1, &instanceVbo_);
}

// The entry is reset as well, so Upload can fill it again for another model.
void ModelDrawer::Release(GpuMesh& mesh) {
  glDeleteBuffers(1, &mesh.vbo);
  glDeleteBuffers(1, &mesh.ebo);
  glDeleteVertexArrays(1, &mesh.vao);
  mesh = GpuMesh{};
}

// Returns the cached GPU copy of one mesh, making it on first use. The address alone does not
// identify a model, so the stored reference must still lead to it. Gather keeps pointers to these
// entries while it uploads more, so the container must not move them. The index has to be valid
// for the model; Gather checks it beforehand.
ModelDrawer::GpuMesh& ModelDrawer::Upload(const Model& model, int index) {
  GpuMesh& m = meshes_[{&model, index}];
  if (m.model.Get() == &model) return m;
  if (m.vao) Release(m);  // a model of the past at the same address
  const ModelMesh& data = model.meshes[static_cast<size_t>(index)];
  m.model.Reset(const_cast<Model*>(&model));
  m.radius = data.radius;
  m.count = static_cast<GLsizei>(data.indices.size());
  glGenVertexArrays(1, &m.vao);
  glBindVertexArray(m.vao);
  glGenBuffers(1, &m.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(ModelVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &m.ebo);
  // The vertex array records the element buffer binding, so this has to happen while the array is
  // bound. The draw calls then need no index buffer of their own.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(ModelVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(ModelVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(ModelVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(ModelVertex, color)));
  // Divisor 1 advances these once per instance instead of once per vertex. A mat4 takes four
  // locations and a mat3 three, hence 3 to 11. Their pointers are left to BindInstances, as the
  // offsets differ from batch to batch.
  for (GLuint a = 3; a <= 11; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  return m;
}

// Rebuilds the batches from scratch and restarts the draw call count. The pose callback supplies
// the matrix each part is drawn with.
void ModelDrawer::Gather(World& world, const std::function<glm::mat4(const SceneObject&)>& pose) {
  drawCalls_ = 0;
  casterSpheres_.clear();
  using Key = std::tuple<GpuMesh*, bool, bool>;  // mesh, see-through, casts shadows
  std::map<Key, std::vector<Instance>> grouped;
  for (ModelRenderer* r : world.FindObjectsOfType<ModelRenderer>()) {
    const Model* model = r->model.Get();
    if (!r->Enabled() || !model) continue;
    const Material* material = r->sharedMaterial.Get();
    vec4 tint(1);
    float dissolve = 0;
    if (material) {
      if (material->HasProperty(Material::kColor)) tint = material->GetMainColor();
      dissolve = material->GetFloat("_DissolveAmount");
    }
    const bool transparent = tint.w < kOpaque;
    // See-through models never cast, so a tint that fades below the threshold also drops the
    // shadow.
    const bool casts = r->castShadows && !transparent;
    for (const ModelRenderer::Part& part : r->Parts()) {
      const Transform* t = part.transform.Get();
      // A part whose transform is gone or inactive, or whose mesh index does not fit the current
      // model, is skipped without affecting the other parts.
      if (!t || !t->Owner().ActiveInHierarchy() || part.mesh < 0 || static_cast<size_t>(part.mesh) >= model->meshes.size())
        continue;
      GpuMesh& mesh = Upload(*model, part.mesh);
      const glm::mat4 m = pose(t->Owner());
      // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2
      // scales the normal's x by 0.5.
      grouped[{&mesh, transparent, casts}].push_back({m, glm::transpose(glm::inverse(glm::mat3(m))), tint, dissolve});
      if (casts) {
        // The largest absolute axis scale keeps the sphere big enough under uneven or mirrored
        // scale: scale (1, -3, 2) and radius 0.5 give 1.5. The centre is the translation of the
        // pose matrix.
        const vec3 scale = glm::abs(t->LossyScale());
        casterSpheres_.emplace_back(vec3(m[3]), mesh.radius * std::max({scale.x, scale.y, scale.z}));
      }
    }
  }
  instances_.clear();
  batches_.clear();
  // Lays the groups end to end and notes where each starts: groups of 3 and 2 instances get first
  // = 0 and first = 3.
  for (auto& [key, list] : grouped) {
    batches_.push_back({std::get<0>(key), std::get<1>(key), std::get<2>(key), instances_.size(), list.size()});
    instances_.insert(instances_.end(), list.begin(), list.end());
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  // Replaces the whole store on every gather, so batches from an earlier one no longer match its
  // contents.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)), instances_.data(),
               GL_STREAM_DRAW);
}

// Only widens the box it is given, so the caller must start lo and hi with meaningful values. With
// no casters it leaves both untouched and returns false.
bool ModelDrawer::GrowShadowBounds(vec3& lo, vec3& hi) const {
  for (const auto& [centre, radius] : casterSpheres_) {
    lo = glm::min(lo, centre - radius);
    hi = glm::max(hi, centre + radius);
  }
  return !casterSpheres_.empty();
}

// Points the mesh's per-instance attributes at the batch's stretch of the instance buffer.
void ModelDrawer::BindInstances(const Batch& batch, bool depthOnly) {
  // The pointers set below are stored in the mesh's vertex array. One mesh can appear in several
  // batches, so they are set again before each draw.
  glBindVertexArray(batch.mesh->vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  const auto stride = static_cast<GLsizei>(sizeof(Instance));
  // The batch start goes into the offsets because the draw calls take no base instance: first = 3
  // skips three whole Instance records.
  const size_t base = batch.first * sizeof(Instance);
  for (GLuint c = 0; c < 4; ++c)
    glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(Instance, model) + c * sizeof(vec4)));
  // The depth shader reads only the position and the model matrix, so the remaining attributes can
  // keep their old pointers.
  if (depthOnly) return;
  for (GLuint c = 0; c < 3; ++c)
    glVertexAttribPointer(7 + c, 3, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(Instance, normal) + c * sizeof(vec3)));
  glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(Instance, tint)));
  glVertexAttribPointer(11, 1, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(Instance, dissolve)));
}

// Expects the caller to have bound and cleared the depth target and set the viewport; only the
// program, the uniform and the vertex arrays are handled here.
void ModelDrawer::DrawDepth(const glm::mat4& lightViewProjection) {
  depth_.Use();
  depth_.Set("uLightViewProjection", lightViewProjection);
  for (const Batch& b : batches_) {
    if (!b.castShadows) continue;
    BindInstances(b, true);
    glDrawElementsInstanced(GL_TRIANGLES, b.mesh->count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
    ++drawCalls_;
  }
  glBindVertexArray(0);
}

// Draws either the opaque or the see-through batches, so a full picture takes two calls. Blending
// and depth writes are not touched here and stay as the caller set them.
void ModelDrawer::Draw(const ModelLighting& light, bool transparent) {
  lit_.Use();
  lit_.Set("uViewProjection", light.viewProjection);
  lit_.Set("uShadowMatrix", light.shadowMatrix);
  // The sampler holds a texture unit number, so this 1 must match GL_TEXTURE1 below.
  lit_.Set("uShadowMap", 1);
  lit_.Set("uShadows", light.shadows ? 1 : 0);
  lit_.Set("uShadowNormalOffset", light.shadowNormalOffset);
  lit_.Set("uShadowBias", light.shadowBias);
  lit_.Set("uEye", light.eye);
  lit_.Set("uFogColor", light.fogColor);
  lit_.Set("uFogRange", light.fogRange);
  lit_.Set("uLightDirection", light.lightDirection);
  lit_.Set("uLightColor", light.lightColor);
  lit_.Set("uAmbient", light.ambient);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, light.shadowMap);
  // Makes unit 0 active again, so later texture binds do not replace the shadow map on unit 1.
  glActiveTexture(GL_TEXTURE0);
  for (const Batch& b : batches_) {
    if (b.transparent != transparent) continue;
    BindInstances(b, false);
    glDrawElementsInstanced(GL_TRIANGLES, b.mesh->count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
    ++drawCalls_;
  }
  glBindVertexArray(0);
}

}  // namespace engine
