#pragma once

#include <epoxy/gl.h>

namespace engine {

// One GLSL program from its vertex and fragment sources, for the GL device's own files: 0, with the
// compiler's or linker's complaint logged, when a stage does not compile or the program does not link.
GLuint LinkGLProgram(const char* vertexSource, const char* fragmentSource);

}  // namespace engine
