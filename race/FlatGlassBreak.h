#pragma once
// A glass plate across a lane of the worm's track. The first worm segment to enter it breaks its
// glass, once: while the level is played the worm's target length drops by one (never below 0);
// during the win flight the segment itself goes, unless it is the head.

#include "engine/Component.h"

class FlatGlassBreak : public engine::Component {
 public:
  /// The plate has broken.
  bool ifBroken = false;

  void onTriggerEnter(engine::Collider& other) override;
};
