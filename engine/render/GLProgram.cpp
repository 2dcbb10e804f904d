/*
 * Compiles two GLSL stages and links them into a program, logging the driver's message on failure.
 * Zero stands for failure throughout, and the caller owns the program it receives. A GL context
 * must be current.
 */
#include "engine/render/GLProgram.h"

#include <array>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

GLuint CompileStage(GLenum stage, const char* source) {
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // A longer message is cut to fit, with its terminating null.
    std::array<char, 2048> log{};
    glGetShaderInfoLog(shader, GLsizei(log.size()), nullptr, log.data());
    Log::Error("GraphicsDevice", std::string("shader does not compile: ") + log.data());
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GLuint LinkGLProgram(const char* vertexSource, const char* fragmentSource) {
  GLuint vs = CompileStage(GL_VERTEX_SHADER, vertexSource);
  GLuint fs = CompileStage(GL_FRAGMENT_SHADER, fragmentSource);
  // Checked only after both stages are compiled, so errors in both are logged at once.
  // glDeleteShader ignores 0.
  if (vs == 0 || fs == 0) {
    glDeleteShader(vs);
    glDeleteShader(fs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // An attached shader is only marked for deletion and goes when the program does, so nothing else
  // has to keep track of it.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    std::array<char, 2048> log{};
    glGetProgramInfoLog(program, GLsizei(log.size()), nullptr, log.data());
    Log::Error("GraphicsDevice", std::string("shader program does not link: ") + log.data());
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

}  // namespace engine
