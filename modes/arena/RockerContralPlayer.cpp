/*
 * Turns raw touches, or the mouse when there are no touches, into a stick direction and a camera
 * slide. Each frame update picks one of the two rule sets, which start, feed and end the two
 * controls. contralFinger and moveMapFinger tie each control to the finger that began it, so both
 * can run at once with different fingers. Ending the stick control zeroes its output, so a reader
 * of inputH and inputV sees no direction from then on.
 */
#include "modes/arena/RockerContralPlayer.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiRect.h"
#include "modes/arena/SkillTouchControl.h"

namespace PelunControl {

namespace {

// An unset object or one without a UiRect counts as width 0, so the knob's travel can still be
// computed.
float widthOf(const engine::GameObject* o) {
  const auto* r = o ? o->getComponent<engine::UiRect>() : nullptr;
  return r ? r->width() : 0.f;
}

bool ended(const engine::Touch& t) {
  return t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
}

}  // namespace

void RockerContralPlayer::start() {
  skill = gameObject().findChild("SolidBallImg");
  engine::Camera* cam = engine::Camera::main(scene());
  // A rig assigned in the settings is kept; the main camera's object is only the fallback.
  if (!CameFather && cam) CameFather = &cam->gameObject();
  const engine::Input& in = scene().input();
  // On a 1920 x 1080 screen this gives (192, 108).
  oriContralPosition = engine::Vec3(0.1f * in.screenWidth(), 0.1f * in.screenHeight(), 0.f);
  transform().setPosition(oriContralPosition);
  if (cam) {
    m_Cam = &cam->gameObject();
  } else {
    engine::log::info(
        "Warning: no main camera found. Third person character needs a Camera tagged \"MainCamera\", for "
        "camera-relative controls.");
  }
}

void RockerContralPlayer::update() {
  engine::Input& in = scene().input();
  if (in.keyDown("Escape")) scene().requestQuit();
  if (in.touchCount() > 0) {
    touchRules();
  } else {
    // A stick held by the mouse keeps contralFinger at -1, which is how the check below tells it
    // from one held by a finger.
    mouseRules();
    // A finger that held the stick or the rig and vanished with every other touch lets go.
    if (ifContral && contralFinger >= 0) cancleContral();
    if (ifMoveMap) cancleContralMap();
  }
}

void RockerContralPlayer::touchRules() {
  for (const engine::Touch& t : scene().input().touches()) {
    const bool began = t.phase == engine::TouchPhase::Began;
    const float x = t.position.x, y = t.position.y;
    // One control per new press: the pad first, then the stick, then the rig.
    bool taken = began && padClaims(t.position);
    // A finger that lands here only places the base; the direction stays (0, 0) until a later
    // frame feeds its position to contral.
    if (began && !taken && ifInTouchArea(x, y) && !ifContral) {
      contralFinger = t.fingerId;
      startContral(t.position);
      taken = true;
    } else if (ifContral && t.fingerId == contralFinger) {
      contral(x, y);
    }
    // Tested after the branch above, so a finger's last position is still applied before the stick
    // resets.
    if (ifContral && ended(t) && t.fingerId == contralFinger) cancleContral();
    if (began && !taken && ifInTouchMapArea(x, y) && !ifMoveMap) {
      moveMapFinger = t.fingerId;
      startContralMap(t.position);
    } else if (ifMoveMap && t.fingerId == moveMapFinger) {
      contralMap(t);
    }
    if (ifMoveMap && ended(t) && t.fingerId == moveMapFinger) cancleContralMap();
  }
  // Catches a finger that left the touch list without an Ended or Canceled phase while other
  // touches remain.
  if (ifContral && ifNoMyFigner()) cancleContral();
  if (ifMoveMap && !fingerPresent(moveMapFinger)) cancleContralMap();
}

void RockerContralPlayer::mouseRules() {
  const engine::Input& in = scene().input();
  const engine::Vec2 p = in.mousePosition();
  if (in.mouseButton(0)) {
    if (in.mouseButtonDown(0) && ifInTouchArea(p.x, p.y) && !padClaims(p)) startContral(p);
    if (ifContral && !in.mouseButtonUp(0)) contral(p.x, p.y);
  }
  // Runs on a release even if the stick was not held; it then only writes the rest values again.
  if (in.mouseButtonUp(0)) cancleContral();
}

// The pad's readiness is not asked, so a press on the pad during its cool-down is still kept from
// the stick and the rig.
bool RockerContralPlayer::padClaims(engine::Vec2 p) const {
  const SkillTouchControl* pad = skillPad.get();
  return pad && pad->isActiveAndEnabled() && pad->ifInTouchArea(p.x, p.y);
}

bool RockerContralPlayer::fingerPresent(int id) const {
  for (const engine::Touch& t : scene().input().touches())
    if (t.fingerId == id) return true;
  return false;
}

bool RockerContralPlayer::ifNoMyFigner() const { return !fingerPresent(contralFinger); }

bool RockerContralPlayer::ifInTouchArea(float x, float y) const {
  // On a 1000-pixel-wide screen x runs from 40 to 600. The map area also includes 600; a new press
  // there goes to the stick if it is free, because the stick is tried first.
  const double w = scene().input().screenWidth(), h = scene().input().screenHeight();
  const double px = x, py = y;
  return px >= 0.04 * w && px <= 0.6 * w && py >= 0.1 * h && py <= 0.77 * h;
}

bool RockerContralPlayer::ifInTouchMapArea(float x, float) const {
  const double w = scene().input().screenWidth();
  const double px = x;
  return px >= 0.6 * w && px <= 0.99 * w;
}

void RockerContralPlayer::startContral(engine::Vec2 startMouse) {
  ifContral = true;
  transform().setPosition(engine::Vec3(startMouse, 0.f));
}

void RockerContralPlayer::contral(float touchX, float touchY) {
  if (!ifContral) return;
  // The base stays where the press put it, so the direction is measured from that point and not
  // from the previous frame.
  const engine::Vec3 base = transform().position();
  const engine::Vec2 d(touchX - base.x, touchY - base.y);
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  distance = len;
  // Avoids dividing by zero; a finger exactly on the base leaves the knob and the previous
  // direction unchanged.
  if (len == 0.f) return;
  const float s = transform().localScale().x;
  // With a base 200 wide, a knob image 80 wide and scale 1, r is 100 - 40 = 60. A finger 100
  // pixels away is then pulled back by 40, which puts the knob 60 from the base.
  const float r = 0.5f * widthOf(&gameObject()) * s - 0.5f * widthOf(skill.get()) * s;
  const engine::Vec2 knob = len < r ? engine::Vec2(touchX, touchY) : engine::Vec2(touchX, touchY) - d / len * (len - r);
  if (engine::GameObject* ball = solidBall.get()) ball->transform().setPosition(engine::Vec3(knob, 0.f));
  // Dividing by the length drops the drag distance: an offset of (30, 40) has length 50 and gives
  // (0.6, 0.8).
  inputH = moveX = d.x / len;
  inputV = moveZ = d.y / len;
}

void RockerContralPlayer::cancleContral() {
  contralFinger = -1;
  ifContral = false;
  transform().setPosition(oriContralPosition);
  if (engine::GameObject* ball = solidBall.get()) ball->transform().setPosition(oriContralPosition);
  inputH = inputV = moveX = moveZ = 0.f;
}

void RockerContralPlayer::contralMap(const engine::Touch& touch) {
  const engine::Vec2 d = touch.deltaPosition;
  // Skips a finger that did not move this frame. Otherwise a 100-pixel drag to the right slides
  // the rig 100 x 0.005 = 0.5 along x, and vertical travel goes to z.
  if (std::sqrt(d.x * d.x + d.y * d.y) <= 0.00001f) return;
  if (engine::GameObject* rig = CameFather.get())
    rig->transform().translate(engine::Vec3(kMapSlidePerPixel * d.x, 0.f, kMapSlidePerPixel * d.y));
}

void RockerContralPlayer::startContralMap(engine::Vec2) { ifMoveMap = true; }

void RockerContralPlayer::cancleContralMap() {
  ifMoveMap = false;
  moveMapFinger = -1;
}

}  // namespace PelunControl
