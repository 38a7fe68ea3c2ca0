/*
 * Chases one runner, picked at random at the start, and calls DieAi on a runner tagged AiPlayer
 * when it collides with one. Each frame it turns the figure toward the target, sets the run
 * direction along z and scales the speed with the distance. Without a target the update does
 * nothing but stop a chase that was under way.
 */
#include "race/BadAi.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "modes/learned/RunnerLead.h"
#include "modes/learned/TorchAiAgent.h"
#include "modes/learned/TorchRunnerAiCharacter.h"
#include "modes/learned/TorchRunnerAiPersonControl.h"

namespace {

/// The first object tagged "Player" in a tree, depth first.
engine::GameObject* findPlayer(engine::Transform& root) {
  // An inactive match is passed over, and a parent is tried before its children.
  if (root.gameObject().compareTag("Player") && root.gameObject().activeInHierarchy()) return &root.gameObject();
  for (engine::Transform* c : root.children())
    if (auto* p = findPlayer(*c)) return p;
  return nullptr;
}

}  // namespace

void BadAi::start() {
  playerRodBeatAcard = findPlayer(*transform().root());
  torchAiAgent = gameObject().getComponent<TorchAiAgent>();
  torchRunnerAiPersonControl = gameObject().getComponent<TorchRunnerAiPersonControl>();
  torchRunnerAiCharacter = gameObject().getComponent<TorchRunnerAiCharacter>();
  oriPosition = transform().position();
  const std::vector<RunnerLead*> leads = scene().findObjectsOfType<RunnerLead>();
  if (!leads.empty()) {
    const int pick = scene().random().range(0, static_cast<int>(leads.size()));
    target = &leads[static_cast<size_t>(pick)]->gameObject();
  }
}

void BadAi::update() {
  engine::GameObject* t = target.get();
  if (!t || t->isDestroying()) {
    // The chased runner is gone: stand still rather than run on off the stage.
    if (chasing_ && torchRunnerAiPersonControl) torchRunnerAiPersonControl->v = 0.f;
    // Makes the stop a single write: later frames without a target leave v alone.
    chasing_ = false;
    return;
  }
  chasing_ = true;
  const engine::Vec3 own = transform().position();
  const engine::Vec3 aim = t->transform().position();
  // Height counts here, unlike in the facing below, so a target thrown upward can raise the speed.
  distancePlayer = glm::distance(own, aim);
  if (torchRunnerAiPersonControl) {
    // Face the target about the vertical only: a target thrown up by a burst does not pitch the figure.
    engine::Transform& body = torchRunnerAiPersonControl->transform();
    engine::Vec3 flat = aim - body.position();
    flat.y = 0.f;
    // A target straight above or below gives no direction to normalise, so the figure keeps its
    // facing.
    if (glm::length(flat) > 1e-6f) body.setRotation(engine::lookRotation(glm::normalize(flat)));
    torchRunnerAiPersonControl->v = aim.z > own.z ? 1.f : -1.f;
  }
  // The multiplier grows with the square of the distance: twice as far gives four times the value,
  // up to the cap.
  if (torchRunnerAiCharacter)
    torchRunnerAiCharacter->m_MoveSpeedMultiplier =
        std::min(kSpeedPerSquaredUnit * distancePlayer * distancePlayer, kMaxSpeedMultiplier);
}

void BadAi::onCollisionEnter(const engine::Collision& other) {
  // Prefers the object of the body, because the collider that was hit may sit on a child of it.
  engine::GameObject* hit = other.rigidbody ? &other.rigidbody->gameObject() : other.gameObject;
  if (!hit || !hit->compareTag("AiPlayer")) return;
  if (auto* input = hit->getComponent<TorchRunnerAiPersonControl>()) input->DieAi();
}

engine::Vec3 BadAi::GetPlayerVector3() const {
  const engine::GameObject* p = playerRodBeatAcard.get();
  return p ? p->transform().position() : engine::Vec3(0.f);
}

engine::Vec3 BadAi::GetPlayerSpeedVector3() const {
  const engine::GameObject* p = playerRodBeatAcard.get();
  const engine::Rigidbody* body = p ? p->getComponent<engine::Rigidbody>() : nullptr;
  return body ? body->velocity() : engine::Vec3(0.f);
}

// Keeps the target, so the chase goes on from the start position at the next update.
void BadAi::Reset() { transform().setPosition(oriPosition); }
