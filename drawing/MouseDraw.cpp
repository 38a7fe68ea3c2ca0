/*
 * Builds a staircase from the finger's movement, driven by the gesture controller in update or by
 * direct calls to the stroke methods. StartInputAction places the first step, MoveInputAction adds
 * steps as the finger gets far enough from the last sample, and EndInputAction closes the stroke.
 * oldClickPosition tracks the path on the screen while lastCreateObject tracks it in the world, so
 * the two must advance together.
 */
#include "drawing/MouseDraw.h"

#include <cmath>

#include "core/AudioManager.h"
#include "core/GameStatusManager.h"
#include "engine/Scene.h"
#include "input/InputManager.h"
#include "input/InputPub.h"

MouseDraw* MouseDraw::singleTon = nullptr;

namespace {
bool finite(engine::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

InputPub* activeController() {
  return InputManager::singleton ? InputManager::singleton->inputPub.get() : nullptr;
}
}  // namespace

void MouseDraw::awake() {
  singleTon = this;
  // A tap in WaitPlay that did not start the game still begins a stroke.
  InputPub::startInputAction = [](engine::Vec2 p) {
    // The callback looks up the current instance at call time, so it holds no pointer to a
    // MouseDraw that may be gone.
    if (MouseDraw::singleTon) MouseDraw::singleTon->StartInputAction(engine::Vec3(p.x, p.y, 0.f));
  };
}

void MouseDraw::onDestroy() {
  // Only the current instance may unhook the callback; an older one would otherwise cut off its
  // successor.
  if (singleTon != this) return;
  singleTon = nullptr;
  InputPub::startInputAction = nullptr;
}

bool MouseDraw::CheckIfDoAction() const {
  if (!GameStatusManager::singleton) return false;
  const GameState s = GameStatusManager::singleton->gameState;
  return s == GameState::Play || s == GameState::DirectPlay;
}

void MouseDraw::update() {
  InputPub* pub = activeController();
  if (!pub || !GameStatusManager::singleton) return;
  if (GameStatusManager::singleton->gameState == GameState::Play && pub->mouseStatus == MouseStatus::Touching)
    MoveInputAction(engine::Vec3(pub->ThisMousePosition.x, pub->ThisMousePosition.y, 0.f));
  // End may be seen on several frames; after the first, lastCreateObject is empty and the call
  // changes nothing.
  if (pub->mouseStatus == MouseStatus::End) EndInputAction();
}

engine::Vec3 MouseDraw::fingerNow() const {
  // The point this call was fed: the gesture controller's current position on the per-frame drive,
  // or the caller's own finger position when a touch reader feeds the stroke directly.
  return lastFed_;
}

void MouseDraw::StartInputAction(engine::Vec3 input) {
  if (!CheckIfDoAction() || !finite(input)) return;
  // On a screen 1000 pixels high, a touch at y = 950 begins nothing and one at 900 does.
  if (scene().input().screenHeight() * kTopBand < input.y) return;
  lastFed_ = input;
  oldClickPosition = input;
  ClearStair();
  engine::GameObject* marker = startObject.get();
  const engine::Vec3 at = marker ? marker->transform().position() : transform().position();
  // The kNoSample mark makes createStepObject stop after this one step, keeping oldClickPosition
  // at the touch point.
  createStepObject(at, engine::Vec3(0.f, kNoSample, 0.f));
}

void MouseDraw::MoveInputAction(engine::Vec3 input) {
  if (!finite(input)) return;
  // With no current step, a move begins a fresh stroke, which also clears the steps of the
  // previous one.
  if (!lastCreateObject) {
    StartInputAction(input);
    return;
  }
  lastFed_ = input;
  const engine::Vec3 d = input - oldClickPosition;
  const float len = glm::length(d);
  if (len < twoClickDistance) return;
  nextStep(d / len);
}

// Needs a live lastCreateObject, which MoveInputAction has checked. With scale 0.1, a direction of
// (0.6, 0.8) raises the next step by 0.08 and moves it 0.06 forward.
engine::GameObject* MouseDraw::nextStep(engine::Vec3 n) {
  const engine::Vec3 last = lastCreateObject->transform().position();
  return createStepObject(engine::Vec3(last.x, last.y + n.y * scale, last.z + n.x * scale),
                          oldClickPosition + n * twoClickDistance);
}

// Returns the first step made by this call, while lastCreateObject ends up at the newest; without
// a template it returns null.
engine::GameObject* MouseDraw::createStepObject(engine::Vec3 position, engine::Vec3 sample) {
  if (!PrintTemplate) return nullptr;
  engine::GameObject* first = nullptr;
  // A fast finger gets every intermediate step in the same frame: after each sample, as long as the
  // finger is still a sampling distance ahead, the next step follows at once.
  for (;;) {
    engine::GameObject* step = scene().instantiate(*PrintTemplate, position, engine::kIdentity, &transform());
    stairList.emplace_back(step);
    lastCreateObject = step;
    if (!first) first = step;
    if (sample.y == kNoSample) break;
    oldClickPosition = sample;
    if (AudioManager::singleton) AudioManager::singleton->PlayshortWood();
    const engine::Vec3 p = fingerNow();
    const engine::Vec3 d = p - oldClickPosition;
    const float len = glm::length(d);
    // With samples every 20 pixels, the last at x = 100 and the finger at 165, steps follow for
    // 120, 140 and 160; the remaining 5 pixels wait for more movement.
    if (!(len >= twoClickDistance)) break;
    const engine::Vec3 n = d / len;
    position = engine::Vec3(position.x, position.y + n.y * scale, position.z + n.x * scale);
    sample = oldClickPosition + n * twoClickDistance;
  }
  return first;
}

void MouseDraw::EndInputAction() {
  // If the state has already left play when the finger lifts, the last step is not swapped and
  // lastCreateObject is kept.
  if (!CheckIfDoAction()) return;
  if (engine::GameObject* last = lastCreateObject.get()) lastObjectDeal(last);
  lastCreateObject.reset();
}

void MouseDraw::lastObjectDeal(engine::GameObject* obstaclesObject) {
  // Without an end template the ordinary last step stays in place.
  if (!obstaclesObject || !LastPrintTemplate) return;
  engine::GameObject* end = scene().instantiate(*LastPrintTemplate, obstaclesObject->transform().position(),
                                                obstaclesObject->transform().rotation(), &transform());
  // The end step joins stairList so that the next ClearStair removes it as well.
  lastCreateObject = end;
  stairList.emplace_back(end);
  scene().destroy(obstaclesObject);
}

void MouseDraw::ClearStair() {
  for (auto& h : stairList)
    if (engine::GameObject* o = h.get()) scene().destroy(o);
  stairList.clear();
}
