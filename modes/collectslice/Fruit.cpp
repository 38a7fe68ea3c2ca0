/*
 * Cuts a fruit by spawning its two halves in its place, pushing them apart and destroying the
 * whole one. The halves take the fruit's position, rotation and parent, and the pushes use its
 * axes, so the fruit is destroyed last.
 */
#include "modes/collectslice/Fruit.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/Rigidbody.h"

void Fruit::SlideFruit() {
  FruitAddForce(SpawnHalf(Apple_R_Half_Back));
  FruitAddForceFront(SpawnHalf(Apple_R_Half_Front));
  scene().destroy(&gameObject());
}

engine::GameObject* Fruit::SpawnHalf(const engine::Template* half) {
  if (!half) return nullptr;
  return scene().instantiate(*half, transform().position(), transform().rotation(), transform().parent());
}

void Fruit::FruitAddForce(engine::GameObject* half) { Push(half, 1.f); }

void Fruit::FruitAddForceFront(engine::GameObject* half) { Push(half, -1.f); }

// With side -1, a = 200 and b = 150, the half gets 200 up and 150 to the left.
void Fruit::Push(engine::GameObject* half, float side) {
  if (!half) return;
  auto* body = half->getComponent<engine::Rigidbody>();
  if (!body) return;
  engine::Random& random = scene().random();
  const float a = static_cast<float>(random.range(kUpForceMin, kUpForceEnd));
  const float b = static_cast<float>(random.range(kSideForceMin, kSideForceEnd));
  body->addForce(a * transform().up() + side * b * transform().right());
}

// An upper bound of 350 gives 175 to 349; for 0 the range would be empty, so 0 is returned
// directly.
int Fruit::GetRandomForce(int num) {
  const int lo = num / 2;
  return lo < num ? scene().random().range(lo, num) : lo;
}
