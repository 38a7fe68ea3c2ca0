/*
 * Records where the block stood and how it was turned when created, and restores both on a level
 * reset, with the Far role, no rush and no glow.
 */
#include "modes/blockstack/FistLongFar.h"

#include "engine/GameObject.h"
#include "modes/blockstack/TetrisCube.h"

void FistLongFar::awake() {
  originPosition = transform().position();
  TetrisCube* cube = gameObject().getComponent<TetrisCube>();
  originEuler = cube ? cube->EulerNow() : transform().eulerAngles();
}

void FistLongFar::ResetLevel() {
  transform().setPosition(originPosition);
  TetrisCube* cube = gameObject().getComponent<TetrisCube>();
  if (!cube) return;
  cube->TetrisType = TetrisType::Far;
  cube->SetEuler(originEuler);
  cube->AddSpeed = 0.f;
  cube->ParticleStop();
  // Any game time is past this, so an automatic turn is due at once.
  cube->aiActionTime = -99.f;
}
