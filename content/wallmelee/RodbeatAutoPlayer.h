#pragma once
// The rod-beat game's bot. It taps the start panel, then steers the fighter with synthetic drags
// through the shared finger, deciding from what the screen shows (every position read through the
// main camera's worldToScreen, the rod's number read from its label):
//   - into the pile with the most cubes that lies before the next standing wall;
//   - with no pile left before that wall, onto a monster standing before it (a monster knocked into
//     a wall bursts it for less than the wall costs), else into the lane of the richest pile beyond
//     that wall (the piles lie soon after a wall), else to the wall's middle;
//   - past the last wall, onto the boss.
// Sideways distances are measured at the fighter's depth in units of the fighter's drawn height, so
// nothing depends on the camera's lens or distance.

#include <cstdint>
#include <optional>
#include <vector>

#include "content/common/SyntheticFinger.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}

class AttackedObject;
class CollectStacks;
class Wall;

namespace content {

class RodbeatAutoPlayer : public engine::Component {
 public:
  /// The fighter the bot watches. Setting.
  engine::Handle<engine::GameObject> fighter;
  /// Frames the panel shows before the tap (past the restart's tap lock).
  int tapDelayFrames = 20;
  engine::Vec2 tapAt{540.f, 700.f};
  /// Within this many fighter units of its goal the finger lifts (the fighter stops).
  float deadBand = 0.1f;
  /// Sideways speed asked for per unit of error, and its cap (units per second).
  float speedGain = 6.f;
  float maxSpeed = 10.f;
  /// Drag pixels per unit/s of speed change, and the most in one frame.
  float dragPerSpeed = 15.f;
  float maxDrag = 60.f;

  /// The lateral goal chosen last frame (fighter units, relative to the fighter), for tests.
  float lastError() const { return lastError_; }

  void update() override;

 private:
  struct Seen {
    float lateral = 0.f;  // pixels at the fighter's depth, from the screen's centre
    float depth = 0.f;
  };
  bool see(engine::Vec3 world, float fighterDepth, Seen& out) const;
  /// The goal's lateral position (pixels at the fighter's depth), if there is one.
  std::optional<float> goal(float fighterDepth, float fighterLateral, float unit);
  void steer(float errorUnits, float unit);
  void refresh();
  uint64_t seenComponents_ = ~0ull;
  std::vector<engine::Handle<Wall>> walls_;
  std::vector<engine::Handle<CollectStacks>> piles_;
  std::vector<engine::Handle<AttackedObject>> targets_;

  std::optional<SyntheticFinger> finger_;
  int panelFrames_ = 0;
  bool holding_ = false;
  bool playing_ = false;
  float lastLateral_ = 0.f;
  bool haveLast_ = false;
  float lastError_ = 0.f;
  float lastSpeed_ = 0.f;
  float sentSpeed_ = 0.f;
  engine::GameObject* reference_ = nullptr;
  float referenceLateral_ = 0.f;
  engine::Handle<engine::GameObject> lastReference_;
};

}  // namespace content
