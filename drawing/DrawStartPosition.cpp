/*
 * Hands its own object to MouseDraw as the stroke's starting place.
 */
#include "drawing/DrawStartPosition.h"

#include "drawing/MouseDraw.h"
#include "engine/GameObject.h"

void DrawStartPosition::start() {
  if (MouseDraw::singleTon) MouseDraw::singleTon->startObject = &gameObject();
}
