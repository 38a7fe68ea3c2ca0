/*
 * Breaks a prop once and pays out its reward. triggerBreak strips the intact object, breakObject
 * spawns the fragments and queues the timed clean-up, and getCoin then releases a coin or starts
 * the win sequence. The timers belong to this component and end with its object, so a step due
 * later than the object's destruction does not run; `fragmentd` links the later steps to the
 * spawned pieces.
 */
#include "race/BreakableObject.h"

#include <vector>

#include "core/CoinTrigger.h"
#include "core/GameStatusManager.h"
#include "core/LastCoinPackage.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "race/FlatObject.h"

template <class F>
void BreakableObject::forEachPiece(F&& f) {
  engine::GameObject* made = fragmentd.get();
  if (!made) return;
  engine::GameObject* holder = made->findChild(kFragmentsName);
  if (!holder) return;
  // Iterates over a copy of the child list, so a callback may change the hierarchy without
  // upsetting the loop.
  const std::vector<engine::Transform*> pieces = holder->transform().children();
  for (engine::Transform* t : pieces) f(t->gameObject());
}

void BreakableObject::triggerBreak() {
  if (broken) return;
  engine::Scene& s = scene();
  if (engine::GameObject* look = gameObject().findChild(kObjectName)) s.destroy(look);
  // The intact volume leaves the world now; the components go at the end of the frame.
  for (engine::Collider* c : gameObject().getComponents<engine::Collider>()) {
    c->setEnabled(false);
    s.destroy(c);
  }
  if (auto* body = gameObject().getComponent<engine::Rigidbody>()) {
    body->setEnabled(false);
    s.destroy(body);
  }
  breakObject();
  getCoin();
}

// Sets `broken` itself and gives no coin; after a direct call, triggerBreak returns early and the
// reward is never released.
void BreakableObject::breakObject() {
  if (broken) return;
  engine::Scene& s = scene();
  if (auto* source = gameObject().getComponent<engine::AudioSource>()) source->play();
  broken = true;

  const engine::Vec3 at = transform().position();
  const engine::Quat rot = transform().rotation();
  if (breakParticles) {
    engine::GameObject* burst = s.instantiate(*breakParticles, at, rot);
    auto* effect = burst->getComponentInChildren<engine::ParticleSystem>();
    // The burst lives for its particle system's duration; without one the delay is 0.
    s.destroy(burst, effect ? effect->duration : 0.f);
  }
  if (fragments) {
    engine::GameObject* made = s.instantiate(*fragments, at, rot);
    made->transform().setParent(transform().parent(), true);
    // Copying the local scale matches the prop's size only because both now share the same parent.
    made->transform().setLocalScale(transform().localScale());
    fragmentd = made;
    const float f = explosiveForce;
    forEachPiece([&](engine::GameObject& piece) {
      auto* body = piece.getComponent<engine::Rigidbody>();
      if (!body) return;
      engine::Random& r = s.random();
      body->addForce(engine::Vec3(r.range(-f, f), r.range(-f, f), r.range(-f, f)));
      body->addTorque(engine::Vec3(r.range(-f, f), r.range(-f, f), r.range(-f, f)));
    });
  }
  removeColliders();
  removeRigids();

  // The fragments hang beside this object, not below it, so they stay visible when its children
  // are hidden.
  for (engine::Transform* child : std::vector<engine::Transform*>(transform().children()))
    child->gameObject().setActive(false);
  if (waitForDestroy > 0.f) {
    after(waitForDestroy, [this] {
      if (engine::GameObject* made = fragmentd.get()) scene().destroy(made);
      scene().destroy(&gameObject());
    });
  } else {
    // One second outlasts the 0.9 s dance timer, which would be lost if this object went first.
    after(kBareDestroyDelay, [this] { scene().destroy(&gameObject()); });
  }
}

void BreakableObject::removeColliders() {
  if (!(waitForRemoveCollider > 0.f)) return;
  after(waitForRemoveCollider, [this] {
    forEachPiece([](engine::GameObject& piece) {
      for (engine::Collider* c : piece.getComponents<engine::Collider>()) c->setEnabled(false);
    });
  });
}

void BreakableObject::removeRigids() {
  // With the defaults (10 s against 2 s) the object is gone before this timer is due, so pieces
  // turn kinematic only when this wait is shorter than waitForDestroy or that is 0 or less.
  if (!(waitForRemoveRigid > 0.f) || waitForRemoveRigid == waitForDestroy) return;
  after(waitForRemoveRigid, [this] {
    forEachPiece([](engine::GameObject& piece) {
      if (auto* body = piece.getComponent<engine::Rigidbody>()) body->setIsKinematic(true);
    });
  });
}

// The last flat returns early, so its own `coinTransfor` is not used.
void BreakableObject::getCoin() {
  FlatObject* flat = gameObject().getComponentInParent<FlatObject>();
  if (flat && flat->ifLast) {
    WindanceDelay(kWinDanceDelay);
    if (engine::GameObject* package = lastCoinPackageTransfor.get())
      if (auto* coins = package->getComponent<LastCoinPackage>()) coins->CreateLastCoins();
    return;
  }
  if (engine::GameObject* coin = coinTransfor.get())
    if (auto* trigger = coin->getComponent<CoinTrigger>()) trigger->GetTheCoinGlass();
}

void BreakableObject::WindanceDelay(float delyTime) {
  // Captures nothing and looks the singleton up when it fires, so a manager gone by then is
  // skipped.
  after(delyTime, [] {
    if (GameStatusManager::singleton) GameStatusManager::singleton->gameState = GameState::WinDance;
  });
}

void BreakableObject::onMouseClick() {
  if (mouseClickDestroy) triggerBreak();
}
