#pragma once
// The skill pad of the joystick arena (abstract; Skill1Action is the skill): pressing on the skill
// button and dragging aims, the ring and the knob follow the finger and an arrow over the hero shows
// the aim; releasing fires the skill (Action). While the skill cools down the pad takes no new press,
// from a touch or the mouse alike. A cancelled or vanished aiming finger ends the aim without firing.
//
// The pad's rules run once per frame in its frame hook; a press inside the pad's area belongs to the
// pad alone (the stick and the camera slide leave it alone, see RockerContralPlayer).

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}

namespace PelunControl {

class SkillCoolingManager;

class SkillTouchControl : public engine::Component {
 public:
  /// The hero; without it there is no aim arrow and the skill moves no one. Setting.
  engine::Handle<engine::GameObject> player;

  // Children found at start: the aiming ring, the knob, the skill button, the aim arrow.
  engine::Handle<engine::GameObject> circle;
  engine::Handle<engine::GameObject> solidBall;
  engine::Handle<engine::GameObject> skill;
  engine::Handle<engine::GameObject> myArrow;
  /// The knob's rest position.
  engine::Vec3 oriContralPosition{0.f};
  /// The one on the skill button.
  engine::Handle<SkillCoolingManager> skillCoolingManager;

  int contralFinger = -1;
  bool ifContral = false;
  /// The finger's last distance from the pad's base, pixels.
  float distance = 0.f;
  /// The aim as a unit vector; (0, 0) after release.
  float inputH = 0.f;
  float inputV = 0.f;
  /// The last raw aim offset, pixels.
  float minusX = 0.f;
  float minusY = 0.f;
  /// The last aim angle, degrees.
  static float skillAngle;

  void showCircle();
  void hideCircle();
  void startContral(engine::Vec2 startMouse);
  void contral(float touchX, float touchY);
  /// Ends the aim; fires the skill first if it was being aimed.
  void cancleContral();
  /// Ends the aim without firing (a cancelled or vanished finger, a restart).
  void dropContral();
  /// Closer to the skill button than (w + 3) x g x 1.5 (w the button's width, g the scale of its
  /// grandparent widget).
  bool ifInTouchArea(float x, float y) const;
  /// No current touch has the id contralFinger.
  bool ifNoMyFigner() const;
  void ShowSkillDirect(float minusX, float minusY);
  /// Fires the skill.
  virtual void Action() = 0;

  /// The skill is ready: the cool-down overlay is empty.
  bool ready() const;

  void start() override;
  void update() override;

 private:
  void touchRules();
  void mouseRules();
  void endAim(bool fire);
};

}  // namespace PelunControl
