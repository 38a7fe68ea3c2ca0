/*
 * Tracks one aiming press from start to end and calls the virtual Action when it is released.
 * Touches take precedence over the mouse, and each frame one rule set moves the aim through
 * startContral, contral and then cancleContral or dropContral. ifContral says an aim is running,
 * and contralFinger names its finger or stays -1 for the mouse. Both endings share endAim, which
 * differs only in whether it fires.
 */
#include "modes/arena/SkillTouchControl.h"

#include <cmath>

#include "common/MyMath.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiRect.h"
#include "modes/arena/SkillCoolingManager.h"

namespace PelunControl {

float SkillTouchControl::skillAngle = 0.f;

namespace {

float widthOf(const engine::GameObject* o) {
  const auto* r = o ? o->getComponent<engine::UiRect>() : nullptr;
  return r ? r->width() : 0.f;
}

void setShown(const engine::Handle<engine::GameObject>& o, bool on) {
  if (engine::GameObject* g = o.get()) g->setActive(on);
}

}  // namespace

void SkillTouchControl::start() {
  engine::GameObject& self = gameObject();
  solidBall = self.findChild("SolidBallImg");
  circle = self.findChild("Circle");
  skill = self.findChild("skill");
  myArrow = self.findChild("MyArrow");
  // Must follow the lookups, as it works through the handles just filled; setShown ignores those
  // that found nothing.
  hideCircle();
  // The knob's place in the layout is read before any aim moves it, and endAim puts it back there.
  if (solidBall) oriContralPosition = solidBall->transform().position();
  if (skill) skillCoolingManager = skill->getComponent<SkillCoolingManager>();
  if (!player) engine::log::info("if u want to show the player ShowSkillDirect,init the player");
}

bool SkillTouchControl::ready() const {
  const SkillCoolingManager* m = skillCoolingManager.get();
  // Without a cool-down component the skill counts as ready at all times.
  return !m || m->ready();
}

void SkillTouchControl::update() {
  if (scene().input().touchCount() > 0) {
    touchRules();
  } else {
    // During the cool-down the mouse rules are skipped as a whole, so a press made then is not
    // picked up later: a start needs the frame in which the button goes down.
    if (ready()) mouseRules();
    // A finger that aimed and vanished with every other touch fires nothing.
    if (ifContral && contralFinger >= 0) dropContral();
  }
}

void SkillTouchControl::touchRules() {
  for (const engine::Touch& t : scene().input().touches()) {
    const bool began = t.phase == engine::TouchPhase::Began;
    // Readiness is asked only for the press; once an aim has begun, this finger is followed
    // without asking again.
    if (began && ready() && ifInTouchArea(t.position.x, t.position.y) && !ifContral) {
      contralFinger = t.fingerId;
      startContral(t.position);
    } else if (ifContral && t.fingerId == contralFinger) {
      contral(t.position.x, t.position.y);
    }
    // Comes after the branch above, so a finger that ends has already updated the aim with its
    // last position when the skill fires.
    if (ifContral && t.fingerId == contralFinger) {
      if (t.phase == engine::TouchPhase::Ended) cancleContral();
      else if (t.phase == engine::TouchPhase::Canceled) dropContral();
    }
  }
  // Handles an aiming finger that is gone from the list while other touches remain; without it the
  // aim would stay open.
  if (ifContral && ifNoMyFigner()) dropContral();
}

void SkillTouchControl::mouseRules() {
  const engine::Input& in = scene().input();
  const engine::Vec2 p = in.mousePosition();
  if (in.mouseButton(0)) {
    if (in.mouseButtonDown(0) && ifInTouchArea(p.x, p.y)) startContral(p);
    if (ifContral && !in.mouseButtonUp(0)) contral(p.x, p.y);
  }
  // A release that follows no aim fires nothing, because endAim checks ifContral before it calls
  // Action.
  if (in.mouseButtonUp(0)) cancleContral();
}

bool SkillTouchControl::ifInTouchArea(float x, float y) const {
  const engine::GameObject* button = skill.get();
  if (!button) return false;
  const engine::Vec3 at = button->transform().position();
  float g = 1.f;
  // g stays 1 when the button has no parent or no grandparent.
  if (const engine::Transform* parent = button->transform().parent())
    if (const engine::Transform* grand = parent->parent()) g = grand->localScale().x;
  const float dx = x - at.x, dy = y - at.y;
  // A button 97 wide with g at 1 gives a radius of (97 + 3) x 1 x 1.5 = 150 pixels; a press at
  // exactly 150 is outside.
  return std::sqrt(dx * dx + dy * dy) < (widthOf(button) + 3.f) * g * 1.5f;
}

bool SkillTouchControl::ifNoMyFigner() const {
  for (const engine::Touch& t : scene().input().touches())
    if (t.fingerId == contralFinger) return false;
  return true;
}

void SkillTouchControl::showCircle() {
  setShown(circle, true);
  setShown(solidBall, true);
  // The arrow shows the aim over the hero, so without a hero it is left as it is.
  if (player) setShown(myArrow, true);
}

void SkillTouchControl::hideCircle() {
  setShown(circle, false);
  setShown(solidBall, false);
  if (player) setShown(myArrow, false);
}

void SkillTouchControl::startContral(engine::Vec2 startMouse) {
  ifContral = true;
  showCircle();
  // Only the knob jumps to the press. The pad's own object stays put, and contral measures the aim
  // from that object.
  if (engine::GameObject* ball = solidBall.get()) ball->transform().setPosition(engine::Vec3(startMouse, 0.f));
}

void SkillTouchControl::contral(float touchX, float touchY) {
  if (!ifContral) return;
  const engine::Vec3 base = transform().position();
  const engine::Vec2 d(touchX - base.x, touchY - base.y);
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  distance = len;
  // With no offset there is no direction to compute, so the previous aim is kept and a division by
  // zero avoided.
  if (len == 0.f) return;
  const float s = transform().localScale().x;
  // A pad 300 wide, a button 90 wide and scale 1 give r = 150 - 30 = 120; a finger 200 away leaves
  // the knob 120 from the centre.
  const float r = 0.5f * widthOf(&gameObject()) * s - widthOf(skill.get()) / 3.f * s;
  const engine::Vec2 knob = len < r ? engine::Vec2(touchX, touchY) : engine::Vec2(touchX, touchY) - d / len * (len - r);
  if (engine::GameObject* ball = solidBall.get()) ball->transform().setPosition(engine::Vec3(knob, 0.f));
  inputH = d.x / len;
  inputV = d.y / len;
  ShowSkillDirect(d.x, d.y);
}

void SkillTouchControl::ShowSkillDirect(float dx, float dy) {
  // Stored before the check below, so the raw offset is kept up to date even without an arrow or a
  // hero.
  minusX = dx;
  minusY = dy;
  engine::GameObject* arrow = myArrow.get();
  engine::GameObject* hero = player.get();
  if (!arrow || !hero) return;
  // Places the arrow at the hero's screen position on each aim update; without a main camera it
  // stays where it is but still turns.
  if (engine::Camera* cam = engine::Camera::main(scene())) {
    const engine::Vec3 s = cam->worldToScreen(hero->transform().position());
    arrow->transform().setPosition(engine::Vec3(s.x, s.y, 0.f));
  }
  skillAngle = static_cast<float>(MyMath::AngleFromTo(engine::Vec2(0.f), engine::Vec2(dx, dy)));
  arrow->transform().setRotation(engine::fromEuler(engine::Vec3(0.f, 0.f, skillAngle)));
}

void SkillTouchControl::cancleContral() { endAim(true); }

void SkillTouchControl::dropContral() { endAim(false); }

void SkillTouchControl::endAim(bool fire) {
  // Action has to run before the lines below, which wipe the aim it reads.
  if (fire && ifContral) Action();
  contralFinger = -1;
  ifContral = false;
  if (engine::GameObject* ball = solidBall.get()) ball->transform().setPosition(oriContralPosition);
  inputH = inputV = 0.f;
  hideCircle();
}

}  // namespace PelunControl
