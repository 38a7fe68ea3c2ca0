#pragma once
// Shuttles its moving part `cute` up and down between the part's start height and that + distance,
// in every game state. When the scene starts the component's own object is put at a random height
// in that range, so neighbouring blocks do not move in step.

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class GameObject;
}

class UpAndDown : public engine::Component {
 public:
  engine::Handle<engine::GameObject> cute;
  float distance = 1.f;

  float topPosition = 0.f;
  float lowPosition = 0.f;
  float addNum = 0.f;

  void start() override;
  void update() override;

 protected:
  /// One frame of the shuttle on `cute`'s height.
  void StepCute();
};
