#pragma once
// A small hand rig: open and close. Closing curls the fingers (its children) in toward the palm,
// opening straightens them; `closed` tells which was asked last.

#include "engine/Component.h"

class HandRig : public engine::Component {
 public:
  bool closed = false;
  /// Degrees the fingers turn about their own X axis when the hand closes.
  float curlDegrees = 70.f;

  void OpenHand();
  void CloseHand();

 private:
  void pose(float degrees);
};
