/*
 * Both calls record the request, then set an absolute angle on each child, so repeating one does
 * not add up.
 */
#include "input/HandRig.h"

#include "engine/GameObject.h"

void HandRig::OpenHand() {
  closed = false;
  pose(0.f);
}

void HandRig::CloseHand() {
  closed = true;
  pose(curlDegrees);
}

void HandRig::pose(float degrees) {
  for (engine::Transform* finger : transform().children()) finger->setLocalEulerAngles({degrees, 0.f, 0.f});
}
