/*
 * Each late update picks one of three motions from the game state: easing after the boss, circling
 * the player, or easing after the player. Position goes through camera_smoothing::Toward, so a
 * long frame lands on the goal instead of passing it. Following also blends the rotation back to
 * the one saved in awake, which undoes the turning done by the orbit.
 */
#include "common/CameraFollowPlayer45Degree.h"

#include <cmath>

#include "common/CameraSmoothing.h"
#include "core/GameStatusManager.h"
#include "engine/Scene.h"
#include "modes/wallmelee/LongWeapon.h"

void CameraFollowPlayer45Degree::awake() { oriQuaternion = transform().rotation(); }

void CameraFollowPlayer45Degree::lateUpdate() {
  // A missing player stops the camera even in Win, where the boss is the target.
  if (!player) return;
  const GameState state = GameStatusManager::singleton ? GameStatusManager::singleton->gameState : GameState::Play;
  if (state == GameState::Win) {
    FollowTarger(boss.get(), kWinZAdjust, kWinXAdjust);
  } else if (state == GameState::WinPass) {
    orbit();
  } else {
    FollowTarger(player.get(), 0.f, 0.f);
  }
}

void CameraFollowPlayer45Degree::orbit() {
  const engine::Vec3 p = player->transform().position();
  const float a = static_cast<float>(degreeOfRotate) * 2.f * 3.14159265f / 360.f;
  // At 90 degrees the goal lies wonCircle along +z from the player.
  const engine::Vec3 goal(p.x + wonCircle * std::cos(a), p.y + kOrbitHeight, p.z + wonCircle * std::sin(a));
  transform().setPosition(camera_smoothing::Toward(transform().position(), goal, scene().clock().deltaTime(), rotateSpeed));
  // Aiming comes after the move, and is skipped when the camera sits on the player because no
  // direction exists there.
  if (glm::length(p - transform().position()) > 1e-5f) transform().lookAt(p);
  degreeOfRotate += 1;
}

void CameraFollowPlayer45Degree::FollowTarger(engine::GameObject* target, float zadjust, float xadjust) {
  if (!target) return;
  const engine::Vec3 p = target->transform().position();
  cameraX = p.x;
  cameraY = p.y;
  cameraZ = p.z;
  // A rod at level 50 shifts the goal by 50 x 0.02 = 1 unit toward -z.
  if (auto* rod = target->getComponentInChildren<LongWeapon>())
    cameraZ -= kBackOffPerLevel * static_cast<float>(rod->GetLevelNum());
  const float dt = scene().clock().deltaTime();
  const engine::Vec3 goal(cameraX + x + xadjust, cameraY + 2.f * y, cameraZ + z + zadjust);
  transform().setPosition(camera_smoothing::Toward(transform().position(), goal, dt, smooth));
  transform().setRotation(
      camera_smoothing::Nlerp(transform().rotation(), oriQuaternion, camera_smoothing::Fraction(rotateSpeed, dt)));
}
