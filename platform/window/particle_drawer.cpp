/*
 * Gathers the particles of all enabled effects into one list, sorts it by distance along the
 * camera's forward axis and streams it as two triangles per particle. Sharing one list lets
 * particles of different effects interleave correctly when blended. Both vectors are cleared, not
 * freed, on each call, and a frame with nothing to show returns before touching any GL state.
 */
#include "platform/window/particle_drawer.h"

#include "platform/core/world.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

#include <algorithm>
#include <iterator>

namespace engine {
namespace {

const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vCorner = aCorner;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Solid in the middle and fading to nothing at the rim, so a particle reads as a soft blob
// rather than a square.
const char* kParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 outColor;
void main() {
  float r = length(vCorner);
  if (r >= 1.0) discard;
  outColor = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(0.4, 1.0, r)));
}
)";

}  // namespace

ParticleDrawer::ParticleDrawer() : program_(kParticleVertex, kParticleFragment) {}

void ParticleDrawer::Draw(World& world, const glm::mat4& viewProjection, vec3 eye, vec3 right, vec3 up, vec3 forward) {
  particles_.clear();
  for (ParticleEffect* e : world.FindObjectsOfType<ParticleEffect>()) {
    if (!e->Enabled()) continue;
    // Marks where this effect's particles begin, so that its material tints only those. This has
    // to happen before the sort, which mixes the effects together.
    const size_t first = particles_.size();
    e->CollectParticles(particles_);
    const Renderer* r = e->GetComponent<Renderer>();
    const Material* m = r ? r->sharedMaterial.Get() : nullptr;
    if (m && m->HasProperty(Material::kColor))
      for (size_t i = first; i < particles_.size(); ++i) particles_[i].color *= m->GetMainColor();
  }
  if (particles_.empty()) return;
  // Depth is the distance along forward, not the straight distance to the eye, which matches
  // sprites that all lie parallel to the view plane.
  std::sort(particles_.begin(), particles_.end(), [&](const Particle& a, const Particle& b) {
    return glm::dot(a.position - eye, forward) > glm::dot(b.position - eye, forward);
  });
  vertices_.clear();
  for (const Particle& p : particles_) {
    if (p.size <= 0 || p.color.w <= 0) continue;
    const vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
    // The second member is the corner the fragment shader measures its radius from: 0 at the
    // centre, 1 at the middle of an edge, about 1.41 at a corner, where the pixel is discarded.
    const SpriteVertex quad[6] = {{p.position - r - u, {-1, -1}, p.color}, {p.position + r - u, {1, -1}, p.color},
                                  {p.position + r + u, {1, 1}, p.color},   {p.position - r - u, {-1, -1}, p.color},
                                  {p.position + r + u, {1, 1}, p.color},   {p.position - r + u, {-1, 1}, p.color}};
    vertices_.insert(vertices_.end(), std::begin(quad), std::end(quad));
  }
  if (vertices_.empty()) return;
  program_.Use();
  program_.Set("uViewProjection", viewProjection);
  stream_.Bind();
  SpriteVertexStream::DrawTriangles(vertices_);
  SpriteVertexStream::Unbind();
}

}  // namespace engine
