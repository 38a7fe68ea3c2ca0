/*
 * Drives the hint from the game state: each update shows or hides the finger, places it and
 * advances its pulse. start must run first, because it stores the rest position from which both
 * placements are derived. The circle and trail dot helpers stand apart from that update and work
 * only when called.
 */
#include "input/FingerShow.h"

#include <cmath>
#include <numbers>

#include "core/GameStatusManager.h"
#include "drawing/DrawTrail.h"
#include "engine/Scene.h"
#include "engine/ui/Widgets.h"
#include "input/ShowHideObject.h"

FingerShow* FingerShow::singleton = nullptr;

void FingerShow::awake() { singleton = this; }

void FingerShow::onDestroy() {
  // Cleared only if it still points here, so an instance that woke later keeps its place.
  if (singleton == this) singleton = nullptr;
}

void FingerShow::start() {
  const engine::Vec2 screen = scene().input().screenSize();
  originalPosition = engine::Vec3(0.5f * screen.x, 0.5f * screen.y, 0.5f * screen.x);
  transform().setPosition(originalPosition);
  ShowFinger(false);
  showTextPanel(false);
}

void FingerShow::ShowFinger(bool shown) { ShowHideObject::SetShown(ShowHideObject::GroupOf(gameObject()), shown); }

void FingerShow::showTextPanel(bool shown) {
  engine::UiText* text = showText.get();
  if (!text) return;
  // The text's own group; else the group of the panel it sits on, so a backdrop hides with it.
  engine::GameObject& label = text->gameObject();
  engine::CanvasGroup* group = label.getComponent<engine::CanvasGroup>();
  if (!group)
    if (engine::Transform* panel = label.transform().parent()) group = panel->gameObject().getComponent<engine::CanvasGroup>();
  if (!group) group = &ShowHideObject::GroupOf(label);
  ShowHideObject::SetShown(*group, shown);
}

void FingerShow::SetText(const std::string& text) {
  if (engine::UiText* t = showText.get()) t->text = text;
}

void FingerShow::HaveActionAndPlay() {
  GameStatusManager* gsm = GameStatusManager::singleton;
  // Any other state is left alone, so a late call cannot pull a won game back into Play.
  if (gsm && gsm->gameState == GameState::DirectPlay) gsm->gameState = GameState::Play;
}

void FingerShow::update() {
  // Without a manager the state reads as WaitPlay, which keeps the hint hidden.
  const GameState state = GameStatusManager::singleton ? GameStatusManager::singleton->gameState : GameState::WaitPlay;
  if (state != GameState::DirectPlay && state != GameState::Win) {
    ShowFinger(false);
    showTextPanel(false);
    return;
  }
  ShowFinger(true);
  if (state == GameState::DirectPlay) {
    showTextPanel(true);
    transform().setPosition(originalPosition);
  } else {
    // On a 1000 x 500 screen the rest position (500, 250) becomes (800, 100).
    transform().setPosition(
        engine::Vec3(kWinX * originalPosition.x, kWinY * originalPosition.y, originalPosition.z));
  }
  pulse();
}

// Runs only while the finger is shown, so the pulse resumes at the scale where it stopped. One way
// takes about five frames: (2 - 1.6) / 0.08.
void FingerShow::pulse() {
  // Turning by direction rather than by flipping the sign keeps the pulse from sticking at an end
  // where rounding leaves the scale a hair past the turning point.
  if (scaleNum <= kMinScale) addNum = std::fabs(addNum);
  if (scaleNum >= kMaxScale) addNum = -std::fabs(addNum);
  scaleNum += addNum;
  transform().setLocalScale(engine::Vec3(scaleNum, scaleNum, 1.f));
}

engine::Vec3 FingerShow::GetVector3FromDegree(int32_t d) {
  // Degrees become radians, counted counter-clockwise from the right: 90 gives the point
  // fingerCircle above the centre, and negative angles run clockwise.
  const double r = static_cast<double>(d) * 2.0 * std::numbers::pi / 360.0;
  fingerY = circlePosition.y + fingerCircle * static_cast<float>(std::sin(r));
  fingerX = circlePosition.x + fingerCircle * static_cast<float>(std::cos(r));
  return {fingerX, fingerY, 0.f};
}

void FingerShow::MoveDrawTrail(engine::Vec3 nowPosition) {
  if (!DrawTrail::singleTon) return;
  // Until a first dot exists, the distance is measured from the initial oldClickPosition, the
  // origin.
  if (glm::distance(nowPosition, oldClickPosition) >= DrawTrail::singleTon->twoClickDistance)
    createTailObject(nowPosition);
}

void FingerShow::createTailObject(engine::Vec3 createPosition) {
  DrawTrail* trail = DrawTrail::singleTon;
  // Without a trail or its template no dot is made and oldClickPosition stays unchanged.
  if (!trail || !trail->PrintTemplateUiTail) return;
  engine::GameObject* dot =
      scene().instantiate(*trail->PrintTemplateUiTail, createPosition, engine::kIdentity, &trail->transform());
  // The next MoveDrawTrail measures its spacing from here, also after a direct call to this
  // method.
  oldClickPosition = createPosition;
  tailList.emplace_back(dot);
}
