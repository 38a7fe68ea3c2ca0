#pragma once
// The floating movement stick of the joystick arena, on the stick's base widget: where a finger
// lands in the left part of the screen the base jumps to it, dragging moves the knob (held on its
// circle) and gives a unit direction (inputH, inputV) that the hero's mover reads. A second finger on
// the right part of the screen slides the camera rig. The mouse drives the stick but never the rig.
//
// Every new touch or mouse press goes to one control only, tried in the order skill pad, stick, camera
// rig: a press that the pad's area takes is neither the stick's nor the rig's. The back key (Escape)
// asks the application to quit.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Input.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}

namespace PelunControl {

class SkillTouchControl;

class RockerContralPlayer : public engine::Component {
 public:
  // Settings.
  /// The knob.
  engine::Handle<engine::GameObject> solidBall;
  /// The camera rig the second finger slides; unset: the main camera's object.
  engine::Handle<engine::GameObject> CameFather;
  /// The skill pad, which has the first claim on every new press.
  engine::Handle<SkillTouchControl> skillPad;

  // Found at start.
  /// The child "SolidBallImg" (the knob's image); its width sets the knob's travel.
  engine::Handle<engine::GameObject> skill;
  /// Rest position of the base and the knob: (0.1 W, 0.1 H, 0).
  engine::Vec3 oriContralPosition{0.f};
  engine::Handle<engine::GameObject> m_Cam;

  // The stick's output: a unit vector while held off-centre, (0, 0) when released.
  float inputH = 0.f;
  float inputV = 0.f;
  float moveX = 0.f;
  float moveZ = 0.f;
  /// The finger's last distance from the base, pixels.
  float distance = 0.f;
  int contralFinger = -1;
  bool ifContral = false;
  int moveMapFinger = -1;
  bool ifMoveMap = false;

  void startContral(engine::Vec2 startMouse);
  void contral(float touchX, float touchY);
  void cancleContral();
  /// 0.04 W <= x <= 0.6 W and 0.1 H <= y <= 0.77 H.
  bool ifInTouchArea(float x, float y) const;
  /// 0.6 W <= x <= 0.99 W, any y.
  bool ifInTouchMapArea(float x, float y) const;
  void contralMap(const engine::Touch& touch);
  void startContralMap(engine::Vec2 startMouse);
  void cancleContralMap();
  /// No current touch has the id contralFinger.
  bool ifNoMyFigner() const;

  void start() override;
  void update() override;

  /// World units the rig slides per pixel of finger travel (0.3 per pixel-second at 60 frames a second).
  static constexpr float kMapSlidePerPixel = 0.005f;

 private:
  /// The skill pad takes this new press.
  bool padClaims(engine::Vec2 p) const;
  void touchRules();
  void mouseRules();
  bool fingerPresent(int id) const;
};

}  // namespace PelunControl
