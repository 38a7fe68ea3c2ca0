#pragma once
// The trigger volume in front of a fruit wall: the sword runner entering it throws its swords at the
// wall's fruits, once; then the trigger goes. Anything else on the "Player" layer leaves it as it is.

#include "engine/Component.h"
#include "engine/Handle.h"

class FruitsWall;

class SwordsFruitsWallTrigger : public engine::Component {
 public:
  /// The FruitsWall on this object or its ancestors, looked up when the object is created.
  engine::Handle<FruitsWall> fruitsWall;

  void awake() override;
  void onTriggerEnter(engine::Collider& other) override;
};
