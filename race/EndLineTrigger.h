#pragma once
// The finish line of the cube runner: the first arrival of its body wins once, with the fireworks
// cue and the runner's own win (CubePlayerAcard::WinDeal), then runs the scene actions named in
// `onTriggerEnterActions` (the list the hook's own name cannot hold in C++).

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Rigidbody;
}
class CubePlayerAcard;
class PlayerParent;

class EndLineTrigger : public engine::Component {
 public:
  /// The body that must arrive. Setting.
  engine::Handle<engine::Rigidbody> triggerBody;
  /// Scene actions run on arrival. Setting.
  std::vector<std::string> onTriggerEnterActions;
  /// The PlayerParent among the descendants of the trigger's parent, found when it starts.
  engine::Handle<PlayerParent> playerParent;
  /// The runner's character below it, found when it starts.
  engine::Handle<CubePlayerAcard> cubePlayerAcard;
  bool ifWin = false;

  void start() override;
  void onTriggerEnter(engine::Collider& other) override;
};
