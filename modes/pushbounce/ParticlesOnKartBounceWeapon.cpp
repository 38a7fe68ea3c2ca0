/*
 * Reads BounceFlag on the WinFlatOne found among its ancestors at creation, and calls play again
 * in each physics step while the flag is set.
 */
#include "modes/pushbounce/ParticlesOnKartBounceWeapon.h"

#include "engine/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "modes/wallmelee/WinFlatOne.h"

void ParticlesOnKartBounceWeapon::awake() {
  effect = gameObject().getComponent<engine::ParticleSystem>();
  vehicleBounce = gameObject().getComponentInParent<WinFlatOne>();
}

void ParticlesOnKartBounceWeapon::fixedUpdate() {
  WinFlatOne* platform = vehicleBounce.get();
  if (effect && platform && platform->BounceFlag) effect->play();
}
