#pragma once

#include "platform/core/math.h"
#include "platform/window/gl.h"

#include <span>

namespace engine {

// One vertex of a shape the window builds anew each frame (a particle quad, a trail ribbon):
// where it is, a coordinate across the shape and its colour.
struct SpriteVertex {
  vec3 position;
  vec2 uv;
  vec4 color;
};

// The vertex array and buffer such shapes stream through, laid out for shaders that read the
// position at location 0, the coordinate at 1 and the colour at 2.
class SpriteVertexStream {
 public:
  SpriteVertexStream();
  ~SpriteVertexStream();
  SpriteVertexStream(const SpriteVertexStream&) = delete;
  SpriteVertexStream& operator=(const SpriteVertexStream&) = delete;

  // Binds the stream for the draws that follow; `Unbind` when they are done.
  void Bind() const;
  static void Unbind();
  // Uploads `vertices` into the bound stream and draws them as triangles.
  static void DrawTriangles(std::span<const SpriteVertex> vertices);

 private:
  GLuint vao_ = 0, vbo_ = 0;
};

}  // namespace engine
