#include "content/blockstack/BlockCourse.h"

#include <algorithm>
#include <limits>

#include "content/blockstack/BlockCharacter.h"
#include "core/GameStatusManager.h"
#include "core/LevelManager.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "modes/blockstack/CreateTetrisBlock.h"
#include "modes/blockstack/TetrisCube.h"
#include "modes/blockstack/TetrisPlayerAcard.h"

namespace content {

namespace {

TetrisPlayerAcard* characterOf(engine::Collider& c) {
  return c.gameObject().getComponentInParent<TetrisPlayerAcard>();
}

}  // namespace

float blockGoalSeconds(int level) {
  const int steps = std::clamp(level, 1, 20) - 1;
  return 20.f + 40.f * static_cast<float>(steps) / 19.f;
}

void BlockGoalGate::onTriggerEnter(engine::Collider& other) {
  TetrisPlayerAcard* c = characterOf(other);
  if (c && c->GetCreateTetrisBlock() == field.get()) c->WinPassDeal();
}

void BlockPuddle::onTriggerEnter(engine::Collider& other) {
  if (TetrisPlayerAcard* c = characterOf(other)) c->SetDrunk();
}

void BlockPuddle::onTriggerExit(engine::Collider& other) {
  TetrisPlayerAcard* c = characterOf(other);
  if (!c) return;
  if (c->IfAi) {
    c->SetWalking();  // walking again (and no longer drunk)
  } else {
    c->StopDrunk();
  }
}

void BlockFallVolume::onTriggerEnter(engine::Collider& other) {
  TetrisPlayerAcard* c = characterOf(other);
  if (!c) return;
  if (engine::Rigidbody* body = c->GetRigidbodyk(); body && !body->isKinematic()) {
    body->setVelocity(engine::Vec3(0.f));
    body->setIsKinematic(true);
  } else {
    return;  // already held: entered once
  }
  if (!c->IfAi && c->IfPlay() && LevelManager::singleston) LevelManager::singleston->DieDeal();
}

void BlockFallVolume::ReleaseAll() {
  for (TetrisPlayerAcard* c : scene().findObjectsOfType<TetrisPlayerAcard>(true))
    if (engine::Rigidbody* body = c->GetRigidbodyk(); body && body->isKinematic()) body->setIsKinematic(false);
}

float BlockLevelLayout::lineLength(const CreateTetrisBlock& field) {
  float total = 0.f;
  const TetrisCube* prev = field.GetTetrisCubeByIndexTag(1);
  for (int tag = 2; prev; ++tag) {
    const TetrisCube* next = field.GetTetrisCubeByIndexTag(tag);
    if (!next) break;
    total += prev->GetTwoDistance(*next);
    prev = next;
  }
  return total;
}

void BlockLevelLayout::start() { Lay(); }

void BlockLevelLayout::Lay() {
  const int level = LevelManager::singleston ? LevelManager::singleston->leveNum() : 1;
  float shortest = std::numeric_limits<float>::max();
  for (const auto& f : fields)
    if (f) shortest = std::min(shortest, lineLength(*f));
  if (shortest == std::numeric_limits<float>::max()) shortest = 0.f;
  const float wanted = startZ + kBlockRunSpeed * blockGoalSeconds(level);
  goalZ = std::max(startZ + 1.f, std::min(wanted, shortest - kGoalMargin));
  for (const auto& g : gates) {
    if (!g) continue;
    engine::Vec3 p = g->transform().localPosition();
    p.z = goalZ;
    g->transform().setLocalPosition(p);
  }
  if (engine::GameObject* pool = puddle.get()) {
    const bool wet = level >= kPuddleFromLevel;
    pool->setActive(wet);
    if (wet) {
      engine::Vec3 p = pool->transform().position();
      p.z = startZ + 0.45f * (goalZ - startZ) + 0.5f * kPuddleLength;
      pool->transform().setPosition(p);
    }
  }
  for (TetrisPlayerAcard* c : scene().findObjectsOfType<TetrisPlayerAcard>(true))
    if (c->IfAi) c->SetWalking();
}

}  // namespace content
