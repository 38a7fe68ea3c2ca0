#pragma once
// The scene's widget layer: the draw list for the renderer and the routing of presses.
//
// Order: widget trees (the top objects of objects carrying widgets) by their Canvas sortOrder,
// then in the order their first widget was created; inside a tree parents before children,
// children in sibling order, and on one object its widgets in the order they were added. Later
// items draw on top and take pointer hits first.
//
// Presses (afterInput, each frame): a mouse left press or a new touch goes to the topmost widget
// that takes hits under it (an image, a slider, a button, or a text with raycastTarget, in no group
// that lets hits through); from there the nearest button or slider on it or above it handles the
// press, if it is interactable. A button clicks when that pointer is released over the same button.
// Input is never consumed: the game's gesture controllers see every press, on widgets or not.
// Button actions run inside the scene's frame (before starts and physics); an action that
// replaces the whole scene must leave the swap to its caller, after tick() returns.

#include <array>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/SceneSystem.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/Widgets.h"

namespace engine {

class GameObject;
class Component;

/// One widget to draw, in screen pixels with everything (placement, groups, tints) applied.
struct UiDrawItem {
  enum class Kind { Image, Text, Slider };
  Kind kind = Kind::Image;
  const GameObject* object = nullptr;
  /// Bottom-left, bottom-right, top-right, top-left on the screen.
  std::array<Vec2, 4> corners{};
  Vec2 center{0.f};
  /// Width and height on the screen (scale applied).
  Vec2 size{0.f};
  /// Counter-clockwise turn in degrees.
  float rotation = 0.f;
  /// Colour with the groups' alpha (and a button's tint for its image) multiplied in.
  Vec4 color{1.f};

  // Image.
  std::string sprite;
  bool filled = false;
  FillMethod fillMethod = FillMethod::Radial360;
  FillOrigin fillOrigin = FillOrigin::Bottom;
  bool fillClockwise = true;
  float fillAmount = 1.f;
  float fillStartDegrees = 270.f;  // radial fill, in the image's axes
  float fillSweepDegrees = -360.f;

  // Text (the renderer lays it out inside the rectangle).
  std::string text;
  float fontSize = 0.f;  // screen pixels (scale applied)
  TextAlign alignment = TextAlign::MiddleCenter;

  // Slider: `color` is the fill colour.
  float value = 0.f;  // 0..1
  Vec4 backgroundColor{0.f};
  Vec4 handleColor{0.f};
  bool showHandle = false;
};

class UiSystem : public SceneSystem {
 public:
  using SceneSystem::SceneSystem;

  struct Group {
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  /// The combined groups on an object and above it.
  static Group groupOf(const GameObject& obj);

  /// Every visible widget, in draw order (items with no alpha left out).
  std::vector<UiDrawItem> drawList() const;
  /// The topmost object that takes pointer hits at a screen point, or null.
  GameObject* hitTest(Vec2 screen) const;
  bool isPointerOverWidget(Vec2 screen) const { return hitTest(screen) != nullptr; }

  void afterInput() override;

  /// Widgets register their object when created.
  void add(GameObject& obj);

 private:
  static constexpr int kMouse = -100000;
  struct Press {
    int pointer = 0;  // a finger id, or kMouse
    Handle<Component> handler;
  };
  std::vector<GameObject*> roots() const;
  template <class F>
  void walk(F&& visit) const;
  Component* handlerAt(Vec2 screen) const;
  void press(int pointer, Vec2 at);
  void drag(int pointer, Vec2 at);
  void release(int pointer, Vec2 at, bool cancelled);

  std::vector<Handle<GameObject>> objects_;
  std::vector<Press> presses_;
};

}  // namespace engine
