/*
 * Hands blasts and tag changes to the BodySeg2 cached in awake, which stores the tag.
 */
#include "modes/worm/TailSegment.h"

#include "engine/GameObject.h"
#include "modes/worm/BodySeg2.h"

void TailSegment::awake() { bodySeg2 = gameObject().getComponent<BodySeg2>(); }

void TailSegment::Blast() {
  if (BodySeg2* s = bodySeg2.get()) s->Blast();
}

void TailSegment::SetIndexTag(int tag) {
  if (BodySeg2* s = bodySeg2.get()) s->SetIndexTag(tag);
}

