/*
 * Turns its object by rate times frame duration: at 30 degrees per second, a 0.5 s frame turns it
 * 15 degrees.
 */
#include "common/RotateObject.h"

#include "engine/Scene.h"

void RotateObject::update() {
  const float angle = scene().clock().deltaTime() * rotateSpeed;
  switch (rotationAxis) {
    case RotationAxis::X: transform().rotate({-angle, 0.f, 0.f}, true); break;
    case RotationAxis::Y: transform().rotate({0.f, angle, 0.f}, true); break;
    case RotationAxis::Z: transform().rotate({0.f, 0.f, angle}, true); break;
  }
}
