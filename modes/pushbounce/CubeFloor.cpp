/*
 * Looks the stroke capture up afresh on every call, from the floor's parent downwards, so the
 * branches beside this floor are searched too.
 */
#include "modes/pushbounce/CubeFloor.h"

#include "drawing/MouseDraw.h"
#include "engine/GameObject.h"

void CubeFloor::SetStartPosition() {
  engine::Transform* parent = transform().parent();
  if (!parent) return;
  if (MouseDraw* draw = parent->gameObject().getComponentInChildren<MouseDraw>()) draw->startObject = startObject;
}
