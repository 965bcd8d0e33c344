#pragma once

#include "platform/core/math.h"
#include "platform/render/particle_effect.h"
#include "platform/window/gl_program.h"
#include "platform/window/sprite_vertex_stream.h"

#include <string>
#include <vector>

namespace engine {

class World;

// Part of the world renderer: the particles of every playing effect, as soft round sprites that
// face the camera, each at its own size and colour (times the colour of a renderer's material on
// the effect), blended farthest first so nearer ones lie over farther ones.
class ParticleDrawer {
 public:
  ParticleDrawer();

  const std::string& Error() const { return program_.Error(); }
  // Draws with depth test on and depth writes off, as the world renderer's see-through pass has
  // them; `right`, `up` and `forward` are the camera's axes.
  void Draw(World& world, const glm::mat4& viewProjection, vec3 eye, vec3 right, vec3 up, vec3 forward);

 private:
  GlProgram program_;
  SpriteVertexStream stream_;  // uv runs -1 to 1 across each sprite
  std::vector<Particle> particles_;  // reused from frame to frame
  std::vector<SpriteVertex> vertices_;
};

}  // namespace engine
