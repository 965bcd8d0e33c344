#pragma once

#include "platform/core/math.h"
#include "platform/window/gl.h"

#include <string>

namespace engine {

// A linked vertex + fragment shader; uniforms are set by name on the bound program.
class GlProgram {
 public:
  GlProgram(const char* vertexSource, const char* fragmentSource);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Empty when it compiled and linked; else the driver's message.
  const std::string& Error() const { return error_; }
  void Use() const { glUseProgram(id_); }

  void Set(const char* name, const glm::mat4& m) const;
  void Set(const char* name, const glm::mat3& m) const;
  void Set(const char* name, vec4 v) const;
  void Set(const char* name, vec3 v) const;
  void Set(const char* name, float v) const;
  void Set(const char* name, int v) const;

 private:
  GLuint Compile(GLenum stage, const char* source);

  GLuint id_ = 0;
  std::string error_;
};

}  // namespace engine
