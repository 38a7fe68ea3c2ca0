#pragma once
// Shows and hides a screen element through its group transparency: shown is fully opaque, reacts to
// presses and takes pointer hits; hidden is fully transparent and lets presses through to what lies
// behind. The element stays active either way, so its own per-frame work keeps running.

#include "engine/Component.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

class ShowHideObject : public engine::Component {
 public:
  /// The element's group control; InitInFather takes it from the element or adds one.
  engine::CanvasGroup* canvasGroup = nullptr;

  /// Takes the element's group control, adding one when it has none.
  void InitInFather();
  void Show();
  void Hide();

  /// The group control of `element`, added when it has none.
  static engine::CanvasGroup& GroupOf(engine::GameObject& element);
  /// Shows (opaque, interactive, blocking) or hides (transparent, passing presses through) a group.
  static void SetShown(engine::CanvasGroup& group, bool shown);
};
