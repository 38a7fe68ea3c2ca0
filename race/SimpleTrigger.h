#pragma once
// A plain finish line: each arrival of its body wins the level through the common win (win screen,
// WinPass, level + 1) with the fireworks cue, then runs the scene actions named in
// `onTriggerEnterActions` (the list the hook's own name cannot hold in C++).
// There is no once-only flag: the same body arriving again wins again.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Rigidbody;
}

class SimpleTrigger : public engine::Component {
 public:
  /// The body that must arrive. Setting.
  engine::Handle<engine::Rigidbody> triggerBody;
  /// Scene actions run on arrival. Setting.
  std::vector<std::string> onTriggerEnterActions;

  void onTriggerEnter(engine::Collider& other) override;
};
