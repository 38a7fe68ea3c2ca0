#pragma once
// Labels in the world: text and flat pictures placed at their object, facing the camera
// (billboards) or lying in the object's x-y plane.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class TextAnchor { Left, Center, Right };

/// Text in the world; `characterSize` is the height of a line in world units.
class TextLabel : public Renderer {
 public:
  TextLabel() = default;
  explicit TextLabel(std::string t, Vec4 colour = Vec4(1.f)) : text(std::move(t)), textColor(colour) {}

  std::string text;
  Vec4 textColor{1.f};
  float characterSize = 0.5f;
  TextAnchor anchor = TextAnchor::Center;
  bool bold = false;
  /// Turned to face the camera; otherwise it reads along the object's +x with +y up.
  bool billboard = true;
  /// Drawn over the scenery (no depth test), after everything else, as name tags are.
  bool drawOnTop = false;
  /// A drop shadow under the text (down and to the right); none while its alpha is 0.
  Vec4 shadowColor{0.f};
};

/// A picture made of coloured horizontal bands (flags, badges), or a plain disc.
struct Sprite {
  enum class Shape { Rectangle, Disc };
  std::string name;
  Shape shape = Shape::Rectangle;
  /// Bands from top to bottom (one band fills the picture).
  std::vector<Vec4> bands{Vec4(1.f)};
};

class SpriteRenderer : public Renderer {
 public:
  std::shared_ptr<const Sprite> sprite;
  /// Multiplies the sprite's colours.
  Vec4 tint{1.f};
  /// World size (width, height).
  Vec2 size{1.f, 1.f};
  bool billboard = true;
  /// Drawn over the scenery (no depth test), after everything else, as name tags are.
  bool drawOnTop = false;

  Bounds bounds() const override {
    return {transform().position(), Vec3(std::max(size.x, size.y) * 0.5f)};
  }
};

/// Geometry a component makes each time the frame is drawn, in its object's local frame.
struct ImmediateBatch {
  struct Vertex {
    Vec3 position;
    Vec4 color;
  };
  std::vector<Vertex> triangles;  // three per triangle
  std::vector<Vertex> lines;      // two per segment
  void triangle(Vec3 a, Vec3 b, Vec3 c, Vec4 colour) {
    triangles.insert(triangles.end(), {{a, colour}, {b, colour}, {c, colour}});
  }
  void line(Vec3 a, Vec3 b, Vec4 colour) { lines.insert(lines.end(), {{a, colour}, {b, colour}}); }
};

/// Base of components that draw immediate geometry (unlit, vertex colours, blended, both sides).
class ImmediateRenderer : public Renderer {
 public:
  /// Called once per drawn frame; adds geometry in the object's local frame.
  virtual void onRenderObject(ImmediateBatch& batch) = 0;
};

}  // namespace engine
