#include "race/EScript.h"

#include <cmath>

#include "common/MyVector.h"
#include "core/GameStatusManager.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "race/BreakableObject.h"
#include "race/FlatObject.h"
#include "race/PlayerAcard.h"

namespace {
GameState stateNow() {
  return GameStatusManager::singleton ? GameStatusManager::singleton->gameState : GameState::WaitPlay;
}
/// A flight ends once the sign is this close to its aim point.
constexpr float kArrived = 1e-3f;
}  // namespace

EScript* EScript::GetMinEnum(engine::Scene& scene) {
  EScript* best = nullptr;
  for (EScript* e : scene.findObjectsOfType<EScript>())
    if (!e->ifBlast && (!best || e->Enum < best->Enum)) best = e;
  return best;
}

EScript* EScript::GetMaxEnum(engine::Scene& scene) {
  EScript* best = nullptr;
  for (EScript* e : scene.findObjectsOfType<EScript>())
    if (!e->ifBlast && (!best || e->Enum > best->Enum)) best = e;
  return best;
}

void EScript::awake() {
  initX = 2.f * static_cast<float>(scene().random().range(-2, 3));
  if (engine::GameObject* player = scene().find("Player")) {
    target = player;
    playerAcard = player->getComponent<PlayerAcard>();
  }
  rgb = gameObject().getComponent<engine::Rigidbody>();
  GravityControl();
}

engine::Vec3 EScript::HangPosition() const {
  const engine::GameObject* racer = target.get();
  if (!racer) return transform().position();
  const engine::Transform& t = racer->transform();
  const float ahead = stateNow() == GameState::Win ? kWinAhead : 0.f;
  return t.position() + (ahead + distance) * t.forward() + initX * t.right() + height * engine::kUp;
}

engine::Vec3 EScript::FlightAim() const {
  const FlatObject* flat = targetFlat.get();
  if (!flat) return transform().position();
  return flat->transform().position() - kFlatStandOff * flat->transform().forward();
}

void EScript::place(engine::Vec3 p) {
  transform().setPosition(p);
  if (rgb) rgb->setPosition(p);
}

void EScript::lateUpdate() {
  if (!target) return;
  const GameState s = stateNow();
  if (ifFlyToFlat && targetFlat) {
    // A flight once begun goes on to its flat whatever the state (the win may end meanwhile).
    flyToFlat();
  } else if (!ifBlast) {
    // Hung at its offsets from the racer: before the start, in play, in the pause and on the podium.
    if (s == GameState::WaitPlay || s == GameState::Play || s == GameState::DirectPlay || s == GameState::Win)
      place(HangPosition());
  }
  DirectPlayStop();
  GravityControl();
}

void EScript::flyToFlat() {
  const engine::Vec3 aim = FlightAim();
  place(MyVector::MyLerp(transform().position(), aim, flyToFlatSpeedAdjust * scene().clock().deltaTime()));
  if (glm::distance(transform().position(), aim) > kArrived) return;
  // Arrived: the glass of its flat bursts (its coin flies to the counter) and the sign is gone.
  FlatObject* flat = targetFlat.get();
  if (auto* glass = flat->gameObject().getComponentInChildren<BreakableObject>()) glass->triggerBreak();
  targetFlat = nullptr;
  scene().destroy(&gameObject());
}

float EScript::GetSpeed() {
  if (stateNow() == GameState::Win) dropSpeed += kWinSpeedUp * scene().clock().deltaTime();
  return dropSpeed;
}

void EScript::DirectPlayStop() {
  const GameState s = stateNow();
  if (s == GameState::DirectPlay) {
    if (rgb && !rgb->isKinematic()) rgb->setVelocity(engine::Vec3(0.f));
    return;
  }
  // Before the first tap the signs hang where they were placed.
  if (s == GameState::WaitPlay) return;
  const float dt = scene().clock().deltaTime();
  float step = GetSpeed() * dt;
  height = height > 0.f ? height - step : 0.f;
  step = GetSpeed() * dt;
  distance = distance > 0.f ? distance - kDistanceShare * step : 0.f;
  step = GetSpeed() * dt;
  if (initX > step)
    initX -= step;
  else if (initX < -step)
    initX += step;
  else
    initX = 0.f;
}

void EScript::GravityControl() {
  if (!rgb) return;
  const GameState s = stateNow();
  if (!ifBlast || ifFlyToFlat) {
    // Hung, or flying to its flat: the script moves it; physics never lets it fall.
    if (!rgb->isKinematic()) {
      rgb->setVelocity(engine::Vec3(0.f));
      rgb->setIsKinematic(true);
    }
    rgb->setUseGravity(false);
    return;
  }
  // Blasted in play: a falling body (held in the pause). Blasted in Win: sent off without gravity.
  rgb->setUseGravity(!blastInWin_ && s != GameState::DirectPlay);
}

engine::Vec3 EScript::GetForceFromDirect() {
  for (engine::Transform* child : transform().children())
    for (engine::BoxCollider* box : child->gameObject().getComponents<engine::BoxCollider>()) {
      box->setEnabled(false);
      scene().destroy(box);
    }
  switch (directEnum) {
    case EDirect::Up: return 4.6f * engine::kUp;
    case EDirect::Left: return engine::kLeft + 3.6f * engine::kUp;
    default: return engine::kRight + 3.6f * engine::kUp;
  }
}

void EScript::Blast() {
  if (ifBlast) return;
  ifBlast = true;
  ifFront = false;
  const engine::Vec3 direction = GetForceFromDirect();
  const bool inWin = stateNow() == GameState::Win;
  if (rgb) {
    rgb->setIsKinematic(false);
    rgb->setVelocity(engine::Vec3(0.f));
  }
  if (inWin) {
    blastInWin_ = true;
    if (rgb) {
      rgb->setUseGravity(false);
      rgb->addForce(kWinBlastForce * direction);
    }
    BlastWinGlass();
    DelayZeroTheSpeed(kFlightDelay);
    // A sign on its way to a flat goes when it gets there; one without a flat drifts off and goes.
    if (!targetFlat) scene().destroy(&gameObject(), kBlastLifetime);
  } else {
    if (rgb) {
      rgb->setUseGravity(true);
      rgb->addForce(kPlayBlastForce * direction);
    }
    scene().destroy(&gameObject(), kBlastLifetime);
  }
}

void EScript::BlastWinGlass() {
  if (stateNow() != GameState::Win) return;
  FlatObject* flat = FlatObject::GetMinFlat(FlatObject::InScene(scene()));
  if (!flat) return;
  targetFlat = flat;
  if (flat->gameObject().getComponentInChildren<BreakableObject>()) flat->ifDestroy = true;
}

void EScript::DelayZeroTheSpeed(float delyTime) {
  after(delyTime, [this] {
    if (rgb) rgb->setVelocity(engine::Vec3(0.f));
    // Without a flat to go to, the flight is nothing: the sign stays where it stopped until it goes.
    ifFlyToFlat = true;
  });
}
