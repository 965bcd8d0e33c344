#include "platform/window/world_renderer.h"

#include "platform/anim/animation_controller.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/window/primitive_mesh.h"
#include "platform/window/procedural_motion.h"
#include "platform/window/ui_renderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <imgui.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPixelsPerUnit = 100;  // a sprite mask's size in the world from its picture's pixels
constexpr vec3 kLightDirection{0.35f, -1.0f, 0.55f};  // travelling down, away from a default camera
constexpr vec3 kLightColor{0.8f, 0.78f, 0.72f};
constexpr vec3 kAmbient{0.38f, 0.4f, 0.46f};
constexpr vec4 kNoMaterialColor{0.8f, 0.8f, 0.8f, 1};
constexpr int kShadowMapSize = 2048;
constexpr float kMaxShadowRadius = 60;  // world units around the casters; beyond, shadows blur out

// Radius of a sphere around each built-in shape at scale 1.
float MeshRadius(PrimitiveMesh m) {
  switch (m) {
    case PrimitiveMesh::Box: return 0.87f;
    case PrimitiveMesh::Sphere: return 0.5f;
    case PrimitiveMesh::Capsule: return 1.0f;
    case PrimitiveMesh::Cylinder: return 1.12f;
    case PrimitiveMesh::Plane: return 7.08f;
    case PrimitiveMesh::Quad: return 0.71f;
    case PrimitiveMesh::Cone: return 0.71f;
  }
  return 1;
}

const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uUvOffsetScale;
uniform mat4 uShadowMatrix;
out vec3 vNormal;
out vec2 vUv;
out vec3 vObject;
out vec4 vShadow;
void main() {
  vObject = aPosition;
  vShadow = uShadowMatrix * uModel * vec4(aPosition, 1.0);
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv * uUvOffsetScale.zw + uUvOffsetScale.xy;
  gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

// The dissolve eats the surface where a value noise over the model is below the amount, with a
// glowing rim at the edge, so a dying unit visibly burns away.
const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec3 vObject;
in vec4 vShadow;
uniform vec4 uColor;
uniform sampler2D uShadowMap;
uniform int uShadows;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uDissolve;
uniform float uAlphaCut;
uniform int uLit;
out vec4 outColor;
float Hash(vec3 p) { return fract(sin(dot(p, vec3(12.9898, 78.233, 37.719))) * 43758.5453); }
float Noise(vec3 p) {
  vec3 i = floor(p);
  vec3 f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  float a = mix(mix(Hash(i), Hash(i + vec3(1, 0, 0)), f.x), mix(Hash(i + vec3(0, 1, 0)), Hash(i + vec3(1, 1, 0)), f.x), f.y);
  float b = mix(mix(Hash(i + vec3(0, 0, 1)), Hash(i + vec3(1, 0, 1)), f.x), mix(Hash(i + vec3(0, 1, 1)), Hash(i + vec3(1, 1, 1)), f.x), f.y);
  return mix(a, b, f.z);
}
void main() {
  vec4 base = uColor * texture(uTexture, vUv);
  if (base.w <= uAlphaCut) discard;
  vec3 rgb = base.rgb;
  if (uLit != 0) {
    float diffuse = max(dot(normalize(vNormal), -normalize(uLightDirection)), 0.0);
    vec3 p = vShadow.xyz / vShadow.w;
    // Beyond the map (past the casters) nothing is in shadow.
    bool inMap = all(greaterThanEqual(p, vec3(0.0))) && all(lessThanEqual(p, vec3(1.0)));
    if (uShadows != 0 && inMap) {
      // Light that reaches the point: a 3 x 3 look-up softens the shadow's edge.
      float lit = 0.0;
      vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
      for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
          lit += p.z - 0.003 > texture(uShadowMap, p.xy + vec2(x, y) * texel).r ? 0.0 : 1.0;
      diffuse *= lit / 9.0;
    }
    rgb *= uAmbient + uLightColor * diffuse;
  }
  if (uDissolve > 0.0) {
    float n = 0.65 * Noise(vObject * 6.0) + 0.35 * Noise(vObject * 17.0);
    if (n < uDissolve) discard;
    if (n < uDissolve + 0.06) rgb = mix(rgb, vec3(1.0, 0.55, 0.15), 0.85);
  }
  outColor = vec4(rgb, base.w);
}
)";

const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0); }
)";

const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// Dear ImGui's vertices of a painted canvas, in its plane; the transform takes list units to
// the world and on to the screen.
const char* kCanvasVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uTransform * vec4(aPosition, 0.0, 1.0);
}
)";

