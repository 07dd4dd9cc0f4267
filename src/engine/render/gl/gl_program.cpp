// Shader compilation with readable errors.
#include "engine/render/gl/gl_program.h"

#include <vector>

namespace engine {

namespace {

// Compiles a vertex and a fragment shader, links them into one program and deletes that program
// with its owner. The build stops at the first stage that fails and passes on that stage's log,
// while a failed link gives a fixed message.
GLuint compile(GLenum stage, const char* source, std::string& error) {
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The extra zeroed byte keeps the text terminated even when the reported log length is 0.
  std::vector<char> text(static_cast<std::size_t>(length) + 1);
  glGetShaderInfoLog(shader, length, nullptr, text.data());
  error = text.data();
  glDeleteShader(shader);
  return 0;
}

}  // namespace

bool GlProgram::build(const char* vertexSource, const char* fragmentSource, std::string& error) {
  GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
  if (!vs) return false;
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // Attached shaders are only marked for deletion here; GL frees them together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) error = "shader program does not link";
  return ok != 0;
}

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

}  // namespace engine
