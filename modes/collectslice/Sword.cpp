/*
 * Moves a sword each frame, either round its player or towards its target, depending on b_if_fly.
 * The static methods serve code that handles the swords of a scene together.
 */
#include "modes/collectslice/Sword.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "modes/collectslice/Fruit.h"

std::vector<Sword*> Sword::GetAllSword(engine::Scene& scene) { return scene.findObjectsOfType<Sword>(); }

void Sword::DestroyAllSword(engine::Scene& scene) {
  for (Sword* s : GetAllSword(scene)) scene.destroy(&s->gameObject());
}

void Sword::awake() {
  if (engine::Transform* parent = transform().parent()) playerTransform = &parent->gameObject();
}

void Sword::update() {
  const float dt = scene().clock().deltaTime();
  if (b_if_fly)
    Fly(dt);
  else
    Circle(dt);
}

void Sword::Circle(float dt) {
  if (engine::GameObject* t = trail.get()) t->setActive(false);
  engine::GameObject* player = playerTransform.get();
  if (!player) return;
  transform().rotateAround(player->transform().position(), player->transform().up(), rotateSpeed * dt);
}

void Sword::Fly(float dt) {
  engine::GameObject* target = t_target.get();
  // Without a target there is nothing left to cut, so the sword goes too.
  if (!target) {
    scene().destroy(&gameObject());
    return;
  }
  const engine::Vec3 goal = target->transform().position();
  const float d = glm::length(goal - transform().position());
  // Leaving the parent stops the runner's own movement from carrying the sword along during its
  // flight.
  if (transform().parent()) transform().setParent(nullptr, true);
  if (engine::GameObject* t = trail.get()) t->setActive(true);
  transform().lookAt(goal);
  transform().rotate(270.f * transform().right(), true);
  // Each step covers a share of the remaining distance: speed 1 and a 0.02 s frame give 2%. The
  // clamp stops a long frame or a high speed from overshooting the goal.
  transform().setPosition(glm::mix(transform().position(), goal, std::clamp(dt * speed, 0.f, 1.f)));
  speed += kSpeedGrowth;
  // d was measured before this frame's step, so a sword that has just arrived cuts on its next
  // update.
  if (d < kCutDistance) {
    if (Fruit* fruit = target->getComponent<Fruit>()) {
      fruit->SlideFruit();
      scene().destroy(&gameObject());
    }
  }
}
