/*
 * Turns a pair of shader sources into a linked GL program, adapting each source to the running GL
 * first. Failure at any stage releases the GL objects made so far, puts the driver's log in the
 * error text and returns 0.
 */
#include "app/desktop/Gl.h"

#include <vector>

namespace app {

namespace {

/// The source with the header of this GL in place of its `#version` line.
std::string forThisGl(const char* source) {
  std::string s = source;
  // Only a directive at the very first character counts; after a leading blank line or comment the
  // source passes through unchanged.
  if (s.rfind("#version", 0) != 0) return s;
  const size_t eol = s.find('\n');
#ifdef __EMSCRIPTEN__
  const char* header = "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
#else
  const char* header = "#version 330 core\n";
#endif
  return header + (eol == std::string::npos ? std::string() : s.substr(eol + 1));
}

GLuint compile(GLenum kind, const char* source, std::string& error) {
  GLuint s = glCreateShader(kind);
  const std::string text = forThisGl(source);
  const char* src = text.c_str();
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // At least one zeroed byte keeps log.data() a valid empty string when the driver has no log.
    std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
    glGetShaderInfoLog(s, len, nullptr, log.data());
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

GLuint linkProgram(const char* vertexSource, const char* fragmentSource, std::string& error) {
  GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
  if (!vs) return 0;
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // A shader still attached is only marked for deletion here and is freed along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
    glGetProgramInfoLog(p, len, nullptr, log.data());
    error = std::string("link: ") + log.data();
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

}  // namespace app
