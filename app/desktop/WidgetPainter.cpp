#include "app/desktop/WidgetPainter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/RenderWorld.h"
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

/// A rectangle with rounded corners of radius `r`: quarter discs in the corners, strips between.
void roundedBox(StreamBatch& b, const Frame& f, float x0, float y0, float x1, float y1, float r, Vec4 c) {
  r = std::clamp(r, 0.f, 0.5f * std::min(x1 - x0, y1 - y0));
  if (r < 0.5f) {
    box(b, f, x0, y0, x1, y1, c, Fill::Solid);
    return;
  }
  box(b, f, x0 + r, y0, x1 - r, y1, c, Fill::Solid);
  box(b, f, x0, y0 + r, x0 + r, y1 - r, c, Fill::Solid);
  box(b, f, x1 - r, y0 + r, x1, y1 - r, c, Fill::Solid);
  auto corner = [&](float cx, float cy, Vec2 uv0, Vec2 uv1) {
    b.quad(v3(f.at(cx, cy)), v3(f.at(cx, cy + r)), v3(f.at(cx + r, cy + r)), v3(f.at(cx + r, cy)), c, Fill::Disc, uv0,
           uv1);
  };
  corner(x0, y0, {0.f, 0.f}, {0.5f, 0.5f});
  corner(x1 - r, y0, {0.5f, 0.f}, {1.f, 0.5f});
  corner(x1 - r, y1 - r, {0.5f, 0.5f}, {1.f, 1.f});
  corner(x0, y1 - r, {0.f, 0.5f}, {0.5f, 1.f});
}

/// A panel of the full look: a soft shadow below it (a few widening, fading layers), then the
/// rounded panel.
void panel(StreamBatch& b, const Frame& f, float x0, float y0, float x1, float y1, float r, Vec4 c) {
  const float drop = std::clamp(0.08f * std::min(x1 - x0, y1 - y0), 2.f, 10.f);
  for (int i = 3; i >= 1; --i) {
    const float g = drop * 0.6f * static_cast<float>(i);
    roundedBox(b, f, x0 - g, y0 - g - drop, x1 + g, y1 + g - drop, r + g, Vec4(0.f, 0.f, 0.05f, 0.07f * c.w));
  }
  roundedBox(b, f, x0, y0, x1, y1, r, c);
}

/// Panels round their corners (the full look): plain rectangles that do not cover the screen.
bool roundsAsPanel(const UiDrawItem& it, engine::Vec2 canvas) {
  return it.size.x < 0.9f * canvas.x || it.size.y < 0.9f * canvas.y;
}

