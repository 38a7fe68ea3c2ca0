/*
 * Turns the stored level into a course and reacts to characters crossing its trigger volumes.
 * BlockLevelLayout::Lay measures the queues, sets the goal and moves the gates and puddle to
 * match. The volumes find the character from the collider that entered and leave the outcome to it
 * or to LevelManager. Lay needs filled queues, because it measures their cubes.
 */
#include "content/blockstack/BlockCourse.h"

#include <algorithm>
#include <limits>
#include <vector>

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
  // Nineteen equal steps lie between levels 1 and 20: level 10 gives 20 + 40 * 9 / 19, about 38.9
  // s.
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
  // The kinematic flag doubles as the mark of a character already caught, so a second entry cannot
  // report another death. It also makes BlockRootMotion stop driving the body.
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
  // The queue in tag order (tags 1, 2, ... with no gap), then the contact distances along it.
  std::vector<const TetrisCube*> byTag;
  for (const auto& h : field.cubes()) {
    const TetrisCube* c = h.get();
    if (!c || c->indexTag < 1 || c->indexTag > 100000) continue;
    const auto at = static_cast<size_t>(c->indexTag);
    // Slots are indexed by tag, so slot 0 stays empty. The first cube with a given tag keeps its
    // slot.
    if (byTag.size() <= at) byTag.resize(at + 1, nullptr);
    if (!byTag[at]) byTag[at] = c;
  }
  float total = 0.f;
  // Stops at the first gap: tags 1, 2, 3 and 5 add the distances 1 to 2 and 2 to 3. Fewer than two
  // cubes give 0.
  for (size_t tag = 2; tag < byTag.size() && byTag[tag] && byTag[tag - 1]; ++tag)
    total += byTag[tag - 1]->GetTwoDistance(*byTag[tag]);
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
  // With startZ 0, level 1 wants 1.3 * 20 = 26; if the shortest line is 25, the goal moves in to
  // 23. The outer max keeps it at least 1 past the start even with empty queues.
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
      // Adding half the puddle's length to its centre puts the near edge, not the middle, at 45%
      // of the way to the goal.
      p.z = startZ + 0.45f * (goalZ - startZ) + 0.5f * kPuddleLength;
      pool->transform().setPosition(p);
    }
  }
  for (const auto& f : fields)
    if (TetrisPlayerAcard* c = f ? f->GetCharacter() : nullptr; c && c->IfAi) c->SetWalking();
}

}  // namespace content
