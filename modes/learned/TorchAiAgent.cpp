/*
 * Connects a learned policy to the runner: it supplies the observations, turns the chosen actions
 * into steering input and move speed, and gives the rewards. Falling or reaching the hero sets a
 * reward and ends the episode. The fromStart_ flag carries the reason across endEpisode to
 * onEpisodeBegin, which puts the runner back only when the flag is set or while training. It must
 * therefore be set before endEpisode.
 */
#include "modes/learned/TorchAiAgent.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "modes/learned/RunnerLead.h"
#include "modes/learned/TorchRunnerAiCharacter.h"
#include "modes/learned/TorchRunnerAiPersonControl.h"

namespace {

// The tag may sit on the collider's own object or on the object of the body it belongs to, so a
// hero made of several colliders is recognised by either.
bool isHero(engine::Collider& other) {
  if (other.gameObject().compareTag("Player")) return true;
  engine::Rigidbody* body = other.attachedRigidbody();
  return body && body->gameObject().compareTag("Player");
}

void append(std::vector<float>& sensor, engine::Vec3 v) {
  sensor.push_back(v.x);
  sensor.push_back(v.y);
  sensor.push_back(v.z);
}

/// The index of an axis value in a branch's table of -1, 0, 1 (as index 2, 0, 1), or -1 (no change).
int tableIndex(float axis) {
  if (axis == 0.f) return 0;
  if (axis == 1.f) return 1;
  if (axis == -1.f) return 2;
  return -1;
}

}  // namespace

void TorchAiAgent::start() {
  oriVector3 = transform().position();
  torchRunnerAiCharacter = gameObject().getComponent<TorchRunnerAiCharacter>();
  rodBeatAi = gameObject().getComponent<RunnerLead>();
}

void TorchAiAgent::initialize() { torchRunnerAiPersonControl = gameObject().getComponent<TorchRunnerAiPersonControl>(); }

// Appends twelve numbers, three each for hero position, own position, hero velocity and own
// velocity. The order and length must stay fixed for a trained policy; that is why a missing lead
// or body adds zeros instead of being skipped.
void TorchAiAgent::collectObservations(std::vector<float>& sensor) {
  const engine::Vec3 zero(0.f);
  const engine::Rigidbody* body = gameObject().getComponent<engine::Rigidbody>();
  append(sensor, rodBeatAi ? rodBeatAi->GetPlayerVector3() : zero);
  append(sensor, transform().position());
  append(sensor, rodBeatAi ? rodBeatAi->GetPlayerSpeedVector3() : zero);
  append(sensor, body ? body->velocity() : zero);
}

void TorchAiAgent::onActionReceived(std::span<const int> actions) {
  setReward(kDecisionReward);
  // A missing branch reads as -1, which falls to the default case and changes nothing.
  const int a0 = actions.size() > 0 ? actions[0] : -1;
  const int a1 = actions.size() > 1 ? actions[1] : -1;
  if (TorchRunnerAiPersonControl* input = torchRunnerAiPersonControl) {
    // One decision sets either h or v; the other keeps its value from earlier decisions.
    switch (a0) {
      case 0: input->h = 0.f; break;
      case 1: input->h = 1.f; break;
      case 2: input->h = -1.f; break;
      case 3: input->v = 0.f; break;
      case 4: input->v = 1.f; break;
      case 5: input->v = -1.f; break;
      default: break;
    }
  }
  if (TorchRunnerAiCharacter* legs = torchRunnerAiCharacter) {
    float speed = legs->getMoveSpeed();
    // Action 0 sets the speed to 1, while 1 and 2 step it up or down. The clamp keeps a step down
    // from 0 at 0 instead of -1.
    switch (a1) {
      case 0: speed = 1.f; break;
      case 1: speed += 1.f; break;
      case 2: speed -= 1.f; break;
      default: break;
    }
    legs->setMoveSpeed(std::clamp(speed, 0.f, kMaxSpeedMultiplier));
  }
}

// Without handDrive both axes are 0, so both branches get index 0: h becomes 0 and the speed 1.
// With it, a vertical axis of -1 gives index 2, which slows the runner by one step, and a partial
// value such as 0.5 gives -1, no change.
void TorchAiAgent::heuristic(std::span<int> actions) {
  float horizontal = 0.f, vertical = 0.f;
  if (handDrive) {
    horizontal = scene().input().axis("Horizontal");
    vertical = scene().input().axis("Vertical");
  }
  if (actions.size() > 0) actions[0] = tableIndex(horizontal);
  if (actions.size() > 1) actions[1] = tableIndex(vertical);
}

void TorchAiAgent::onEpisodeBegin() {
  // In play only a fall sends the runner back; a trainer restarts every episode from the start.
  if (training || fromStart_) {
    if (rodBeatAi) rodBeatAi->Reset();
    BeginInit();
  }
  fromStart_ = false;
}

// Both velocities are cleared so that the speed of a fall does not carry on from the start
// position. The rotation is left as it is.
void TorchAiAgent::BeginInit() {
  transform().setPosition(oriVector3);
  if (auto* body = gameObject().getComponent<engine::Rigidbody>()) {
    body->setVelocity(engine::Vec3(0.f));
    body->setAngularVelocity(engine::Vec3(0.f));
  }
}

void TorchAiAgent::update() {
  if (transform().position().y > kFallHeight) return;
  // A knocked-out runner tumbles off and goes; it is not brought back.
  if (torchRunnerAiPersonControl && torchRunnerAiPersonControl->ifDie) return;
  fromStart_ = true;
  setReward(kFallReward);
  BeginInit();
  endEpisode("fall");
}

void TorchAiAgent::RestartEpisode() {
  fromStart_ = true;
  endEpisode("reset");
}

// Does not set fromStart_, so outside training the runner stays where it caught the hero.
void TorchAiAgent::reachHero() {
  setReward(kReachReward);
  endEpisode("reached");
}

void TorchAiAgent::onTriggerEnter(engine::Collider& other) {
  if (isHero(other)) reachHero();
}

// In training, an episode can begin with the hero already inside the trigger, where no new entry
// would be reported.
void TorchAiAgent::onTriggerStay(engine::Collider& other) {
  if (training && isHero(other)) reachHero();
}
