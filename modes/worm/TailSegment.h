#pragma once
// Marks the worm's tail: the one segment that always hangs last and holds the highest tag. It forwards to the segment's BodySeg2.

#include "engine/Component.h"
#include "engine/Handle.h"

class BodySeg2;

class TailSegment : public engine::Component {
 public:
  /// The BodySeg2 on its own object, fetched when created.
  engine::Handle<BodySeg2> bodySeg2;

  void Blast();
  void SetIndexTag(int tag);

  void awake() override;
};
