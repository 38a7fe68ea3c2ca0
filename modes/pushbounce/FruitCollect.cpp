/*
 * Handles the pickup's own side of being taken; the size gain is applied by the character that
 * calls Collected.
 */
#include "modes/pushbounce/FruitCollect.h"

#include "engine/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "modes/pushbounce/CubeFloor.h"

void FruitCollect::start() {
  engine::ParticleSystem* p = gameObject().getComponentInChildren<engine::ParticleSystem>();
  startParticleSystem = p;
  if (p) p->play();
}

void FruitCollect::Collected() {
  // The floor is found through the fruit's ancestors, so it is told before the fruit is destroyed.
  if (CubeFloor* floor = gameObject().getComponentInParent<CubeFloor>()) floor->SetStartPosition();
  scene().destroy(&gameObject());
}
