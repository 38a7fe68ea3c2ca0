#pragma once
// Keeps its object on the screen point of a world node (as the main camera sees it: x, y in pixels,
// z the distance), so the trail renderer it carries traces that node on the screen layer.

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class GameObject;
class TrailRenderer;
}  // namespace engine

class MouseTrailManager : public engine::Component {
 public:
  /// Its trail renderer, taken when the scene starts.
  engine::Handle<engine::TrailRenderer> m_CollectTrail;
  /// The world node followed. Setting.
  engine::Handle<engine::GameObject> drawUiGobj;

  void start() override;
  void update() override;
};
