#pragma once
// Keeps a character's centre of mass at a marker (a runner's low centre keeps it on its feet).

#include "engine/Handle.h"
#include "modes/blockstack/PlayerPub.h"

namespace engine {
class GameObject;
}

class TambloCharacterCenter : public PlayerPub {
 public:
  /// Marker whose local position is the centre of mass. Setting.
  engine::Handle<engine::GameObject> tf;

  void awake() override;
  /// The rigid body's centre of mass := the local position of tf.
  void update() override;
};
