#pragma once
// A pile of bullets lying on the track: a racer running through it gets its bullets and the pile
// disappears at the end of that frame; every racer that reaches it before then is served too. The track builder also reads the piles of each piece: the highest one marks where
// the next piece is attached.

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

class BagManager;

class BulletPile : public engine::Component {
 public:
  /// Bullets it gives.
  int32_t bulletsNum = 3;
  /// The bag it last filled.
  engine::Handle<BagManager> bagManager;

  /// A racer's body entered the pile: fills its bag (if it has one and was not filled here
  /// already) and removes the pile at the end of the frame. Bodies that are not racers are ignored.
  void Collect(engine::GameObject& body);

  void onTriggerEnter(engine::Collider& other) override;

 private:
  std::vector<engine::Handle<BagManager>> served_;  // bags filled here, each once
};
