/*
 * Hands a blast to the BodySeg2 cached in awake, if any.
 */
#include "modes/worm/BodySeg1.h"

#include "engine/GameObject.h"
#include "modes/worm/BodySeg2.h"

void BodySeg1::awake() { bodySeg2 = gameObject().getComponent<BodySeg2>(); }

void BodySeg1::Blast() {
  if (BodySeg2* s = bodySeg2.get()) s->Blast();
}