const char* kCanvasFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() { outColor = vColor * texture(uTexture, vUv); }
)";

size_t MeshIndex(PrimitiveMesh m) { return static_cast<size_t>(m); }

vec4 MaterialColor(const Material* m, vec4 otherwise) {
  if (!m) return otherwise;
  return m->HasProperty(Material::kColor) ? m->GetMainColor() : vec4(1, 1, 1, 1);
}

// The renderer's pose with the procedural motion of the nearest enabled animation controller
// on it or above it, applied in that controller object's space.
glm::mat4 PoseWithMotion(const SceneObject& object, double time) {
  const glm::mat4 pose = object.GetTransform().LocalToWorld();
  AnimationController* c = object.GetComponentInParent<AnimationController>();
  if (!c || !c->Enabled() || !c->controller.Get()) return pose;
  const glm::mat4 root = c->GetTransform().LocalToWorld();
  return root * ProceduralMotion(ReadMotion(*c, time)) * glm::inverse(root) * pose;
}

}  // namespace

WorldRenderer::WorldRenderer(TextureCache& textures, UiRenderer& ui)
    : textures_(textures),
      ui_(ui),
      lit_(kLitVertex, kLitFragment),
      depth_(kDepthVertex, kDepthFragment),
      canvas_(kCanvasVertex, kCanvasFragment),
      trails_(textures) {
  glGenTextures(1, &shadowMap_);
  glBindTexture(GL_TEXTURE_2D, shadowMap_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // Outside the map nothing is in shadow.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
  const float far[4] = {1, 1, 1, 1};
  glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, far);
  glGenFramebuffers(1, &shadowFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  for (PrimitiveMesh kind : {PrimitiveMesh::Box, PrimitiveMesh::Sphere, PrimitiveMesh::Capsule, PrimitiveMesh::Cylinder,
                             PrimitiveMesh::Plane, PrimitiveMesh::Quad, PrimitiveMesh::Cone}) {
    const MeshData data = BuildPrimitive(kind);
    GpuMesh& m = meshes_[MeshIndex(kind)];
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &m.ebo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    m.count = static_cast<GLsizei>(data.indices.size());
  }
  glGenVertexArrays(1, &canvasVao_);
  glBindVertexArray(canvasVao_);
  glGenBuffers(1, &canvasVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, canvasVbo_);
  glGenBuffers(1, &canvasEbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, canvasEbo_);
  const auto listStride = static_cast<GLsizei>(sizeof(ImDrawVert));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, listStride, reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, listStride, reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, listStride, reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
  glBindVertexArray(0);
}

WorldRenderer::~WorldRenderer() {
  for (GpuMesh& m : meshes_) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
    glDeleteVertexArrays(1, &m.vao);
  }
  glDeleteBuffers(1, &canvasVbo_);
  glDeleteBuffers(1, &canvasEbo_);
  glDeleteVertexArrays(1, &canvasVao_);
  glDeleteFramebuffers(1, &shadowFramebuffer_);
  glDeleteTextures(1, &shadowMap_);
}

bool WorldRenderer::DrawShadowMap(World& world, double time) {
  std::vector<std::pair<MeshRenderer*, glm::mat4>> casters;
  vec3 lo(1e30f), hi(-1e30f);
  for (MeshRenderer* r : world.FindObjectsOfType<MeshRenderer>()) {
    if (!r->Enabled() || !r->castShadows || MaterialColor(r->sharedMaterial.Get(), kNoMaterialColor).w < 0.999f) continue;
    // Planes are the grounds that shadows fall on; leaving them out keeps the map tight around
    // the things standing on them, and so their shadows sharp.
    if (r->mesh == PrimitiveMesh::Plane) continue;
    const glm::mat4 pose = PoseWithMotion(r->Owner(), time);
    const vec3 scale = glm::abs(r->GetTransform().LossyScale());
    const float radius = MeshRadius(r->mesh) * std::max({scale.x, scale.y, scale.z});
    const vec3 centre(pose[3]);
    lo = glm::min(lo, centre - radius);
    hi = glm::max(hi, centre + radius);
    casters.emplace_back(r, pose);
  }
  const bool modelCasters = models_.GrowShadowBounds(lo, hi);
  if (casters.empty() && !modelCasters) return false;
  // An orthographic view along the light around every caster.
  const vec3 centre = (lo + hi) * 0.5f;
  const float radius = std::clamp(glm::length(hi - lo) * 0.5f, 0.5f, kMaxShadowRadius);
  const vec3 direction = glm::normalize(kLightDirection);
  const glm::mat4 view = glm::lookAtLH(centre - direction * radius * 2.0f, centre, vec3(0, 0, 1));
  const glm::mat4 projection = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, radius * 4.0f);
  const glm::mat4 lightViewProjection = projection * view;
  const glm::mat4 toTexture = glm::translate(glm::mat4(1), vec3(0.5f)) * glm::scale(glm::mat4(1), vec3(0.5f));
  shadowMatrix_ = toTexture * lightViewProjection;

  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  glViewport(0, 0, kShadowMapSize, kShadowMapSize);
  glClear(GL_DEPTH_BUFFER_BIT);
  depth_.Use();
  depth_.Set("uLightViewProjection", lightViewProjection);
  for (const auto& [r, pose] : casters) {
    depth_.Set("uModel", pose);
    const GpuMesh& mesh = meshes_[MeshIndex(r->mesh)];
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr);
  }
  models_.DrawDepth(lightViewProjection);
  return true;
}

