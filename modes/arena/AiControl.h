#pragma once
// Walks the arena hero where the movement stick points: every physics step it turns the hero a share
// of the way toward the stick's direction (screen right is world +x, screen up world +z; the camera
// plays no part) and moves it forward at a fixed speed. A stick reversal therefore walks an arc. The
// hero walks only while the level is played.

#include "engine/Component.h"
#include "engine/Handle.h"

namespace PelunControl {

class RockerContralPlayer;

class AiControl : public engine::Component {
 public:
  /// The stick to follow. Setting.
  engine::Handle<RockerContralPlayer> rockerContralPlayer;
  /// Walking speed, units per second.
  float moveSpeed = 2.5f;
  /// Turning rate factor: each step turns step time x 0.6 x rotateSpeed of the way.
  float rotateSpeed = 5.f;

  void MoveToCrystle();

  void fixedUpdate() override { MoveToCrystle(); }
};

}  // namespace PelunControl
