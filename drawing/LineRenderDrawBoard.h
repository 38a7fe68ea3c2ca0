#pragma once
// A short yellow-to-red line from its object, 3 units along +x, widening from 5 to 10, made when
// the scene starts.

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class LineRenderer;
}

class LineRenderDrawBoard : public engine::Component {
 public:
  static constexpr float kLength = 3.f;
  static constexpr float kStartWidth = 5.f, kEndWidth = 10.f;

  /// The line, added when the scene starts.
  engine::Handle<engine::LineRenderer> line1;

  void start() override;
};
