/*
 * Polls once per frame and turns touches, or else the mouse, into StartInputDeal, MoveInputDeal
 * and EndInputDeal, which pass positions to the stroke capture and the screen hints. startContral
 * gates the moves: a beginning press raises it, and either a tap that starts the game or
 * endGesture lowers it. DrawingFinger::Read gives the trail and the finger hint one view of the
 * finger, whichever reader the scene holds.
 */
#include "input/MyInput.h"

#include <cmath>

#include "core/GameStatusManager.h"
#include "core/TapStartShow.h"
#include "drawing/DrawTrail.h"
#include "drawing/MouseDraw.h"
#include "engine/Scene.h"
#include "input/InputManager.h"
#include "input/InputPub.h"
#include "input/PlayFingerShow.h"

MyInput* MyInput::singleton = nullptr;

namespace {
bool finite(engine::Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }
}  // namespace

void MyInput::awake() {
  singleton = this;
  // Equal to the current time, which the lock test in StartInputDeal lets through, so the first
  // tap already counts.
  controlTime = now();
}

void MyInput::onDestroy() {
  if (singleton == this) singleton = nullptr;
}

float MyInput::now() const { return scene().clock().time(); }

void MyInput::Reset() { controlTime = now() + kResetLock; }

// On a screen 1000 pixels high the limit is 920, inclusive; x plays no part.
bool MyInput::ifInTouchArea(float, float y) const { return y <= kTouchAreaTop * scene().input().screenHeight(); }

engine::Vec3 MyInput::InputPosition() const {
  if (iftouch) return movePosition;
  const engine::Vec2 p = scene().input().mousePosition();
  return {p.x, p.y, 0.f};
}

MouseStatus MyInput::fingerStatus() const {
  if (!startContral) return MouseStatus::End;
  return ifMove ? MouseStatus::Touching : MouseStatus::Start;
}

void MyInput::update() {
  const engine::Input& in = scene().input();
  iftouch = in.touchCount() > 0;
  if (!iftouch) {
    const engine::Vec2 m = in.mousePosition();
    if (!finite(m)) return;
    const engine::Vec3 pointer(m.x, m.y, 0.f);
    finger_ = m;
    if (in.mouseButtonDown(0)) {
      // Raised before StartInputDeal, because that call lowers it again when the press starts the
      // game. Holding the button afterwards then feeds no moves.
      startContral = true;
      StartInputDeal(pointer);
    } else if (startContral && in.mouseButton(0)) {
      ifMove = true;
      MoveInputDeal(pointer);
    }
    // Not gated by startContral, so EndInputDeal also runs when the press that started the game is
    // released.
    if (in.mouseButtonUp(0)) endGesture(pointer);
    return;
  }
  for (int i = 0; i < in.touchCount(); ++i) {
    const engine::Touch t = in.touch(i);  // copied: starting the game may change what the scene holds
    if (!finite(t.position)) continue;
    finger_ = t.position;
    if (t.phase == engine::TouchPhase::Began) {
      startContral = true;
      // The stored position of the previous move or release, as the touch path always had it; it only
      // matters to a tap in WaitPlay that did not start the game, which neither draws nor trails.
      StartInputDeal(movePosition);
    } else if (startContral) {
      ifMove = true;
      movePosition = engine::Vec3(t.position.x, t.position.y, 0.f);
      MoveInputDeal(movePosition);
    }
    // With a gesture in progress, the ending touch was already fed as a move above, so the stroke
    // gets its last point before it is closed.
    if (t.phase == engine::TouchPhase::Ended) endGesture(engine::Vec3(t.position.x, t.position.y, 0.f));
  }
}

// The gesture flags are cleared before EndInputDeal, so anything it calls already sees the gesture
// as over.
void MyInput::endGesture(engine::Vec3 at) {
  ifUp = true;
  startContral = false;
  ifMove = false;
  contralFinger = -1;
  movePosition = at;
  EndInputDeal(at);
}

void MyInput::StartInputDeal(engine::Vec3 p) {
  GameStatusManager* gsm = GameStatusManager::singleton;
  // Only the beginning of a press is limited to WaitPlay. In other states startContral stays
  // raised and the moves that follow still reach MouseDraw.
  if (!gsm || gsm->gameState != GameState::WaitPlay || controlTime > now()) return;
  if (TapStartShow::singleton && TapStartShow::singleton->ClickStartNow()) {
    // The tap that starts the game begins no gesture.
    startContral = false;
    ifMove = false;
    return;
  }
  if (MouseDraw::singleTon) MouseDraw::singleTon->StartInputAction(p);
  if (DrawTrail::singleTon) DrawTrail::singleTon->oldClickPosition = engine::Vec2(p.x, p.y);
}

void MyInput::MoveInputDeal(engine::Vec3 p) {
  if (MouseDraw::singleTon) MouseDraw::singleTon->MoveInputAction(p);
  if (PlayFingerShow::singleton) PlayFingerShow::singleton->FolowMouse(engine::Vec3(p.x, p.y, 0.f));
}

void MyInput::EndInputDeal(engine::Vec3) {
  if (MouseDraw::singleTon) MouseDraw::singleTon->EndInputAction();
}

// Writes to out only on success, so on false the caller's values stay as they were.
bool DrawingFinger::Read(DrawingFinger& out) {
  if (InputManager::singleton)
    if (InputPub* pub = InputManager::singleton->inputPub.get()) {
      out.status = pub->mouseStatus;
      out.position = pub->ThisMousePosition;
      return true;
    }
  if (MyInput* mine = MyInput::singleton) {
    out.status = mine->fingerStatus();
    out.position = mine->fingerPosition();
    return true;
  }
  return false;
}
