/*
 * Hands a blast to the BodySeg2 cached in awake, when there is one.
 */
#include "modes/worm/Bodyseg2True2.h"

#include "engine/GameObject.h"
#include "modes/worm/BodySeg2.h"

void Bodyseg2True2::awake() { bodySeg2 = gameObject().getComponent<BodySeg2>(); }

void Bodyseg2True2::Blast() {
  if (BodySeg2* s = bodySeg2.get()) s->Blast();
}

