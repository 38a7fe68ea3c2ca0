/*
 * Registers itself and saves its pose in awake, then each late update either eases after the boss
 * or the player or returns to that pose.
 */
#include "common/JustFollowPlayer.h"

#include "common/CameraSmoothing.h"
#include "core/GameStatusManager.h"
#include "engine/Scene.h"

JustFollowPlayer* JustFollowPlayer::singleton = nullptr;

void JustFollowPlayer::awake() {
  singleton = this;
  oriQuaternion = transform().rotation();
  oriPisition = transform().position();
}

void JustFollowPlayer::onDestroy() {
  // A newer instance may have taken the slot, and its registration must survive.
  if (singleton == this) singleton = nullptr;
}

void JustFollowPlayer::lateUpdate() {
  if (!player) return;
  const GameState state = GameStatusManager::singleton ? GameStatusManager::singleton->gameState : GameState::Play;
  if (state == GameState::Win) {
    FollowTarger(boss.get(), kWinZAdjust, 0.f);
  } else if (state == GameState::WaitPlay) {
    // Set directly with no smoothing, so following later begins from the saved pose.
    transform().setPositionAndRotation(oriPisition, oriQuaternion);
  } else {
    FollowTarger(player.get(), 0.f, 0.f);
  }
}

void JustFollowPlayer::FollowTarger(engine::GameObject* target, float zadjust, float) {
  if (!target) return;
  const engine::Vec3 p = target->transform().position();
  cameraX = p.x;
  cameraY = p.y;
  cameraZ = p.z;
  // With the default z of 5, the Win goal lies at boss z + 5 - 10, or 5 units below the boss's z.
  const engine::Vec3 goal(cameraX + x, cameraY + y, cameraZ + z + zadjust);
  transform().setPosition(camera_smoothing::Toward(transform().position(), goal, scene().clock().deltaTime(), smooth));
}
