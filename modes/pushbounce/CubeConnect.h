#pragma once
// Keeps a column cube under the thing above it, every frame: the top cube hangs half its own height
// under the character, every other cube one cube step (1.6) under the cube above, all unrotated.
// A loose cube, a knocked cube or a cube that lost its BaseCube is not moved.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}

class CubeConnect : public engine::Component {
 public:
  /// What this cube hangs under: the character for the top cube, else the cube directly above;
  /// none for a loose or knocked cube.
  engine::Handle<engine::GameObject> ConnectTransform;
  /// The cube's drawn size (its renderers' world bounds), measured at start.
  engine::Vec3 mysize{0.f};

  /// Measures `mysize`.
  void MeasureSize();

  void start() override;
  void update() override;
};
