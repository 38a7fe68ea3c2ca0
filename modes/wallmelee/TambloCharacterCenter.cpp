/*
 * Copies a marker's local position into the body's centre of mass every frame, so moving the
 * marker shifts the balance.
 */
#include "modes/wallmelee/TambloCharacterCenter.h"

#include "engine/GameObject.h"
#include "engine/physics/Rigidbody.h"

void TambloCharacterCenter::awake() { SetupPlayerPub(); }

void TambloCharacterCenter::update() {
  engine::Rigidbody* body = rgb.get();
  if (engine::GameObject* marker = tf.get(); body && marker) body->setCenterOfMass(marker->transform().localPosition());
}
