#pragma once
// A pile of bullets lying on the track: the first racer to run through it gets its bullets and the
// pile disappears. The track builder also reads the piles of each piece: the highest one marks where
// the next piece is attached.

#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"

class BagManager;

class BulletPile : public engine::Component {
 public:
  /// Bullets it gives.
  int32_t bulletsNum = 3;
  /// The bag it last filled.
  engine::Handle<BagManager> bagManager;

  /// A racer's body entered the pile: fills its bag (if it has one) and removes the pile.
  /// Bodies that are not racers are ignored.
  void Collect(engine::GameObject& body);

  void onTriggerEnter(engine::Collider& other) override;

 private:
  bool taken_ = false;
};
