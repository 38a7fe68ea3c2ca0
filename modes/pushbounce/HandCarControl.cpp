/*
 * Feeds one Vehicle per physics step; a car set in the scene takes precedence over the one on the
 * same object, and without either the step does nothing.
 */
#include "modes/pushbounce/HandCarControl.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/physics/Vehicle.h"

void HandCarControl::awake() {
  if (!car) car = gameObject().getComponent<engine::Vehicle>();
}

void HandCarControl::fixedUpdate() {
  engine::Vehicle* vehicle = car.get();
  if (!vehicle) return;
  const float h = scene().input().axis("Horizontal");
  vehicle->Move(h, v, v, 0.f);
}
