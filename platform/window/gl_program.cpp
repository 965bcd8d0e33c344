/*
 * Builds a GL program from two shader sources and sets its uniforms by name. Build failures do not
 * throw: they collect in the error text, which the owner has to check after construction. The
 * constructor, the setters and the destructor all need the GL context to be current.
 */
#include "platform/window/gl_program.h"

#include <glm/gtc/type_ptr.hpp>

#include <vector>

namespace engine {

GLuint GlProgram::Compile(GLenum stage, const char* source) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    std::vector<char> log(2048);
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    // Appends, so when both stages fail the text holds both messages.
    error_ += std::string(stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
  }
  return shader;
}

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // An attached shader is only marked for deletion; GL frees it once the program is deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  // A stage that failed to compile makes the link fail as well, so the link log is read only when
  // no compile message already explains it.
  if (!ok && error_.empty()) {
    std::vector<char> log(2048);
    glGetProgramInfoLog(id_, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error_ = std::string("link: ") + log.data();
  }
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

// glUniform calls write to the program in use, so Use() must come first. A name the program lacks
// gives location -1, which GL silently ignores. glm stores matrices by column as GL expects, hence
// no transpose.
void GlProgram::Set(const char* name, const glm::mat4& m) const {
  glUniformMatrix4fv(glGetUniformLocation(id_, name), 1, GL_FALSE, glm::value_ptr(m));
}
void GlProgram::Set(const char* name, const glm::mat3& m) const {
  glUniformMatrix3fv(glGetUniformLocation(id_, name), 1, GL_FALSE, glm::value_ptr(m));
}
void GlProgram::Set(const char* name, vec4 v) const { glUniform4f(glGetUniformLocation(id_, name), v.x, v.y, v.z, v.w); }
void GlProgram::Set(const char* name, vec3 v) const { glUniform3f(glGetUniformLocation(id_, name), v.x, v.y, v.z); }
void GlProgram::Set(const char* name, float v) const { glUniform1f(glGetUniformLocation(id_, name), v); }
void GlProgram::Set(const char* name, int v) const { glUniform1i(glGetUniformLocation(id_, name), v); }

}  // namespace engine
