/*
 * Runs a loose cube from its launch at the top of the screen until it is caught or destroyed.
 * While loose, update holds it in the character's plane and lateUpdate turns it back at the screen
 * edges. Contacts lead to Blast for the ground and GetCube for the player. A catch hands the cube
 * over to BaseCube and CubeConnect and removes this component, while a bomb goes through BombObj
 * and shortens the column instead.
 */
#include "modes/pushbounce/BounceCube.h"

#include <algorithm>
#include <cmath>

#include "common/MyMath.h"
#include "core/GameStatusManager.h"
#include "core/LevelManager.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "modes/collectslice/CubePlayerAcard.h"
#include "modes/pushbounce/BaseCube.h"
#include "modes/pushbounce/CubeConnect.h"
#include "modes/pushbounce/PlayerParent.h"

namespace {

bool Playing() { return GameStatusManager::singleton && GameStatusManager::singleton->IfPlay(); }

void Lose() {
  if (LevelManager::singleston) LevelManager::singleston->DieDeal();
}

}  // namespace

void BounceCube::FindPlayer() {
  engine::Transform* parent = transform().parent();
  engine::GameObject& root = parent ? parent->gameObject() : gameObject();
  PlayerParent* holder = root.getComponentInChildren<PlayerParent>();
  playerParent = holder;
  cubePlayerAcard = holder ? holder->gameObject().getComponentInChildren<CubePlayerAcard>() : nullptr;
}

void BounceCube::start() {
  FindPlayer();
  rgb = gameObject().getComponent<engine::Rigidbody>();
  if (engine::Camera* cam = engine::Camera::main(scene())) {
    const engine::Vec3 s = cam->worldToScreen(transform().position());
    // Keeps the screen x and depth and changes only the height, to two pixels under the top edge.
    transform().setPosition(cam->screenToWorld(engine::Vec3(s.x, cam->screenSize().y - 2.f, s.z)));
  }
  if (engine::Rigidbody* body = rgb.get()) {
    engine::Random& random = scene().random();
    body->addForce(engine::Vec3(600.f * static_cast<float>(PelunControl::MyMath::GetHalfRan(random)), 0.f, 0.f));
    const auto spin = [&random] { return static_cast<float>(random.range(-5, 5)); };
    // Separate statements fix the order of the random draws, which constructor arguments would
    // leave unspecified.
    const float a = spin(), b = spin(), c = spin();
    body->setAngularVelocity(engine::Vec3(a, b, c));
  }
}

void BounceCube::update() {
  if (const CubePlayerAcard* c = cubePlayerAcard.get()) {
    engine::Vec3 p = transform().position();
    p.z = c->transform().position().z;
    transform().setPosition(p);
  }
  // There is no bottom edge: a cube that missed the course would fall for the rest of the run.
  if (transform().position().y < groundHeight - kBelowGround) Blast();
}

void BounceCube::lateUpdate() { KeepOnScreen(); }

// Works in two passes: the first turns the velocity near an edge, the second moves a cube that is
// already outside back in. Each pass handles one edge per frame, the sides before the top.
void BounceCube::KeepOnScreen() {
  engine::Camera* cam = engine::Camera::main(scene());
  if (!cam) return;
  const engine::Vec2 screen = cam->screenSize();
  engine::Vec3 s = cam->worldToScreen(transform().position());
  if (engine::Rigidbody* body = rgb.get()) {
    engine::Vec3 v = body->velocity();
    bool turned = true;
    if (s.x > screen.x - 0.5f) {
      // The sign is forced rather than flipped: a speed of 3 becomes -3 and stays -3 if the cube
      // is still at the edge next frame, so it cannot jitter there.
      v.x = -std::abs(v.x);
    } else if (s.x <= 0.5f) {
      v.x = std::abs(v.x);
    } else if (s.y > screen.y - 0.5f) {
      v.y = -std::abs(v.y);
    } else {
      turned = false;
    }
    if (turned) body->setVelocity(v);
  }
  bool moved = true;
  if (s.x > screen.x) {
    s.x -= 1.f;
  } else if (s.x < 0.f) {
    s.x = 1.f;
  } else if (s.y > screen.y) {
    s.y = screen.y - 1.f;
  } else {
    moved = false;
  }
  if (moved) transform().setPosition(cam->screenToWorld(s));
}

void BounceCube::onCollisionEnter(const engine::Collision& collision) {
  engine::GameObject* other = collision.gameObject;
  if (!other) return;
  if (other->compareTag("Ground")) Blast();
  // Catching belongs to a level being played, on every path.
  if (other->compareTag("Player") && !ifCollider && Playing()) GetCube();
}

void BounceCube::onCollisionStay(const engine::Collision& collision) {
  if (collision.gameObject && collision.gameObject->compareTag("Ground")) Blast();
}

