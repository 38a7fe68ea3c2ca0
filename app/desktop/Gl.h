#pragma once
// OpenGL for the renderer: 3.3 core through libepoxy on the desktop, WebGL2 (OpenGL ES 3.0) in the
// browser. Shaders are written once, for 3.3 core; linkProgram gives them the header of the GL at hand.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
// ES has only the plural form.
inline void glDrawBuffer(GLenum buffer) { glDrawBuffers(1, &buffer); }
#else
#include <epoxy/gl.h>
#endif

#include <string>

namespace app {

/// Compiles and links a program; 0 with `error` set on failure. A source's first line, if it is a
/// `#version` line, is replaced by the header of the GL the game runs on.
GLuint linkProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

}  // namespace app
