#pragma once
// The HUD counter of the cube runner: every frame it shows the top cube's index + 1 (knocked cubes
// keep counting, since indexes are never renumbered); with no column cube it leaves the text alone.

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class UiText;
}

class CollectNum : public engine::Component {
 public:
  /// The first text widget on its object or its descendants, found at start.
  engine::Handle<engine::UiText> text;

  void start() override;
  void update() override;
};
