#pragma once
// The rectangle of an on-screen widget, in logical screen pixels (origin bottom-left, y up).
//
// The object's Transform is the widget's placement: its world position is the pivot's screen
// position, its local scale and z rotation scale and turn the widget (and its children). So game
// code may place a widget directly (`transform().setPosition({x, y, 0})`). Anchors place it
// relative to the parent rectangle: the nearest ancestor with a UiRect, or the whole screen
// (Input's screen size) for a widget without one (keep such top objects at the origin, unscaled).
// anchoredPosition is the pivot's offset from the anchor reference point; anchors set apart
// (anchorMin != anchorMax) stretch the size with the parent. Anchored positions are written into
// the transform when set; a later change of the parent's size does not move them.

#include <array>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

/// An axis-aligned rectangle.
struct UiBox {
  Vec2 min{0.f};
  Vec2 max{0.f};
  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class UiRect : public Component {
 public:
  UiRect() = default;
  /// A fixed-size rectangle anchored at one point of its parent.
  UiRect(Vec2 anchor, Vec2 size, Vec2 pivot = Vec2(0.5f)) : anchorMin(anchor), anchorMax(anchor), pivot(pivot), sizeDelta(size) {}

  // Settings.
  Vec2 anchorMin{0.5f};
  Vec2 anchorMax{0.5f};
  /// The point of the rectangle its transform position stands for: (0, 0) bottom-left, (1, 1) top-right.
  Vec2 pivot{0.5f};
  /// The size, plus the stretch between the anchors of the parent's size.
  Vec2 sizeDelta{100.f, 100.f};

  void setAnchor(Vec2 a) { anchorMin = anchorMax = a; }
  /// Fills the parent rectangle (anchors at its corners, no extra size, centred).
  void stretchToParent();

  /// Size in the widget's own units (before scale).
  Vec2 size() const;
  float width() const { return size().x; }
  float height() const { return size().y; }
  /// Sets sizeDelta so that size() is `s`.
  void setSize(Vec2 s);
  /// The rectangle around the pivot in the widget's own units.
  UiBox localRect() const;

  Vec2 anchoredPosition() const;
  void setAnchoredPosition(Vec2 p);

  /// The parent rectangle in the parent's own units, and whether it is the screen.
  UiBox parentRect() const;

  /// Corners on the screen: bottom-left, bottom-right, top-right, top-left (rotation and scale applied).
  std::array<Vec2, 4> screenCorners() const;
  /// Axis-aligned screen bounds.
  UiBox screenRect() const;
  /// A screen point in the widget's own units, relative to its pivot.
  Vec2 screenToLocal(Vec2 screen) const;
  bool containsScreenPoint(Vec2 screen) const { return localRect().contains(screenToLocal(screen)); }

  void awake() override;

 private:
  Vec2 anchorReference() const;  // in the parent's units, relative to the parent's pivot
};

/// A top-level widget tree with a draw order: higher sortOrder draws later (on top).
class Canvas : public Component {
 public:
  int sortOrder = 0;
};

}  // namespace engine
