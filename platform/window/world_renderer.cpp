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
#include "platform/window/lit_shading.h"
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
constexpr float kMaxShadowRadius = 60;  // world units around the casters in view; beyond, no shadows
constexpr float kShadowReach = 120;     // how far ahead of a camera without fog shadows fall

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
uniform float uShadowNormalOffset;
out vec3 vNormal;
out vec2 vUv;
out vec3 vObject;
out vec4 vShadow;
out vec3 vWorld;
void main() {
  vObject = aPosition;
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  // Looked up a little off the surface, so a lit face never shadows itself (acne).
  vec3 n = length(vNormal) > 0.0 ? normalize(vNormal) : vec3(0.0);
  vShadow = uShadowMatrix * vec4(world.xyz + n * uShadowNormalOffset, 1.0);
  vUv = aUv * uUvOffsetScale.zw + uUvOffsetScale.xy;
  gl_Position = uViewProjection * world;
}
)";

// The dissolve eats the surface where a value noise over the model is below the amount, with a
// glowing rim at the edge, so a dying unit visibly burns away.
const char* kLitFragmentMain = R"(
in vec3 vNormal;
in vec2 vUv;
in vec3 vObject;
in vec4 vShadow;
in vec3 vWorld;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform float uDissolve;
uniform float uAlphaCut;
uniform int uLit;
out vec4 outColor;
void main() {
  vec4 base = uColor * texture(uTexture, vUv);
  if (base.w <= uAlphaCut) discard;
  vec3 rgb = uLit != 0 ? Lit(base.rgb, vNormal, vShadow) : base.rgb;
  outColor = vec4(Fogged(Dissolved(rgb, vObject, uDissolve), vWorld), base.w);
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

// The sky behind everything: one triangle over the screen, each pixel coloured by how far above
// the horizon its view ray points; below it, the land where the ray meets height 0, in its fog.
// The view rays of the corners are spread linearly over the screen, so the pixel's own ray is
// interpolated from them and only normalised per pixel.
const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewRotationProjection;
out vec3 vRay;
void main() {
  vec2 ndc = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vec4 far = uInverseViewRotationProjection * vec4(ndc, 1.0, 1.0);
  vRay = far.xyz / far.w;
  gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(#version 330 core
in vec3 vRay;
uniform vec4 uTop;
uniform vec4 uHorizon;
uniform vec4 uGround;
uniform float uEyeHeight;
uniform vec4 uFogRange;
out vec4 outColor;
void main() {
  vec3 ray = normalize(vRay);
  if (ray.y >= 0.0 || uGround.a <= 0.0 || uEyeHeight <= 0.0) {
    outColor = mix(uHorizon, uTop, sqrt(max(ray.y, 0.0)));
    return;
  }
  float fog = uFogRange.y > uFogRange.x ? clamp((uEyeHeight / -ray.y - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0) : 0.0;
  outColor = vec4(mix(uGround.rgb, uHorizon.rgb, fog), 1.0);
}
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

// Whether a corner of the view rises above the horizon; below it the sky is the clear colour.
bool SeesAboveTheHorizon(const Camera& camera) {
  const Transform& t = camera.GetTransform();
  const float tanHalf = std::tan(glm::radians(std::clamp(camera.fieldOfView, 0.01f, 179.0f)) * 0.5f);
  const vec3 up = t.Up() * tanHalf, right = t.Right() * tanHalf * camera.Aspect();
  return std::abs(up.y) + std::abs(right.y) + t.Forward().y > 0;
}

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
      lit_(kLitVertex, LitFragmentSource(kLitFragmentMain).c_str()),
      depth_(kDepthVertex, kDepthFragment),
      sky_(kSkyVertex, kSkyFragment),
      canvas_(kCanvasVertex, kCanvasFragment),
      trails_(textures) {
  glGenTextures(1, &shadowMap_);
  glBindTexture(GL_TEXTURE_2D, shadowMap_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
               nullptr);
  // Compared in the look-up and blended between texels: every tap is already a soft 2 x 2.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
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
  glGenVertexArrays(1, &skyVao_);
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
  glDeleteVertexArrays(1, &skyVao_);
  glDeleteFramebuffers(1, &shadowFramebuffer_);
  glDeleteTextures(1, &shadowMap_);
}

bool WorldRenderer::DrawShadowMap(World& world, const Camera& camera, double time) {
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
  // Only the casters the camera sees as far as its fog ends take the map's texels, so a long
  // level keeps its near shadows as sharp as a small one's.
  const float reach = std::min(camera.farClipPlane, camera.HasFog() ? camera.fogEnd : kShadowReach);
  const glm::mat4 toView = glm::inverse(
      glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), camera.Aspect(), camera.nearClipPlane,
                            std::max(reach, camera.nearClipPlane + 1)) *
      camera.ViewMatrix());
  vec3 seenLo(1e30f), seenHi(-1e30f);
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec4 p = toView * glm::vec4(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1, 1);
    seenLo = glm::min(seenLo, vec3(p) / p.w);
    seenHi = glm::max(seenHi, vec3(p) / p.w);
  }
  lo = glm::max(lo, seenLo);
  hi = glm::min(hi, seenHi);
  if (glm::any(glm::greaterThan(lo, hi))) return false;
  // An orthographic view along the light around them; its size steps by half units and its
  // centre by whole texels, so the shadows' edges do not crawl as the camera moves.
  const float radius = std::ceil(std::clamp(glm::length(hi - lo) * 0.5f, 0.5f, kMaxShadowRadius) * 2) / 2;
  const float texel = 2 * radius / kShadowMapSize;
  const vec3 direction = glm::normalize(kLightDirection);
  const glm::mat4 view = glm::lookAtLH(vec3(0), direction, vec3(0, 0, 1));
  vec3 centre = vec3(view * glm::vec4((lo + hi) * 0.5f, 1));
  centre.x = std::round(centre.x / texel) * texel;
  centre.y = std::round(centre.y / texel) * texel;
  const glm::mat4 projection = glm::orthoLH_NO(centre.x - radius, centre.x + radius, centre.y - radius,
                                               centre.y + radius, centre.z - radius * 2, centre.z + radius * 2);
  const glm::mat4 lightViewProjection = projection * view;
  shadowNormalOffset_ = texel * 1.5f;
  shadowBias_ = texel / (radius * 4);
  const glm::mat4 toTexture = glm::translate(glm::mat4(1), vec3(0.5f)) * glm::scale(glm::mat4(1), vec3(0.5f));
  shadowMatrix_ = toTexture * lightViewProjection;

  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  glViewport(0, 0, kShadowMapSize, kShadowMapSize);
  glClear(GL_DEPTH_BUFFER_BIT);
  // Depths pushed back by the faces' slope as well, against acne on faces steep to the light.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  depth_.Use();
  depth_.Set("uLightViewProjection", lightViewProjection);
  for (const auto& [r, pose] : casters) {
    depth_.Set("uModel", pose);
    const GpuMesh& mesh = meshes_[MeshIndex(r->mesh)];
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr);
  }
  models_.DrawDepth(lightViewProjection);
  glDisable(GL_POLYGON_OFFSET_FILL);
  return true;
}

