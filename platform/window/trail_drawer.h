#pragma once

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/trail_renderer.h"
#include "platform/window/gl_program.h"
#include "platform/window/sprite_vertex_stream.h"
#include "platform/window/texture_cache.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace engine {

class World;

// Part of the world renderer: the trails, as ribbons that face the camera and narrow and fade
// from the head to the tail. The material's main texture runs along the ribbon from the head
// (u = 0) to the tail (u = 1), through its offset and scale, so a scrolled offset streams down
// the trail.
class TrailDrawer {
 public:
  explicit TrailDrawer(TextureCache& textures);

  const std::string& Error() const { return program_.Error(); }
  // Records each trail's head at `time` and draws every enabled trail, with depth test on and
  // depth writes off, as the world renderer's see-through pass has them.
  void Draw(World& world, double time, vec3 eye, const glm::mat4& viewProjection);

 private:
  struct Point {
    vec3 position;
    double time;
  };
  struct Trail {
    Ref<TrailRenderer> renderer;
    std::deque<Point> points;  // oldest first
    bool seen = false;
  };
  // Adds this frame's head to the trail and drops the points older than its time.
  static void Record(Trail& trail, const TrailRenderer& r, double time);
  void DrawRibbon(const Trail& trail, const TrailRenderer& r, double time, vec3 eye);

  TextureCache& textures_;
  GlProgram program_;
  SpriteVertexStream stream_;
  std::map<const TrailRenderer*, Trail> trails_;
  std::vector<SpriteVertex> vertices_;  // reused from ribbon to ribbon
};

}  // namespace engine
