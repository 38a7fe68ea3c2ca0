#pragma once
// The logical canvas (1080 x 1920 by default) fitted into the window: scaled to fit, centred, the
// rest left as bars. Used twice: in window points for the pointer, in drawable pixels for GL.

#include <algorithm>

#include "engine/Math.h"

namespace app {

struct Letterbox {
  float scale = 1.f;
  float x = 0.f, y = 0.f;  // canvas origin inside the window, from the top-left (points or pixels)
  float w = 1.f, h = 1.f;  // canvas size inside the window
  engine::Vec2 canvas{1080.f, 1920.f};

  static Letterbox fit(engine::Vec2 window, engine::Vec2 canvas) {
    Letterbox b;
    b.canvas = {std::max(canvas.x, 1.f), std::max(canvas.y, 1.f)};
    float ww = std::max(window.x, 1.f), wh = std::max(window.y, 1.f);
    b.scale = std::min(ww / b.canvas.x, wh / b.canvas.y);
    b.w = b.canvas.x * b.scale;
    b.h = b.canvas.y * b.scale;
    b.x = (ww - b.w) * 0.5f;
    b.y = (wh - b.h) * 0.5f;
    return b;
  }
  /// A window point (origin top-left, y down) -> canvas pixels (origin bottom-left, y up).
  engine::Vec2 toCanvas(engine::Vec2 p) const { return {(p.x - x) / scale, canvas.y - (p.y - y) / scale}; }
  bool inside(engine::Vec2 c) const { return c.x >= 0.f && c.y >= 0.f && c.x <= canvas.x && c.y <= canvas.y; }
  engine::Vec2 clamp(engine::Vec2 c) const { return glm::clamp(c, engine::Vec2(0.f), canvas); }
};

}  // namespace app
