/*
 * Streams changing vertices through one vertex array and one buffer. The constructor records the
 * layout once; a caller then binds, draws as often as needed and unbinds. A GL context must be
 * current throughout, destruction included.
 */
#include "platform/window/sprite_vertex_stream.h"

#include <cstddef>

namespace engine {

SpriteVertexStream::SpriteVertexStream() {
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  // Bound before the pointers below, because each glVertexAttribPointer call records the buffer
  // bound at that moment.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = sizeof(SpriteVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
  glBindVertexArray(0);
}

SpriteVertexStream::~SpriteVertexStream() {
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void SpriteVertexStream::Bind() const {
  glBindVertexArray(vao_);
  // The vertex array does not keep this binding, and DrawTriangles uploads into whichever buffer
  // it names.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
}

void SpriteVertexStream::Unbind() { glBindVertexArray(0); }

void SpriteVertexStream::DrawTriangles(std::span<const SpriteVertex> vertices) {
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
}

}  // namespace engine