void WorldRenderer::Draw(World& world, ivec2 size, double time) {
  GLint target = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  models_.Gather(world, [time](const SceneObject& o) { return PoseWithMotion(o, time); });
  shadows_ = Camera::Main() && DrawShadowMap(world, time);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
  glViewport(0, 0, size.x, size.y);
  glClearColor(kClearColor.x, kClearColor.y, kClearColor.z, kClearColor.w);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  if (Camera* camera = Camera::Main()) DrawView(world, *camera, time);
}

void WorldRenderer::DrawPartViews(World& world, ivec2 size, double time) {
  const Camera* main = Camera::Main();
  for (Camera* camera : world.FindObjectsOfType<Camera>()) {
    if (camera == main || !camera->Enabled() || camera->CoversWholeScreen()) continue;
    const glm::ivec4 rect = camera->PixelRect();
    if (rect.z <= 0 || rect.w <= 0) continue;
    // Only the camera's part: what the screen shows there stays behind what the camera sees.
    glEnable(GL_SCISSOR_TEST);
    glScissor(rect.x, rect.y, rect.z, rect.w);
    glViewport(rect.x, rect.y, rect.z, rect.w);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    DrawView(world, *camera, time);
    glDisable(GL_SCISSOR_TEST);
  }
  glViewport(0, 0, size.x, size.y);
}

void WorldRenderer::DrawView(World& world, const Camera& camera, double time) {
  const glm::mat4 view = camera.ViewMatrix();
  viewProjection_ = camera.ProjectionMatrix() * view;
  const Transform& eye = camera.GetTransform();

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);  // planes and quads show from both sides
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_TRUE);
  DrawMeshes(world, time, false);
  // See-through things over the solid ones, without hiding each other.
  glDepthMask(GL_FALSE);
  DrawMeshes(world, time, true);
  DrawSprites(world);
  trails_.Draw(world, time, eye.Position(), viewProjection_);
  particles_.Draw(world, viewProjection_, eye.Position(), eye.Right(), eye.Up(), eye.Forward());
  DrawCanvases(world, eye);
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

void WorldRenderer::DrawMesh(const GpuMesh& mesh, const glm::mat4& model, vec4 color, GLuint texture,
                             vec4 uvOffsetScale, float dissolve, bool lit, float alphaCut) {
  lit_.Use();
  lit_.Set("uModel", model);
  lit_.Set("uViewProjection", viewProjection_);
  lit_.Set("uNormalMatrix", glm::mat3(glm::transpose(glm::inverse(model))));
  lit_.Set("uUvOffsetScale", uvOffsetScale);
  lit_.Set("uColor", color);
  lit_.Set("uLightDirection", kLightDirection);
  lit_.Set("uLightColor", kLightColor);
  lit_.Set("uAmbient", kAmbient);
  lit_.Set("uDissolve", dissolve);
  lit_.Set("uAlphaCut", alphaCut);
  lit_.Set("uLit", lit ? 1 : 0);
  lit_.Set("uTexture", 0);
  lit_.Set("uShadowMatrix", shadowMatrix_);
  lit_.Set("uShadowMap", 1);
  lit_.Set("uShadows", shadows_ && lit ? 1 : 0);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowMap_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glBindVertexArray(mesh.vao);
  glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr);
}

