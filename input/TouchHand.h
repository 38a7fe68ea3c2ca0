#pragma once
// A controller that drives a hand rig: the starting tap both starts the game and begins a gesture
// (ifTapGame false); after each frame the hand closes when a touch began and opens when nothing is held.

#include "engine/Handle.h"
#include "input/HandRig.h"
#include "input/InputPub.h"

class TouchHand : public InputPub {
 public:
  static TouchHand* singleton;

  /// The hand rig. Setting.
  engine::Handle<HandRig> hand;

  void awake() override;
  void update() override;
  void lateUpdate() override;
  void onDestroy() override;
};
