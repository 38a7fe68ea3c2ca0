/*
 * Decides when the cube runner's character loses or wins, and measures and corrects its place
 * between the side walls. Two checks can lose the run, the fall test in each update and contact
 * with a "Wall", and both hand over to LevelManager's DieDeal only while GameStatusManager reports
 * play. The wall methods work on world x alone and do nothing, or return 0, without a wall.
 */
#include "modes/collectslice/CubePlayerAcard.h"

#include "common/JustFollowPlayer.h"
#include "core/GameStatusManager.h"
#include "core/LevelManager.h"
#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collision.h"
#include "engine/render/ParticleSystem.h"
#include "modes/pushbounce/BounceCube.h"

void CubePlayerAcard::awake() { ani = gameObject().getComponent<engine::Animator>(); }

void CubePlayerAcard::start() {
  if (JustFollowPlayer::singleton) JustFollowPlayer::singleton->player = &gameObject();
}

void CubePlayerAcard::update() { CheckFall(); }

// The test uses world height and includes the limit itself, so exactly kFallY already loses. A
// subclass that overrides update has to call this itself to keep the fall rule.
void CubePlayerAcard::CheckFall() {
  GameStatusManager* gsm = GameStatusManager::singleton;
  if (!gsm || !gsm->IfPlay()) return;
  if (transform().position().y <= kFallY && LevelManager::singleston) LevelManager::singleston->DieDeal();
}

void CubePlayerAcard::onCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->compareTag("Wall")) return;
  // A wall met after the level is over (a passed finish, an earlier loss) changes nothing.
  GameStatusManager* gsm = GameStatusManager::singleton;
  if (!gsm || !gsm->IfPlay()) return;
  if (LevelManager::singleston) LevelManager::singleston->DieDeal();
}

// The common win is reported first; the effect is optional, so an empty celeSystem still wins the
// level.
void CubePlayerAcard::WinDeal() {
  if (GameStatusManager::singleton) GameStatusManager::singleton->GameWin();
  if (engine::ParticleSystem* p = celeSystem.get()) p->play();
}

float CubePlayerAcard::GetDistanceLeftWallX() const {
  const engine::GameObject* wall = leftWall.get();
  return wall ? transform().position().x - wall->transform().position().x : 0.f;
}

// Negative while the character is between the walls: at x 2 with the right wall at x 5 the result
// is -3. Callers comparing it with a margin must allow for the sign.
float CubePlayerAcard::GetDistanceRightWallX() const {
  const engine::GameObject* wall = rightWall.get();
  return wall ? transform().position().x - wall->transform().position().x : 0.f;
}

void CubePlayerAcard::SetLeftSidePosition() {
  const engine::GameObject* wall = leftWall.get();
  if (!wall) return;
  engine::Vec3 p = transform().position();
  p.x = wall->transform().position().x + BounceCube::upDistance;
  transform().setPosition(p);
}

void CubePlayerAcard::SetRightSidePosition() {
  const engine::GameObject* wall = rightWall.get();
  if (!wall) return;
  engine::Vec3 p = transform().position();
  p.x = wall->transform().position().x - BounceCube::upDistance;
  transform().setPosition(p);
}