void WorldRenderer::DrawMeshes(World& world, double time, bool transparent) {
  for (MeshRenderer* r : world.FindObjectsOfType<MeshRenderer>()) {
    if (!r->Enabled()) continue;
    const Material* m = r->sharedMaterial.Get();
    const vec4 color = MaterialColor(m, kNoMaterialColor);
    if ((color.w < 0.999f) != transparent) continue;
    GLuint texture = textures_.White();
    vec4 uv{0, 0, 1, 1};
    float dissolve = 0;
    if (m) {
      texture = textures_.Get(m->MainTexture());
      uv = vec4(m->MainTextureOffset(), m->MainTextureScale());
      dissolve = m->GetFloat("_DissolveAmount");
    }
    DrawMesh(meshes_[MeshIndex(r->mesh)], PoseWithMotion(r->Owner(), time), color, texture, uv, dissolve, true, -1);
  }
  models_.Draw({viewProjection_, kLightDirection, kLightColor, kAmbient, shadowMap_, shadowMatrix_, shadows_}, transparent);
}

void WorldRenderer::DrawSprites(World& world) {
  const GpuMesh& quad = meshes_[MeshIndex(PrimitiveMesh::Quad)];
  for (SpriteRenderer* r : world.FindObjectsOfType<SpriteRenderer>()) {
    if (!r->Enabled()) continue;
    const Sprite* sprite = r->sprite.Get();
    vec4 color = r->color * MaterialColor(r->sharedMaterial.Get(), vec4(1, 1, 1, 1));
    if (sprite) color *= sprite->color;
    const GLuint texture = sprite ? textures_.Get(sprite->image) : textures_.White();
    const glm::mat4 model = glm::scale(r->GetTransform().LocalToWorld(), vec3(r->size, 1));
    SpriteMask* mask = r->Owner().GetComponentInParent<SpriteMask>();
    if (mask && mask->Enabled()) {
      // The mask's picture marks the stencil where its alpha passes the cut-off; the sprite
      // then shows only there.
      const Sprite* shape = mask->sprite.Get();
      const vec2 maskSize = shape ? vec2(shape->size) / kPixelsPerUnit : vec2(1, 1);
      glEnable(GL_STENCIL_TEST);
      glClear(GL_STENCIL_BUFFER_BIT);
      glStencilFunc(GL_ALWAYS, 1, 0xFF);
      glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
      glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
      DrawMesh(quad, glm::scale(mask->GetTransform().LocalToWorld(), vec3(maskSize, 1)),
               shape ? shape->color : vec4(1, 1, 1, 1), shape ? textures_.Get(shape->image) : textures_.White(),
               {0, 0, 1, 1}, 0, false, mask->AlphaCutoff());
      glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
      glStencilFunc(GL_EQUAL, 1, 0xFF);
      glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    }
    DrawMesh(quad, model, color, texture, {0, 0, 1, 1}, 0, false, 0);
    glDisable(GL_STENCIL_TEST);
  }
}

void WorldRenderer::DrawCanvases(World& world, const Transform& eye) {
  // Farthest first, so nearer panels blend over farther ones; panels write no depth, so the
  // parts of one panel all show over each other in the order they were painted.
  std::vector<std::pair<float, Canvas*>> canvases;
  for (Canvas* c : world.FindObjectsOfType<Canvas>())
    if (c->Enabled() && c->InWorld())
      canvases.emplace_back(glm::dot(c->GetTransform().Position() - eye.Position(), eye.Forward()), c);
  std::stable_sort(canvases.begin(), canvases.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  if (canvases.empty()) return;
  canvas_.Use();
  canvas_.Set("uTexture", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(canvasVao_);
  glBindBuffer(GL_ARRAY_BUFFER, canvasVbo_);  // not kept by the vertex array; the ribbons leave theirs bound
  const glm::mat4 fromList =
      glm::scale(glm::mat4(1), vec3(1 / UiRenderer::kWorldListScale, -1 / UiRenderer::kWorldListScale, 1));
  for (const auto& [depth, canvas] : canvases) {
    const ImDrawList& list = ui_.PaintWorldCanvas(*canvas);
    if (list.VtxBuffer.Size == 0) continue;
    canvas_.Set("uTransform", viewProjection_ * canvas->DrawnPose(&eye) * fromList);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.VtxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
                 list.VtxBuffer.Data, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.IdxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawIdx)),
                 list.IdxBuffer.Data, GL_STREAM_DRAW);
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      if (cmd.UserCallback || cmd.ElemCount == 0) continue;
      glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.GetTexID())));
      glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount),
                               sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                               reinterpret_cast<void*>(cmd.IdxOffset * sizeof(ImDrawIdx)), static_cast<GLint>(cmd.VtxOffset));
    }
  }
}

}  // namespace engine
