#pragma once
// The tutorial hint: a pulsing finger with a short text. It is seen exactly in the tutorial pause
// (DirectPlay, in the middle of the screen, with its text) and in Win (moved to the lower right,
// leaving the text as it was); in every other state both are hidden. The guide zone (GuideTrigger)
// starts the pause; the hint's own control resumes it through HaveActionAndPlay().
//
// Positions are logical screen pixels, origin bottom-left. The pulse steps once per frame.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class UiText;
}  // namespace engine

class FingerShow : public engine::Component {
 public:
  static FingerShow* singleton;

  /// The pulse turns back at these scales.
  static constexpr float kMinScale = 1.6f, kMaxScale = 2.f;
  /// Where the hint stands in Win, as fractions of its rest position.
  static constexpr float kWinX = 1.6f, kWinY = 0.4f;

  float rightposition = 0.f;
  float leftposition = 0.f;
  /// Pulse step per frame; its sign is the direction.
  float addNum = 0.08f;
  /// The current scale of the pulse.
  float scaleNum = 2.f;
  /// The rest position: the middle of the screen.
  engine::Vec3 originalPosition{0.f};
  /// The hint's text. Setting.
  engine::Handle<engine::UiText> showText;
  int32_t degreeOfRotate = -200;
  /// Radius of the circle GetVector3FromDegree walks, pixels.
  float fingerCircle = 50.f;
  float fingerX = 0.f;
  float fingerY = 0.f;
  engine::Vec2 circlePosition{0.f};
  engine::Vec3 oldClickPosition{0.f};
  /// Trail dots made by createTailObject.
  std::vector<engine::Handle<engine::GameObject>> tailList;

  void SetText(const std::string& text);
  /// The hint's control: the tutorial pause ends (DirectPlay becomes Play).
  void HaveActionAndPlay();
  /// Shows or hides the finger (not its text).
  void ShowFinger(bool shown);

  /// The point `d` degrees round the circle of radius fingerCircle about circlePosition (also stored
  /// in fingerX, fingerY).
  engine::Vec3 GetVector3FromDegree(int32_t d);
  /// A trail dot at `nowPosition` once it is the trail's dot spacing away from the last one.
  void MoveDrawTrail(engine::Vec3 nowPosition);
  /// Copies the trail's dot at `createPosition` below the trail and lists it.
  void createTailObject(engine::Vec3 createPosition);

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  /// Shows or hides the text: its own group, else its panel's group (the parent's), else a new own one.
  void showTextPanel(bool shown);
  void pulse();
};