void WorldRenderer::Draw(World& world, ivec2 size, double time) {
  GLint target = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  Camera* camera = Camera::Main();
  models_.Gather(world, [time](const SceneObject& o) { return PoseWithMotion(o, time); });
  shadows_ = camera && DrawShadowMap(world, *camera, time);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
  glViewport(0, 0, size.x, size.y);
  const vec4 clear = camera ? camera->skyHorizon : kClearColor;
  glClearColor(clear.x, clear.y, clear.z, clear.w);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  if (!camera) return;
  if (camera->skyGround.w > 0 || (camera->skyTop != camera->skyHorizon && SeesAboveTheHorizon(*camera)))
    DrawSky(*camera);
  DrawView(world, *camera, time);
}

void WorldRenderer::DrawSky(const Camera& camera) {
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  sky_.Use();
  // Directions only: the view without its translation, which would swamp them far off.
  sky_.Set("uInverseViewRotationProjection",
           glm::inverse(camera.ProjectionMatrix() * glm::mat4(glm::mat3(camera.ViewMatrix()))));
  sky_.Set("uTop", camera.skyTop);
  sky_.Set("uHorizon", camera.skyHorizon);
  // Lit as the lit shader lights a level ground, so the two meet without a seam.
  const float sunOnGround = std::max(-glm::normalize(kLightDirection).y, 0.0f);
  sky_.Set("uGround", vec4(vec3(camera.skyGround) * (kAmbient + kLightColor * sunOnGround), camera.skyGround.w));
  sky_.Set("uEyeHeight", camera.GetTransform().Position().y);
  sky_.Set("uFogRange", vec4(camera.fogStart, camera.HasFog() ? camera.fogEnd : camera.fogStart, 0, 0));
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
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
  // The same for every surface the view draws.
  lit_.Use();
  lit_.Set("uEye", eye.Position());
  lit_.Set("uFogColor", vec3(camera.skyHorizon));
  lit_.Set("uShadowNormalOffset", shadowNormalOffset_);
  lit_.Set("uShadowBias", shadowBias_);
  const vec4 fogRange(camera.fogStart, camera.HasFog() ? camera.fogEnd : camera.fogStart, 0, 0);
  lit_.Set("uFogRange", fogRange);
  modelLighting_ = {viewProjection_, kLightDirection,     kLightColor, kAmbient,       shadowMap_,
                    shadowMatrix_,   shadows_,            shadowNormalOffset_, shadowBias_, eye.Position(),
                    vec3(camera.skyHorizon), fogRange};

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
  models_.Draw(modelLighting_, transparent);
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
