#pragma once
// One segment of the worm (the head carries one too). Minimal form: the fields the coins, the bonus
// flats and the win camera read; the worm body work completes it in place.

#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"

class FlatObject;

class BodySeg2 : public engine::Component {
 public:
  /// The bonus flat this segment flies to after a win; none before.
  engine::Handle<FlatObject> targetFlat;
  /// The win flight has started.
  bool ifFlyToFlat = false;
  /// Place in the chain: the head has 1, the tail the highest.
  int32_t indexTag = 1;
};
