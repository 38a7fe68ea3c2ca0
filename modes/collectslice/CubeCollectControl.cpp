/*
 * Moves the collecting character and its cubes on each physics step: input is read first, then
 * everything runs forward, then the drag becomes one sideways step. That step is limited by the
 * character's distance to the walls and shared through sideStep_, so character and cubes shift by
 * the same amount.
 */
#include "modes/collectslice/CubeCollectControl.h"

#include <algorithm>

#include "core/GameStatusManager.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "modes/collectslice/CubePlayerAcard.h"
#include "modes/pushbounce/BaseCube.h"
#include "modes/pushbounce/BounceCube.h"

CubeCollectControl* CubeCollectControl::singleton = nullptr;
float CubeCollectControl::SlideSpeed = 0.3f;

namespace {
constexpr float kRunFactor = 30.f;
constexpr float kSteerFactor = 10.f;
constexpr const char* kCharacterName = "CuteCollectPlayer";

bool Playing() { return GameStatusManager::singleton && GameStatusManager::singleton->IfPlay(); }
}  // namespace

void CubeCollectControl::awake() {
  InputPub::awake();
  singleton = this;
  controlTime = now();
  ifTapGame = TapGame;
}

void CubeCollectControl::onDestroy() {
  // Clears the pointer only if it is still this object, so a newer instance stays registered.
  if (singleton == this) singleton = nullptr;
}

void CubeCollectControl::fixedUpdate() {
  ListenInput();
  ControlPlayer();
}

void CubeCollectControl::ControlPlayer() {
  engine::GameObject* holder = Player.get();
  if (!holder) return;
  engine::GameObject* character = holder->findChild(kCharacterName);
  std::vector<BaseCube*> cubes = holder->getComponentsInChildren<BaseCube>();
  // Cubes that have knocked a wall neither run nor steer from here on in this step.
  std::erase_if(cubes, [](const BaseCube* c) { return c->ifKnockWall; });

  if (Playing()) {
    if (character) PlayerRun(*character);
    for (BaseCube* c : cubes) PlayerRun(c->gameObject());
  }
  if (IfUpMouse() || !Playing() || !character) return;
  auto* acard = character->getComponent<CubePlayerAcard>();
  if (!acard) return;

  const float margin = BounceCube::upDistance;
  // At the wall and still dragging toward it, the character is set to its side position and the
  // cubes get no sideways step.
  if (acard->GetDistanceLeftWallX() <= margin && minusTwoDouchDistacne < 0.f) {
    acard->SetLeftSidePosition();
    return;
  }
  if (acard->GetDistanceRightWallX() >= -margin && minusTwoDouchDistacne > 0.f) {
    acard->SetRightSidePosition();
    return;
  }
  // The move of this step, bounded so that the character ends no closer than the margin to a wall.
  float step = GetMouchDistance() * SlideSpeed * kSteerFactor * scene().clock().fixedDeltaTime();
  // With a margin of 0.2 and the wall 0.5 away, the step may go down to -0.3. Inside the margin
  // the limit is 0, so the character is not pushed back out.
  if (acard->leftWall) step = std::max(step, std::min(0.f, margin - acard->GetDistanceLeftWallX()));
  // The right distance is negative on the near side of the wall: at -0.5 the step may reach 0.3.
  if (acard->rightWall) step = std::min(step, std::max(0.f, -margin - acard->GetDistanceRightWallX()));
  sideStep_ = step;
  for (BaseCube* c : cubes) PeopleControl(c->gameObject(), true);
  PeopleControl(*character, true);
}

void CubeCollectControl::PlayerRun(engine::GameObject& t) {
  const float dt = t.scene().clock().fixedDeltaTime();
  // At the initial SlideSpeed of 0.3 this is 9 units per second; changing SlideSpeed alters
  // steering too.
  t.transform().translate(t.transform().forward() * (SlideSpeed * kRunFactor * dt));
}

void CubeCollectControl::PeopleControl(engine::GameObject& t, bool ifMove) {
  if (!ifMove) return;
  t.transform().translate(t.transform().right() * sideStep_);
}

float CubeCollectControl::GetMouchDistance() const {
  return std::clamp(minusTwoDouchDistacne, -kMaxMouchDistance, kMaxMouchDistance);
}

void CubeCollectControl::SetLocalPositionZero(engine::GameObject& t) { t.transform().setLocalPosition(engine::Vec3(0.f)); }
