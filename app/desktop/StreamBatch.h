#pragma once
// Coloured, optionally textured triangles streamed to the GPU each frame: particles, lines,
// trails, labels, widgets. Vertices collect until the blend mode, depth state or projection
// changes, then go out in one draw call.

#include <string>
#include <vector>

#include "app/desktop/Gl.h"
#include "engine/Math.h"
#include "engine/render/Material.h"

namespace app {

/// How a triangle's pixels are filled (uv spans 0..1 over discs).
enum class Fill { Solid = 0, Glyph = 1, SoftDisc = 2, Disc = 3 };

class StreamBatch {
 public:
  struct Vertex {
    engine::Vec3 position;
    engine::Vec2 uv;
    engine::Vec4 color;
    float fill;
  };

  StreamBatch() = default;
  StreamBatch(const StreamBatch&) = delete;
  StreamBatch& operator=(const StreamBatch&) = delete;
  ~StreamBatch();

  bool init(std::string& error);
  /// The atlas sampled by Fill::Glyph (single channel coverage).
  void setGlyphTexture(GLuint texture) { glyphTexture_ = texture; }

  /// Starts drawing with a projection; depth testing as given (no depth writes).
  void begin(const engine::Mat4& viewProjection, bool depthTest);
  void setBlend(engine::BlendMode mode);
  /// Corners in order around the quad; uv (0,0) at `a`, (1,1) at `c`.
  void quad(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 d, engine::Vec4 color, Fill fill,
            engine::Vec2 uv0 = {0.f, 0.f}, engine::Vec2 uv1 = {1.f, 1.f});
  void triangle(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec4 ca, engine::Vec4 cb, engine::Vec4 cc);
  /// A screen-aligned rectangle in the current projection's x-y plane.
  void rect(float x0, float y0, float x1, float y1, engine::Vec4 color, Fill fill = Fill::Solid);
  /// Draws what has been collected.
  void flush();
  void end() { flush(); }

  int drawCalls() const { return drawCalls_; }
  void resetStats() { drawCalls_ = 0; }

 private:
  std::vector<Vertex> vertices_;
  GLuint program_ = 0, vao_ = 0, vbo_ = 0;
  GLint uViewProj_ = -1, uGlyphs_ = -1;
  GLuint glyphTexture_ = 0;
  size_t capacity_ = 0;
  engine::BlendMode blend_ = engine::BlendMode::Alpha;
  int drawCalls_ = 0;
};

}  // namespace app
