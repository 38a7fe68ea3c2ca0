/*
 * Steers a runner through components on its own object: facing and the run direction v go to
 * TorchRunnerAiPersonControl, the speed factor to TorchRunnerAiCharacter. start fills the handles,
 * looking for the fighter and the boss below the CreateWallLevel above it, so until it has run
 * update has nothing to follow. Each handle is checked when used, and an empty one only drops the
 * step that needs it.
 */
#include "modes/wallmelee/RodBeatAi.h"

#include <algorithm>
#include <cmath>

#include "core/GameStatusManager.h"
#include "engine/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "modes/learned/TorchAiAgent.h"
#include "modes/learned/TorchRunnerAiCharacter.h"
#include "modes/learned/TorchRunnerAiPersonControl.h"
#include "modes/wallmelee/BossScript.h"
#include "modes/wallmelee/CreateWallLevel.h"
#include "modes/wallmelee/RodBeatAcard.h"

void RodBeatAi::start() {
  if (CreateWallLevel* builder = gameObject().getComponentInParent<CreateWallLevel>()) {
    playerRodBeatAcard = builder->gameObject().getComponentInChildren<RodBeatAcard>();
    bossScript = builder->gameObject().getComponentInChildren<BossScript>();
  }
  torchAiAgent = gameObject().getComponent<TorchAiAgent>();
  torchRunnerAiPersonControl = gameObject().getComponent<TorchRunnerAiPersonControl>();
  torchRunnerAiCharacter = gameObject().getComponent<TorchRunnerAiCharacter>();
  oriPosition = transform().position();
}

engine::Vec3 RodBeatAi::GetPlayerVector3() const {
  const RodBeatAcard* f = playerRodBeatAcard.get();
  return f ? f->transform().position() : engine::Vec3(0.f);
}

engine::Vec3 RodBeatAi::GetPlayerSpeedVector3() const {
  const RodBeatAcard* f = playerRodBeatAcard.get();
  const engine::Rigidbody* body = f ? f->GetRigidbodyk() : nullptr;
  return body ? body->velocity() : engine::Vec3(0.f);
}

void RodBeatAi::Reset() { transform().setPosition(oriPosition); }

void RodBeatAi::update() {
  TorchRunnerAiPersonControl* control = torchRunnerAiPersonControl.get();
  if (control && control->ifDie) return;
  const GameStatusManager* gsm = GameStatusManager::singleton;
  // In WinPass without a boss Follow is not called, so v keeps its last value. With no
  // GameStatusManager the fighter is followed.
  if (gsm && gsm->gameState == GameState::WinPass) {
    if (BossScript* boss = bossScript.get()) Follow(boss->transform().position(), kBossThreshold);
  } else if (RodBeatAcard* fighter = playerRodBeatAcard.get()) {
    Follow(fighter->transform().position(), kFighterThreshold);
  }
}

void RodBeatAi::Follow(engine::Vec3 followed, float threshold) {
  TorchRunnerAiPersonControl* control = torchRunnerAiPersonControl.get();
  const engine::Vec3 me = transform().position();
  // This distance includes height, while the facing below ignores it.
  distancePlayer = glm::length(followed - me);
  if (control) {
    // Face it across the ground.
    const engine::Vec3 flat(followed.x - me.x, 0.f, followed.z - me.z);
    // Right above or below the target the flat vector is almost zero and has no direction, so the
    // old facing is kept.
    if (glm::length(flat) > 1e-4f) control->transform().setRotation(engine::lookRotation(glm::normalize(flat)));
  }
  if (!control) return;
  if (distancePlayer >= threshold) {
    // The sign comes from world z alone, not from the facing.
    control->v = followed.z > me.z ? 1.f : -1.f;
    // Distance 1 gives 0.8; the cap of 3 is reached from about 1.94, so a runner following the
    // boss, which moves only from 2 up, runs at the cap.
    if (TorchRunnerAiCharacter* c = torchRunnerAiCharacter.get())
      c->m_MoveSpeedMultiplier = std::min(kMaxSpeedMultiplier, distancePlayer * distancePlayer * kSpeedPerDistance2);
  } else {
    // Beside what it follows it stops, rather than overshooting and swinging back.
    control->v = 0.f;
  }
}
