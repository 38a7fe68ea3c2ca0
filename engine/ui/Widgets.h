#pragma once
// On-screen widgets. Each sits on an object with a UiRect (a widget without one is drawn as a
// 100 x 100 box centred on its transform) and is shown while it is enabled on an active object.
// Colours are RGBA in 0..1. The UiSystem draws them in tree order and routes presses to them.

#include <functional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class UiText : public Component {
 public:
  UiText() = default;
  explicit UiText(std::string t, float size = 36.f) : text(std::move(t)), fontSize(size) {}

  std::string text;
  /// Pixels (before the widget's scale).
  float fontSize = 36.f;
  Vec4 color{1.f};
  TextAlign alignment = TextAlign::MiddleCenter;
  /// Whether the text takes pointer hits (labels usually let them through to what is behind).
  bool raycastTarget = false;

  /// Width of the text at its font size: the renderer's measure when it installed one,
  /// otherwise an estimate (0.55 x font size per character).
  float preferredWidth() const;
  /// Installed by the renderer that owns the fonts (from the game thread, before scenes run).
  static void setMeasurer(std::function<float(std::string_view text, float fontSize)> measure);

  void awake() override;
};

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
/// Where a fill starts. Radial: the edge the sweep starts from. Horizontal uses Left / Right,
/// vertical Bottom / Top.
enum class FillOrigin { Bottom, Right, Top, Left };

class UiImage : public Component {
 public:
  UiImage() = default;
  explicit UiImage(Vec4 c) : color(c) {}

  Vec4 color{1.f};
  /// Optional picture name the renderer knows; empty draws a plain (rounded if it likes) box.
  std::string sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  FillOrigin fillOrigin = FillOrigin::Bottom;
  bool fillClockwise = true;
  bool raycastTarget = true;

  /// 0..1, the share of the image shown when filled (clamped on write; non-numbers read as 0).
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float v);
  bool filled() const { return type == ImageType::Filled; }

  /// Radial fill: the start direction in degrees counter-clockwise from screen right, and the
  /// signed sweep (negative = clockwise), in the image's own axes.
  float fillStartDegrees() const;
  float fillSweepDegrees() const;
  /// Whether a point of the image (own units, relative to the rectangle's centre) is shown.
  bool fillCovers(Vec2 fromCenter, Vec2 size) const;

  void awake() override;

 private:
  float fillAmount_ = 1.f;
};

/// A bar showing a value between minValue and maxValue, filled from the left. Display-only unless
/// `interactable`: then a press on it and a drag set the value (a progress bar must not be draggable).
class UiSlider : public Component {
 public:
  float minValue = 0.f;
  float maxValue = 1.f;
  bool wholeNumbers = false;
  bool interactable = false;
  Vec4 backgroundColor{0.25f, 0.25f, 0.25f, 1.f};
  Vec4 fillColor{0.3f, 0.8f, 0.35f, 1.f};
  Vec4 handleColor{1.f};
  bool showHandle = false;

  float value() const { return value_; }
  /// Clamped to [minValue, maxValue] (rounded when wholeNumbers); non-numbers are ignored.
  void setValue(float v);
  /// 0..1 along the bar.
  float normalizedValue() const;
  void setNormalizedValue(float t);
  std::function<void(float)> onValueChanged;

  void awake() override;

 private:
  float value_ = 0.f;
};

/// Transparency and input for a widget and everything below it. Groups multiply down the tree
/// (unless one ignores its parents): alpha multiplies, interactable and blocksRaycasts both AND.
class CanvasGroup : public Component {
 public:
  float alpha = 1.f;
  /// Buttons and sliders below react to presses.
  bool interactable = true;
  /// Widgets below take pointer hits; when off, presses pass through them to what lies behind.
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

/// Calls a scene action by name (Scene::setAction) and/or a function when a press that began on
/// it is released over it, while it is interactable. It tints an image on its own object.
class UiButton : public Component {
 public:
  UiButton() = default;
  explicit UiButton(std::string actionName) : action(std::move(actionName)) {}

  std::string action;
  std::function<void()> onClick;
  bool interactable = true;
  Vec4 normalColor{1.f};
  Vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.f};
  Vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  /// A pointer that went down on the button is still held.
  bool pressed() const { return pressed_; }
  /// Interactable here and in every group above.
  bool reacts() const;
  /// The colour multiplied into the button's own image.
  Vec4 tint() const;
  /// Runs the click now (the scene action, then onClick). Unknown actions go to the error log.
  void click();
  int clickCount() const { return clicks_; }

  void awake() override;
  void onDisable() override { pressed_ = false; }

 private:
  friend class UiSystem;
  bool pressed_ = false;
  int clicks_ = 0;
};

}  // namespace engine
