/*
 * Keeps a history of head positions for each trail renderer and rebuilds it as textured quads at
 * every draw. Draw walks the world's renderers, records each enabled one's head, then uploads one
 * ribbon at a time through the shared stream. Histories outlive the call, but a renderer missing
 * from one walk loses its own.
 */
#include "platform/window/trail_drawer.h"

#include "platform/core/world.h"
#include "platform/render/material.h"

#include <algorithm>
#include <iterator>

namespace engine {
namespace {

// Scale applies before offset: u 0.5 with scale 2 and offset 0.25 gives 1.25, which the repeating
// texture wraps to 0.25.
const char* kTrailVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec4 uUvOffsetScale;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv * uUvOffsetScale.zw + uUvOffsetScale.xy;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* kTrailFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() { outColor = vColor * texture(uTexture, vUv); }
)";

}  // namespace

TrailDrawer::TrailDrawer(TextureCache& textures) : textures_(textures), program_(kTrailVertex, kTrailFragment) {}

void TrailDrawer::Draw(World& world, double time, vec3 eye, const glm::mat4& viewProjection) {
  for (auto& [key, trail] : trails_) trail.seen = false;
  program_.Use();
  program_.Set("uViewProjection", viewProjection);
  program_.Set("uTexture", 0);
  // Selected before any ribbon, because the texture lookups and binds in DrawRibbon act on the
  // active unit.
  glActiveTexture(GL_TEXTURE0);
  stream_.Bind();
  for (TrailRenderer* r : world.FindObjectsOfType<TrailRenderer>()) {
    Trail& trail = trails_[r];
    if (trail.renderer.Get() != r) trail = Trail{Ref<TrailRenderer>(r), {}, false};  // a new trail at a reused address
    trail.seen = true;
    if (!r->Enabled()) {
      // Forgotten while disabled, so enabling it elsewhere does not stretch a ribbon from the old
      // place.
      trail.points.clear();
      continue;
    }
    Record(trail, *r, time);
    DrawRibbon(trail, *r, time, eye);
  }
  std::erase_if(trails_, [](const auto& entry) { return !entry.second.seen; });
  SpriteVertexStream::Unbind();
}

// The newest point takes the current time whether or not the head moved, so it is never dropped.
// With a life of 2 at time 10, a point from 7.5 goes and one from 8.5 stays. Drawing a second view
// at the same time adds no point for an unmoved head.
void TrailDrawer::Record(Trail& trail, const TrailRenderer& r, double time) {
  const float life = r.time > 0 ? r.time : 0.01f;
  const vec3 head = r.GetTransform().Position();
  if (trail.points.empty() || glm::distance(trail.points.back().position, head) > 1e-3f)
    trail.points.push_back({head, time});
  else
    trail.points.back().time = time;
  while (!trail.points.empty() && time - trail.points.front().time > life) trail.points.pop_front();
}

void TrailDrawer::DrawRibbon(const Trail& trail, const TrailRenderer& r, double time, vec3 eye) {
  if (trail.points.size() < 2) return;
  const float life = r.time > 0 ? r.time : 0.01f;
  const Material* m = r.sharedMaterial.Get();
  const vec4 color = !m ? vec4(1) : m->HasProperty(Material::kColor) ? m->GetMainColor() : vec4(1);
  vec4 uv{0, 0, 1, 1};
  GLuint texture = textures_.White();
  if (m) {
    texture = textures_.Get(m->MainTexture());
    uv = vec4(m->MainTextureOffset(), m->MainTextureScale());
  }
  // u by length from the head, so the texture spreads evenly over segments of any length.
  std::vector<float> fromHead(trail.points.size(), 0);
  // Sums backwards from the newest point. Points at 0, 3 and 4 along a line give 4, 1 and 0, so u
  // becomes 1, 0.25 and 0.
  for (size_t i = trail.points.size() - 1; i-- > 0;)
    fromHead[i] = fromHead[i + 1] + glm::distance(trail.points[i].position, trail.points[i + 1].position);
  const float length = std::max(fromHead.front(), 1e-6f);

  vertices_.clear();
  for (size_t i = 0; i + 1 < trail.points.size(); ++i) {
    const Point& a = trail.points[i];
    const Point& b = trail.points[i + 1];
    const vec3 along = b.position - a.position;
    if (glm::length(along) < 1e-6f) continue;
    // The cross product is square to both the segment and the direction to the eye, which turns
    // the ribbon to the camera. It vanishes when the segment points at the eye, and the edge then
    // falls on the centre line. At half life, widths 1 to 0 give 0.5: each edge sits 0.25 out, at
    // half the alpha.
    auto edge = [&](size_t index, float sign) {
      const Point& p = trail.points[index];
      const float age = std::clamp(static_cast<float>(time - p.time) / life, 0.0f, 1.0f);
      const float width = r.startWidth + (r.endWidth - r.startWidth) * age;
      const vec3 across = glm::cross(along, eye - p.position);
      const float len = glm::length(across);
      const vec3 side = len > 1e-6f ? across / len * (width * 0.5f) : vec3(0);
      return SpriteVertex{p.position + sign * side, {fromHead[index] / length, sign > 0 ? 1.0f : 0.0f},
                          vec4(vec3(color), color.w * (1 - age))};
    };
    const SpriteVertex quad[6] = {edge(i, -1), edge(i, 1),     edge(i + 1, 1),
                                  edge(i, -1), edge(i + 1, 1), edge(i + 1, -1)};
    vertices_.insert(vertices_.end(), std::begin(quad), std::end(quad));
  }
  if (vertices_.empty()) return;
  program_.Set("uUvOffsetScale", uv);
  // Bound only now, since the lookup above may have made a texture and left that one bound.
  glBindTexture(GL_TEXTURE_2D, texture);
  SpriteVertexStream::DrawTriangles(vertices_);
}

}  // namespace engine
