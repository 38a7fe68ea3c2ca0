/*
 * Turns the ball's first valid contact into the win. The collision handler checks the tag, the
 * ifOpen latch and the game state before it removes the shell, plays the effect, schedules the car
 * and reports the win.
 */
#include "modes/pushbounce/InSphere.h"

#include "core/GameStatusManager.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/ParticleSystem.h"
#include "modes/pushbounce/HandCarControl.h"

void InSphere::start() { meshCollider = gameObject().getComponent<engine::MeshCollider>(); }

void InSphere::onCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->compareTag("Player")) return;
  // Two contacts of one step, or a ball arriving after the level ended, win nothing more.
  GameStatusManager* gsm = GameStatusManager::singleton;
  if (ifOpen || !gsm || !gsm->IfPlay()) return;
  ifOpen = true;
  engine::Scene& s = scene();
  // Handles that give null are skipped, so a sphere may be set up with fewer colliders.
  for (engine::Collider* c : {static_cast<engine::Collider*>(meshCollider.get()), meshColliderOut.get(), boxCollider.get(),
                              boxColliderUpPlane.get()})
    if (c) s.destroy(c);
  if (engine::ParticleSystem* p = particleSystem.get()) p->play();
  // The car is looked up when the wait ends, not now, so one that appears during those 2 s is
  // found too.
  startSequence(engine::Sequence().wait(kCarDelay).then([&s] {
    if (auto* car = s.findObjectOfType<HandCarControl>()) car->v = kCarThrottle;
  }));
  gsm->GameWin();
}
