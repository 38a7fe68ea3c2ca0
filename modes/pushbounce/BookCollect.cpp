/*
 * Plays the book's effect at start and, when collected, informs the parent floor before destroying
 * the whole object.
 */
#include "modes/pushbounce/BookCollect.h"

#include "engine/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "modes/pushbounce/CubeFloor.h"

void BookCollect::start() {
  if (engine::ParticleSystem* p = startParticleSystem.get()) p->play();
}

void BookCollect::Collected() {
  if (CubeFloor* floor = gameObject().getComponentInParent<CubeFloor>()) floor->SetStartPosition();
  scene().destroy(&gameObject());
}
