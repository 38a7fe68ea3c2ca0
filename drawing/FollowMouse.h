#pragma once
// Keeps its object on the pointer, 70 pixels below it (screen pixels, origin bottom-left).

#include "engine/Component.h"

class FollowMouse : public engine::Component {
 public:
  /// How far below the pointer the object stands, pixels.
  static constexpr float kBelowPointer = 70.f;

  void update() override;
};
