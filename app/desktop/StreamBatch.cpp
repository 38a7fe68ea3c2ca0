/*
 * Collects coloured triangles on the CPU and sends them to OpenGL in as few draw calls as the
 * state allows. begin() sets the projection and the GL state, the shape methods append vertices,
 * and flush() uploads and draws them. Both begin() and setBlend() flush before they change state,
 * so collected vertices are drawn with the state they were added under. init() must succeed before
 * anything is drawn.
 */
#include "app/desktop/StreamBatch.h"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

namespace app {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {
// The fill kind travels as a float attribute; adding 0.5 before truncating rounds it to the
// nearest integer, so 2.0 gives 2. It is passed on flat because a kind must not be interpolated.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aFill;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
flat out int vFill;
void main() {
  vUv = aUv;
  vColor = aColor;
  vFill = int(aFill + 0.5);
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// The numbers compared with vFill are the values of Fill. For discs r is 0 at the centre and 1 at
// the rim: a hard disc fades over about one pixel, a soft one by the square of the distance to the
// rim. At r = 0.5 that is 0.25 * 1.6 = 0.4; near the centre it passes 1 and is capped by min().
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
flat in int vFill;
uniform sampler2D uGlyphs;
out vec4 frag;
void main() {
  // Every fill worked out and the right one picked, without branches: the software rasteriser
  // runs both sides of a branch anyway, and samples textures far slower inside one.
  float glyph = texture(uGlyphs, vUv).r;
  float r = length(vUv * 2.0 - 1.0);
  float w = fwidth(r);
  float soft = clamp(1.0 - r, 0.0, 1.0);
  float disc = vFill == 2 ? soft * soft * 1.6 : 1.0 - smoothstep(1.0 - w, 1.0, r);
  float a = vFill == 0 ? 1.0 : vFill == 1 ? glyph : disc;
  frag = vec4(vColor.rgb, vColor.a * min(a, 1.0));
  if (frag.a <= 0.002) discard;
}
)";
}  // namespace

// Needs the GL context still current. The glyph texture is not deleted, as it is only borrowed.
StreamBatch::~StreamBatch() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (program_) glDeleteProgram(program_);
}

bool StreamBatch::init(std::string& error) {
  program_ = linkProgram(kVertex, kFragment, error);
  if (!program_) return false;
  uViewProj_ = glGetUniformLocation(program_, "uViewProj");
  uGlyphs_ = glGetUniformLocation(program_, "uGlyphs");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  // The vertex array records the attribute layout along with the buffer bound now, so flush() need
  // not set the pointers again.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, fill)));
  glBindVertexArray(0);
  return true;
}

void StreamBatch::begin(const engine::Mat4& viewProjection, bool depthTest) {
  // Must come before the new projection is uploaded, or the collected vertices would be drawn with
  // it.
  flush();
  glUseProgram(program_);
  glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform1i(uGlyphs_, 0);
  if (depthTest)
    glEnable(GL_DEPTH_TEST);
  else
    glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // setBlend() returns early when the mode is unchanged, and other code may have altered the GL
  // blend function since, so the remembered mode is made to differ.
  blend_ = engine::BlendMode::Additive;  // force the first setBlend to apply
  setBlend(engine::BlendMode::Alpha);
}

void StreamBatch::setBlend(engine::BlendMode mode) {
  if (mode == blend_) return;
  flush();
  blend_ = mode;
  // Additive leaves the target's alpha as it is; Alpha accumulates coverage, so 0.5 drawn over 1
  // stays 0.5 + 1 * 0.5 = 1.
  if (mode == engine::BlendMode::Additive)
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void StreamBatch::quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec4 color, Fill fill, Vec2 uv0, Vec2 uv1) {
  auto f = static_cast<float>(fill);
  Vertex va{a, {uv0.x, uv0.y}, color, f}, vb{b, {uv0.x, uv1.y}, color, f}, vc{c, {uv1.x, uv1.y}, color, f},
      vd{d, {uv1.x, uv0.y}, color, f};
  // Two triangles sharing the diagonal from a to c; without an index buffer those two corners are
  // stored twice.
  vertices_.insert(vertices_.end(), {va, vb, vc, va, vc, vd});
}

void StreamBatch::triangle(Vec3 a, Vec3 b, Vec3 c, Vec4 ca, Vec4 cb, Vec4 cc) {
  vertices_.insert(vertices_.end(), {Vertex{a, {0, 0}, ca, 0.f}, Vertex{b, {0, 0}, cb, 0.f}, Vertex{c, {0, 0}, cc, 0.f}});
}

void StreamBatch::rect(float x0, float y0, float x1, float y1, Vec4 color, Fill fill) {
  // These corners run clockwise when y points up, which is fine because begin() turns face culling
  // off.
  quad({x0, y0, 0.f}, {x0, y1, 0.f}, {x1, y1, 0.f}, {x1, y0, 0.f}, color, fill);
}

void StreamBatch::flush() {
  if (vertices_.empty()) return;
  glUseProgram(program_);
  glBindVertexArray(vao_);
  // The vertex array does not restore the GL_ARRAY_BUFFER binding, which the uploads below need.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  size_t bytes = vertices_.size() * sizeof(Vertex);
  if (bytes > capacity_) {
    // Room for twice the need spares regrowth: 24000 bytes reserve 48000, and later batches up to
    // that size keep the capacity.
    capacity_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  } else {
    // Orphan the old storage so the driver need not wait for the previous draw.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
  // Unit 0 matches the sampler value set in begin().
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, glyphTexture_);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  ++drawCalls_;
  vertices_.clear();
  glBindVertexArray(0);
}

}  // namespace app
