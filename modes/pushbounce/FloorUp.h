#pragma once
// The walkable top of a push floor: a racer standing on it moves the drawing start to that floor,
// every physics step the contact lasts.

#include "engine/Component.h"

class FloorUp : public engine::Component {
 public:
  void onCollisionStay(const engine::Collision& c) override;
};
