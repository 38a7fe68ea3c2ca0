#pragma once
// The trigger volume in front of a gate: when the fighter's body enters it, the gate (`protectWall`)
// opens (is switched off).

#include "engine/Component.h"
#include "engine/Handle.h"

class ProtectieTrigger : public engine::Component {
 public:
  /// The gate. Setting.
  engine::Handle<engine::GameObject> protectWall;

  void onTriggerEnter(engine::Collider& other) override;
};
