/*
 * Decides each frame, from the game state and DrawingFinger, whether the picture is visible, and
 * moves it while it is. The drawn height is worked out once in start, so later scale changes do
 * not count.
 */
#include "input/PlayFingerShow.h"

#include <cmath>

#include "core/GameStatusManager.h"
#include "engine/GameObject.h"
#include "engine/ui/UiRect.h"
#include "input/MyInput.h"

PlayFingerShow* PlayFingerShow::singleton = nullptr;

void PlayFingerShow::awake() {
  InitInFather();
  singleton = this;
}

void PlayFingerShow::onDestroy() {
  if (singleton == this) singleton = nullptr;
}

void PlayFingerShow::start() {
  const auto* rect = gameObject().getComponent<engine::UiRect>();
  const engine::Transform* parent = transform().parent();
  // A 200 pixel rectangle with parent scale 1.5 and own scale 0.5 gives 150, so a touch at y 400
  // puts the picture at 325. Without a rectangle the height is 0.
  height = (rect ? rect->height() : 0.f) * (parent ? parent->localScale().y : 1.f) * transform().localScale().y;
}

void PlayFingerShow::FolowMouse(engine::Vec3 input) {
  if (!std::isfinite(input.x) || !std::isfinite(input.y)) return;
  transform().setPosition(engine::Vec3(input.x, input.y - 0.5f * height, 0.f));
}

void PlayFingerShow::lateUpdate() {
  DrawingFinger finger;
  const bool playing = GameStatusManager::singleton && GameStatusManager::singleton->gameState == GameState::Play;
  if (playing && DrawingFinger::Read(finger) && finger.status == MouseStatus::Touching) {
    Show();
    FolowMouse(engine::Vec3(finger.position, 0.f));
  } else {
    Hide();
  }
}
