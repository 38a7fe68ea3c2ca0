/*
 * Plays a flat's particle effects when the boss lands on it during the win. The collision starts
 * them and sets BounceFlag, while update silences them and clears the flag in every frame outside
 * the Win state, which also readies the flat for the next attempt.
 */
#include "modes/wallmelee/WinFlatOne.h"

#include "core/GameStatusManager.h"
#include "engine/Scene.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "modes/wallmelee/BossScript.h"

namespace {
bool inWin() { return GameStatusManager::singleton && GameStatusManager::singleton->gameState == GameState::Win; }
}  // namespace

void WinFlatOne::start() {
  particleSystems.clear();
  for (engine::ParticleSystem* p : gameObject().getComponentsInChildren<engine::ParticleSystem>(true))
    particleSystems.emplace_back(p);
}

void WinFlatOne::PlayParticle() {
  for (auto& p : particleSystems)
    if (p) p->play();
}

void WinFlatOne::StopParticle() {
  for (auto& p : particleSystems)
    if (p && p->isPlaying()) p->stop();
}

void WinFlatOne::update() {
  if (inWin()) return;
  StopParticle();
  BounceFlag = false;
}

void WinFlatOne::onCollisionEnter(const engine::Collision& other) {
  engine::GameObject* hit = other.rigidbody ? &other.rigidbody->gameObject() : other.gameObject;
  // The boss's own script is told only in the Win state, so a touch during play leaves no trace.
  if (!hit || !hit->compareTag("Boss") || !inWin()) return;
  if (auto* boss = hit->getComponent<BossScript>()) boss->ifColliceWinFlat = true;
  PlayParticle();
  BounceFlag = true;
}
