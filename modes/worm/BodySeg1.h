#pragma once
// Marks the first body segment behind the worm's head. It forwards to the segment's BodySeg2.

#include "engine/Component.h"
#include "engine/Handle.h"

class BodySeg2;

class BodySeg1 : public engine::Component {
 public:
  /// The BodySeg2 on its own object, fetched when created.
  engine::Handle<BodySeg2> bodySeg2;

  void Blast();

  void awake() override;
};