void image(StreamBatch& b, const UiDrawItem& it, bool rounded) {
  Frame f = frameOf(it);
  bool round = roundSprite(it.sprite);
  if (!it.filled || it.fillAmount >= 1.f) {
    if (rounded && !round)
      panel(b, f, 0.f, 0.f, f.size.x, f.size.y, std::min(0.3f * std::min(f.size.x, f.size.y), 34.f), it.color);
    else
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

void slider(StreamBatch& b, const UiDrawItem& it, bool rounded) {
  Frame f = frameOf(it);
  float v = std::clamp(it.value, 0.f, 1.f);
  if (rounded) {
    // A rounded track with a soft shadow, the fill rounded at both ends.
    const float r = 0.5f * f.size.y;
    panel(b, f, 0.f, 0.f, f.size.x, f.size.y, r, it.backgroundColor);
    if (v > 0.f) roundedBox(b, f, 0.f, 0.f, std::max(f.size.x * v, 2.f * r), f.size.y, r, it.color);
  } else {
    box(b, f, 0.f, 0.f, f.size.x, f.size.y, it.backgroundColor, Fill::Solid);
    box(b, f, 0.f, 0.f, f.size.x * v, f.size.y, it.color, Fill::Solid);
  }
  if (it.showHandle) {
    float r = f.size.y * 0.9f;
    float cx = f.size.x * v, cy = f.size.y * 0.5f;
    box(b, f, cx - r, cy - r, cx + r, cy + r, it.handleColor, Fill::Disc);
  }
}

}  // namespace

namespace {

/// Frames a HUD panel takes to scale in when it appears (the full look).
constexpr float kScaleInFrames = 12.f;

/// The panel an item belongs to: its ancestor just below the canvas root.
const engine::GameObject* panelOf(const engine::GameObject* o) {
  if (!o) return nullptr;
  const engine::Transform* t = &o->transform();
  while (t->parent() && t->parent()->parent()) t = t->parent();
  return &t->gameObject();
}

/// Grows from 0.7 to a little over 1 and settles (ease out with a small overshoot).
float scaleIn(float t) {
  t = std::clamp(t, 0.f, 1.f);
  const float c = 1.70158f, u = t - 1.f;
  return 0.7f + 0.3f * (1.f + (c + 1.f) * u * u * u + c * u * u);
}

UiDrawItem scaled(UiDrawItem it, Vec2 centre, float k) {
  for (Vec2& c : it.corners) c = centre + (c - centre) * k;
  it.center = centre + (it.center - centre) * k;
  it.size *= k;
  it.fontSize *= k;
  return it;
}

}  // namespace

void paintWidgets(engine::Scene& scene, StreamBatch& batch, const Font& font) {
  auto* ui = scene.findSystem<engine::UiSystem>();
  if (!ui) return;
  auto* world = scene.findSystem<engine::RenderWorld>();
  const bool look = world && world->look.enabled;
  const Vec2 canvas = scene.input().screenSize();
  const auto& items = ui->drawList();
  // The full look scales each panel in when it appears: when each was first seen, and its box.
  struct Seen {
    uint64_t since = 0;
    bool now = false;
  };
  static std::unordered_map<const engine::GameObject*, Seen> seen;
  static const engine::Scene* seenScene = nullptr;
  const uint64_t frame = world ? world->framesDrawn : 0;
  std::unordered_map<const engine::GameObject*, std::pair<Vec2, Vec2>> boxes;
  if (look) {
    if (seenScene != &scene) seen.clear();
    seenScene = &scene;
    for (auto& [o, s] : seen) s.now = false;
    for (const UiDrawItem& it : items) {
      const engine::GameObject* p = panelOf(it.object);
      auto [b, fresh] = boxes.try_emplace(p, Vec2(1e9f), Vec2(-1e9f));
      for (Vec2 c : it.corners) {
        b->second.first = glm::min(b->second.first, c);
        b->second.second = glm::max(b->second.second, c);
      }
      auto [s, added] = seen.try_emplace(p, Seen{frame, true});
      s->second.now = true;
    }
    std::erase_if(seen, [](const auto& e) { return !e.second.now; });
  }
  // Pills (a rectangle between two round ends as tall as it, beside it or held by it) keep their
  // own shape.
  struct RoundEnd {
    const engine::Transform* parent;
    float height;
  };
  std::vector<RoundEnd> ends;
  if (look)
    for (const UiDrawItem& it : items)
      if (it.kind == UiDrawItem::Kind::Image && it.object && roundSprite(it.sprite))
        ends.push_back({it.object->transform().parent(), it.size.y});
  auto inPill = [&](const UiDrawItem& it) {
    if (!it.object) return false;
    const engine::Transform* self = &it.object->transform();
    return std::any_of(ends.begin(), ends.end(), [&](const RoundEnd& e) {
      return (e.parent == self || e.parent == self->parent()) && std::fabs(e.height - it.size.y) < 0.1f * it.size.y;
    });
  };
  for (const UiDrawItem& raw : items) {
    UiDrawItem it = raw;
    if (look) {
      const engine::GameObject* p = panelOf(raw.object);
      const float t = static_cast<float>(frame - seen[p].since) / kScaleInFrames;
      if (t < 1.f) {
        const auto& b = boxes[p];
        it = scaled(raw, 0.5f * (b.first + b.second), scaleIn(t));
      }
    }
    const bool rounded = look && it.kind != UiDrawItem::Kind::Text && !inPill(raw) && roundsAsPanel(it, canvas);
    switch (it.kind) {
      case UiDrawItem::Kind::Image: image(batch, it, rounded); break;
      case UiDrawItem::Kind::Text: text(batch, font, it); break;
      case UiDrawItem::Kind::Slider: slider(batch, it, rounded); break;
    }
  }
}

}  // namespace app
