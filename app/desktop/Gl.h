#pragma once
// OpenGL 3.3 core through libepoxy, and small helpers for shaders and buffers.

#include <epoxy/gl.h>

#include <string>

namespace app {

/// Compiles and links a program; 0 with `error` set on failure.
GLuint linkProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

}  // namespace app
