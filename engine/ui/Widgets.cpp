/*
 * Holds the state and arithmetic of text, images, sliders and buttons; drawing and pointer
 * tracking happen elsewhere. Each widget registers its object with the scene's UiSystem in awake,
 * and that system then reads its colours, fill and value for the draw list and calls the slider
 * setters and button clicks.
 */
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
// A function-local static is built on first use, so the measurer can be installed at any point of
// start-up. All texts share it.
std::function<float(std::string_view, float)>& measurer() {
  static std::function<float(std::string_view, float)> m;
  return m;
}
}  // namespace

// --- Text ---

void UiText::setMeasurer(std::function<float(std::string_view, float)> measure) { measurer() = std::move(measure); }

float UiText::preferredWidth() const {
  if (measurer()) return measurer()(text, fontSize);
  size_t chars = 0;  // count code points, not bytes
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter counts
  // once. Three characters at size 36 estimate to 59.4.
  for (unsigned char c : text) chars += (c & 0xC0) != 0x80;
  return 0.55f * fontSize * static_cast<float>(chars);
}

void UiText::awake() { scene().system<UiSystem>().add(gameObject()); }

// --- Image ---

void UiImage::awake() { scene().system<UiSystem>().add(gameObject()); }

void UiImage::setFillAmount(float v) { fillAmount_ = std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f; }

float UiImage::fillStartDegrees() const {
  switch (fillOrigin) {
    case FillOrigin::Bottom: return 270.f;
    case FillOrigin::Right: return 0.f;
    case FillOrigin::Top: return 90.f;
    case FillOrigin::Left: return 180.f;
  }
  return 270.f;
}

float UiImage::fillSweepDegrees() const { return fillAmount_ * 360.f * (fillClockwise ? -1.f : 1.f); }

bool UiImage::fillCovers(Vec2 p, Vec2 size) const {
  if (type != ImageType::Filled) return true;
  if (fillAmount_ >= 1.f) return true;
  if (fillAmount_ <= 0.f) return false;
  switch (fillMethod) {
    case FillMethod::Horizontal: {
      // The point is relative to the centre, so 0.5 shifts it to 0..1 from the left: x = -25 in a
      // width of 100 gives 0.25.
      const float t = size.x > 0.f ? p.x / size.x + 0.5f : 0.f;
      return fillOrigin == FillOrigin::Right ? t >= 1.f - fillAmount_ : t <= fillAmount_;
    }
    case FillMethod::Vertical: {
      const float t = size.y > 0.f ? p.y / size.y + 0.5f : 0.f;
      return fillOrigin == FillOrigin::Top ? t >= 1.f - fillAmount_ : t <= fillAmount_;
    }
    case FillMethod::Radial360: {
      // The centre has no direction, so it counts as shown for any amount above zero.
      if (p == Vec2(0.f)) return true;
      const float a = std::atan2(p.y, p.x) * 57.2957795f;
      // Angle travelled from the start in the fill's direction, in [0, 360).
      float d = fillClockwise ? fillStartDegrees() - a : a - fillStartDegrees();
      // fmod keeps the sign, hence the lift below. Clockwise from Bottom, a point straight left is
      // 270 - 180 = 90 degrees along, shown from amount 0.25.
      d = std::fmod(d, 360.f);
      if (d < 0.f) d += 360.f;
      return d <= fillAmount_ * 360.f;
    }
  }
  return true;
}

// --- Slider ---

void UiSlider::awake() { scene().system<UiSystem>().add(gameObject()); }

void UiSlider::setValue(float v) {
  if (!std::isfinite(v)) return;
  // Sorted because std::clamp needs ordered bounds and a slider may run backwards, with minValue
  // above maxValue.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  // An unchanged value does not notify. Otherwise the value is stored before the callback, which
  // can therefore read it back.
  if (v == value_) return;
  value_ = v;
  if (onValueChanged) onValueChanged(v);
}

float UiSlider::normalizedValue() const {
  // The signed span makes reversed ranges work: from 10 to 0, value 7.5 gives -2.5 / -10 = 0.25.
  const float span = maxValue - minValue;
  return span != 0.f ? std::clamp((value_ - minValue) / span, 0.f, 1.f) : 0.f;
}

void UiSlider::setNormalizedValue(float t) {
  if (!std::isfinite(t)) return;
  setValue(minValue + (maxValue - minValue) * std::clamp(t, 0.f, 1.f));
}

// --- Button ---

void UiButton::awake() { scene().system<UiSystem>().add(gameObject()); }

bool UiButton::reacts() const { return interactable && UiSystem::groupOf(gameObject()).interactable; }

Vec4 UiButton::tint() const {
  if (!reacts()) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

void UiButton::click() {
  // Counted before the action runs, and even if the scene does not know the action.
  ++clicks_;
  if (!action.empty() && !scene().runAction(action))
    log::error("Button '" + gameObject().name() + "': the scene has no action '" + action + "'");
  if (onClick) onClick();
}

}  // namespace engine
