/*
 * Turns a monster's hit on one cube into the burst of the whole wall. A contact first pushes the
 * monster, then has to pass the checks on the monster and on the wall before Wall::Blast runs.
 */
#include "modes/wallmelee/WallCubeOne.h"

#include "engine/Scene.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "modes/wallmelee/AttackedObject.h"
#include "modes/wallmelee/AttackedWall.h"
#include "modes/wallmelee/Wall.h"

void WallCubeOne::BlastMe() {
  if (BlastObject) scene().instantiate(*BlastObject, transform().position(), engine::kIdentity);
}

void WallCubeOne::onCollisionEnter(const engine::Collision& other) {
  engine::GameObject* monster = other.rigidbody ? &other.rigidbody->gameObject() : other.gameObject;
  if (!monster || !monster->compareTag("Monster")) return;
  AttackedObject* attacked = monster->getComponent<AttackedObject>();
  if (attacked && other.rigidbody)
    other.rigidbody->addForce(kMonsterUpPush * transform().up() + kMonsterSidePush * transform().right(),
                              engine::ForceMode::Force);
  // Only a monster the fighter has knocked away bursts the wall.
  if (!attacked || !attacked->ifAttacked) return;
  Wall* wall = gameObject().getComponentInParent<Wall>();
  // Wall::Blast would ignore a second call by itself, but the two effects below would be spawned
  // again without this check.
  if (!wall || wall->IfBlast) return;
  if (BlastObject) {
    const engine::Vec3 p = transform().position();
    scene().instantiate(*BlastObject, p, engine::kIdentity);
    scene().instantiate(*BlastObject, engine::Vec3(p.x, 0.f, p.z + kSecondBlastAhead), engine::kIdentity);
  }
  // The wall removes its cubes only after kCubeLifetime, so this cube can still look up its
  // parents below.
  wall->Blast(BlastObject);
  if (auto* marker = gameObject().getComponentInParent<AttackedWall>()) marker->ifAttacked = true;
}
