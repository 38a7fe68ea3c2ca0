/*
 * Turns the crown by frame time, so its spin is frame-rate independent, and toggles it only on a
 * change.
 */
#include "race/CrowCircle.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

void CrowCircle::SetVisitbleCrown(bool value) {
  if (crown && crown->activeSelf() != value) crown->setActive(value);
}

void CrowCircle::update() {
  if (crown) crown->transform().rotate(engine::Vec3(0.f, 0.f, scene().clock().deltaTime() * rotateSpeed), true);
}
