#pragma once
// A further marker on a worm segment, with no behaviour of its own. It forwards to the segment's BodySeg2.

#include "engine/Component.h"
#include "engine/Handle.h"

class BodySeg2;

class Bodyseg2True2 : public engine::Component {
 public:
  /// The BodySeg2 on its own object, fetched when created.
  engine::Handle<BodySeg2> bodySeg2;

  void Blast();

  void awake() override;
};
