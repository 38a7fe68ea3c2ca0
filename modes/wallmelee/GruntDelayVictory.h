#pragma once
// A monster's idle: when the monster is created its animation plays "Idle".

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Animator;
}

class GruntDelayVictory : public engine::Component {
 public:
  /// The monster's animation controller. Setting; when unset, the one on this object.
  engine::Handle<engine::Animator> animator;

  void awake() override;
};
