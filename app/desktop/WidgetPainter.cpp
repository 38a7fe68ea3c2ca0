#include "app/desktop/WidgetPainter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Scene.h"
#include "engine/ui/UiSystem.h"

namespace app {

namespace {

using engine::UiDrawItem;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

Vec3 v3(Vec2 p) { return {p.x, p.y, 0.f}; }

/// Sprites named like round things draw as discs; everything else as the plain rectangle.
bool roundSprite(const std::string& name) {
  std::string n = name;
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* word : {"circle", "round", "disc", "dot", "knob", "ball"})
    if (n.find(word) != std::string::npos) return true;
  return false;
}

struct Frame {
  Vec2 origin, right, up;  // bottom-left corner and the unit axes of the widget
  Vec2 size;
  Vec2 at(float x, float y) const { return origin + right * x + up * y; }  // 0..size
};

Frame frameOf(const UiDrawItem& it) {
  Frame f;
  f.origin = it.corners[0];
  Vec2 r = it.corners[1] - it.corners[0], u = it.corners[3] - it.corners[0];
  float rl = glm::length(r), ul = glm::length(u);
  f.right = rl > 0.f ? r / rl : Vec2(1.f, 0.f);
  f.up = ul > 0.f ? u / ul : Vec2(0.f, 1.f);
  f.size = {rl, ul};
  return f;
}

void box(StreamBatch& b, const Frame& f, float x0, float y0, float x1, float y1, Vec4 c, Fill fill) {
  b.quad(v3(f.at(x0, y0)), v3(f.at(x0, y1)), v3(f.at(x1, y1)), v3(f.at(x1, y0)), c, fill);
}

// The point where a ray from the centre at angle `deg` leaves the rectangle.
Vec2 rectEdge(Vec2 half, float deg) {
  float a = glm::radians(deg);
  Vec2 d{std::cos(a), std::sin(a)};
  float tx = std::fabs(d.x) > 1e-6f ? half.x / std::fabs(d.x) : 1e30f;
  float ty = std::fabs(d.y) > 1e-6f ? half.y / std::fabs(d.y) : 1e30f;
  return d * std::min(tx, ty);
}

void image(StreamBatch& b, const UiDrawItem& it) {
  Frame f = frameOf(it);
  bool round = roundSprite(it.sprite);
  if (!it.filled || it.fillAmount >= 1.f) {
    box(b, f, 0.f, 0.f, f.size.x, f.size.y, it.color, round ? Fill::Disc : Fill::Solid);
    return;
  }
  if (it.fillAmount <= 0.f) return;
  switch (it.fillMethod) {
    case engine::FillMethod::Horizontal: {
      float w = f.size.x * it.fillAmount;
      if (it.fillOrigin == engine::FillOrigin::Right)
        box(b, f, f.size.x - w, 0.f, f.size.x, f.size.y, it.color, Fill::Solid);
      else
        box(b, f, 0.f, 0.f, w, f.size.y, it.color, Fill::Solid);
      return;
    }
    case engine::FillMethod::Vertical: {
      float h = f.size.y * it.fillAmount;
      if (it.fillOrigin == engine::FillOrigin::Top)
        box(b, f, 0.f, f.size.y - h, f.size.x, f.size.y, it.color, Fill::Solid);
      else
        box(b, f, 0.f, 0.f, f.size.x, h, it.color, Fill::Solid);
      return;
    }
    case engine::FillMethod::Radial360: {
      // A fan from the centre: to the rectangle's edge, or to the circle for round sprites.
      Vec2 half = f.size * 0.5f;
      int steps = std::max(4, static_cast<int>(std::ceil(std::fabs(it.fillSweepDegrees) / 6.f)));
      auto edge = [&](float deg) {
        Vec2 p = round ? Vec2(std::cos(glm::radians(deg)) * half.x, std::sin(glm::radians(deg)) * half.y)
                       : rectEdge(half, deg);
        return v3(f.at(half.x + p.x, half.y + p.y));
      };
      Vec3 centre = v3(f.at(half.x, half.y));
      for (int i = 0; i < steps; ++i) {
        float a0 = it.fillStartDegrees + it.fillSweepDegrees * static_cast<float>(i) / static_cast<float>(steps);
        float a1 = it.fillStartDegrees + it.fillSweepDegrees * static_cast<float>(i + 1) / static_cast<float>(steps);
        b.triangle(centre, edge(a0), edge(a1), it.color, it.color, it.color);
      }
      return;
    }
  }
}

void text(StreamBatch& b, const Font& font, const UiDrawItem& it) {
  if (it.text.empty() || it.fontSize <= 0.f) return;
  Frame f = frameOf(it);
  int lines = 1 + static_cast<int>(std::count(it.text.begin(), it.text.end(), '\n'));
  float lineH = it.fontSize * 1.15f;
  float block = it.fontSize + lineH * static_cast<float>(lines - 1);
  int a = static_cast<int>(it.alignment);
  int col = a % 3, row = a / 3;  // row 0 upper, 1 middle, 2 lower
  float x = col == 0 ? 0.f : col == 1 ? f.size.x * 0.5f : f.size.x;
  // Baseline of the first line: the cap height sits about 0.72 of the size above it.
  float top = row == 0 ? f.size.y : row == 1 ? (f.size.y + block) * 0.5f : block;
  float baseline = top - it.fontSize * 0.86f;
  TextAlign align = col == 0 ? TextAlign::Left : col == 1 ? TextAlign::Center : TextAlign::Right;
  font.draw(b, it.text, v3(f.at(x, baseline)), v3(f.right), v3(f.up), it.fontSize, it.color, align);
}

void slider(StreamBatch& b, const UiDrawItem& it) {
  Frame f = frameOf(it);
  float v = std::clamp(it.value, 0.f, 1.f);
  box(b, f, 0.f, 0.f, f.size.x, f.size.y, it.backgroundColor, Fill::Solid);
  box(b, f, 0.f, 0.f, f.size.x * v, f.size.y, it.color, Fill::Solid);
  if (it.showHandle) {
    float r = f.size.y * 0.9f;
    float cx = f.size.x * v, cy = f.size.y * 0.5f;
    box(b, f, cx - r, cy - r, cx + r, cy + r, it.handleColor, Fill::Disc);
  }
}

}  // namespace

void paintWidgets(engine::Scene& scene, StreamBatch& batch, const Font& font) {
  auto* ui = scene.findSystem<engine::UiSystem>();
  if (!ui) return;
  for (const UiDrawItem& it : ui->drawList()) {
    switch (it.kind) {
      case UiDrawItem::Kind::Image: image(batch, it); break;
      case UiDrawItem::Kind::Text: text(batch, font, it); break;
      case UiDrawItem::Kind::Slider: slider(batch, it); break;
    }
  }
}

}  // namespace app