void BounceCube::onTriggerEnter(engine::Collider& other) {
  engine::GameObject& o = other.gameObject();
  if (o.compareTag("Ground")) Blast();
  if (o.compareTag("Player") && !ifCollider && Playing()) GetCube();
}

// Inserts the cube between the character and the old top cube. The character is raised first, then
// the links are rewired so that CubeConnect places the column from the character downwards. With a
// top index of 2, the character rises 1.6, this cube becomes index 3 and the old top hangs under
// it.
void BounceCube::GetCube() {
  if (ifBomb) {
    BombObj();
    return;
  }
  // Set before the column is looked up, so a catch that finds no column is not tried again.
  ifCollider = true;
  if (auto* p = gameObject().getComponentInChildren<engine::ParticleSystem>()) p->play();
  engine::Scene& s = scene();
  BaseCube* top = BaseCube::GetMaxBaseCube(s);
  if (!top) return;  // no column left: the cube stays loose
  transform().setRotation(top->transform().rotation());
  CubePlayerAcard* character = cubePlayerAcard.get();
  if (!character) character = top->character();
  if (character) character->transform().translate(engine::Vec3(0.f, upDistance, 0.f));
  auto* connect = gameObject().getComponent<CubeConnect>();
  if (!connect) connect = gameObject().addComponent<CubeConnect>();
  connect->ConnectTransform = character ? &character->gameObject() : nullptr;
  if (auto* topConnect = top->gameObject().getComponent<CubeConnect>()) topConnect->ConnectTransform = &gameObject();
  auto* cube = gameObject().getComponent<BaseCube>();
  if (!cube) cube = gameObject().addComponent<BaseCube>();
  cube->index = top->index + 1;
  cube->ifKnockWall = false;
  if (engine::Rigidbody* body = rgb.get()) {
    // From here CubeConnect sets the position each frame, so gravity and forces must no longer
    // move the body.
    body->setUseGravity(false);
    body->setIsKinematic(true);
  }
  if (PlayerParent* holder = playerParent.get()) transform().setParent(&holder->transform(), true);
  transform().setParent(top->transform().parent(), true);
  // With this tag the caught cube can itself catch the next loose one.
  gameObject().setTag("Player");
  // Ends the loose behaviour, including the screen bounce and destruction on the ground; the
  // object lives on in the column.
  s.destroy(this);
}

// Removes the top cube and hangs the next one under the character, lowering the character by one
// step. If no other cube is left to stand on, the run is lost.
void BounceCube::BombObj() {
  if (!ifBomb) return;
  ifCollider = true;
  engine::Scene& s = scene();
  if (bombParticle) s.instantiate(*bombParticle, transform().position(), engine::kIdentity);
  BaseCube* top = BaseCube::GetMaxBaseCube(s);
  // The cube under the top one is the highest one below it that is still in the column: a cube a wall
  // has just knocked off keeps its index for a while but holds nothing up.
  BaseCube* below = nullptr;
  // With indexes 0, 1 and 2 where 1 has been knocked off, the top is 2 and the cube below it is 0.
  if (top)
    for (BaseCube* c : BaseCube::GetAllBaseCube(s))
      if (c != top && !c->ifKnockWall && c->index < top->index && (!below || c->index > below->index)) below = c;
  if (top && below) {
    if (auto* topConnect = top->gameObject().getComponent<CubeConnect>()) topConnect->ConnectTransform = nullptr;
    CubePlayerAcard* character = cubePlayerAcard.get();
    if (!character) character = top->character();
    // The links must be moved before the top cube is destroyed, since the cube below was hanging
    // from it.
    if (auto* belowConnect = below->gameObject().getComponent<CubeConnect>())
      belowConnect->ConnectTransform = character ? &character->gameObject() : nullptr;
    if (character) character->transform().translate(engine::Vec3(0.f, -upDistance, 0.f));
    s.destroy(&top->gameObject());
    s.destroy(&gameObject());
    return;
  }
  // No cube would be left under the character: the bomb takes the last one and the run is lost.
  if (top) {
    s.destroy(&top->gameObject());
    s.destroy(&gameObject());
  }
  Lose();
}

void BounceCube::Blast() {
  // Enter, stay and the height check can all ask for this in the same frame; the guard makes it
  // happen once.
  if (!gameObject().isDestroying()) scene().destroy(&gameObject());
}

void BounceCube::Rebound() {
  engine::Rigidbody* body = rgb.get();
  if (!body) return;
  engine::Vec3 v = body->velocity();
  // The speed never falls below the largest seen: hits at -4 and then -2 both send the cube up at
  // 4.
  maxSpeedy = std::max(maxSpeedy, std::abs(v.y));
  body->setVelocity(engine::Vec3(v.x, maxSpeedy, v.z));
}

engine::FixedJoint* BounceCube::AddOrGetFixedJoint() {
  if (auto* j = gameObject().getComponent<engine::FixedJoint>()) return j;
  return gameObject().addComponent<engine::FixedJoint>();
}
