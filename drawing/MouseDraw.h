#pragma once
// Turns the player's finger path into a staircase in the world.
//
// The path is resampled every `twoClickDistance` pixels; each sample places one copy of the step
// template `scale` world units further along the finger's direction, with screen right becoming the
// track's forward (+z) and screen up becoming world up. The world x of the steps never changes. The
// first step of a stroke sits on the start marker; ending the stroke swaps the last step for the end
// template. Only one stroke exists at a time: beginning a new one clears every step of the old one.

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Template.h"

namespace engine {
class GameObject;
}

class MouseDraw : public engine::Component {
 public:
  static MouseDraw* singleTon;

  /// Screen y of a sample that marks the first step of a stroke (which has no sample).
  static constexpr float kNoSample = -100.f;
  /// The top band of the screen (this fraction of its height and above) begins no stroke.
  static constexpr float kTopBand = 0.92f;

  /// Copied for every sample; carries DrawStep. Setting.
  const engine::Template* PrintTemplate = nullptr;
  /// Replaces the last step when a stroke ends. Setting.
  const engine::Template* LastPrintTemplate = nullptr;
  /// The start marker; DrawStartPosition fills it in.
  engine::Handle<engine::GameObject> startObject;
  /// The latest sample point of the stroke (screen pixels, z = 0).
  engine::Vec3 oldClickPosition{0.f};
  /// The newest step of the stroke in progress; none = no stroke in progress.
  engine::Handle<engine::GameObject> lastCreateObject;
  /// World distance between consecutive steps.
  float scale = 0.1f;
  /// Every step made since the last clearing (entries may have destroyed themselves).
  std::vector<engine::Handle<engine::GameObject>> stairList;
  /// Sampling distance along the finger path, pixels.
  float twoClickDistance = 20.f;

  /// Begins a stroke at screen point `input` (clears the previous stroke).
  void StartInputAction(engine::Vec3 input);
  /// Feeds the current finger position.
  void MoveInputAction(engine::Vec3 input);
  /// Finishes the stroke (the last step becomes the end step).
  void EndInputAction();
  /// Swaps `obstaclesObject` for a copy of the end template.
  void lastObjectDeal(engine::GameObject* obstaclesObject);
  /// Destroys every listed step and empties the list.
  void ClearStair();

  /// True in Play and DirectPlay.
  bool CheckIfDoAction() const;

  // Scene hooks.
  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  engine::GameObject* createStepObject(engine::Vec3 position, engine::Vec3 sample);
  /// Where the finger is now: the last point fed to the stroke.
  engine::Vec3 fingerNow() const;
  engine::GameObject* nextStep(engine::Vec3 direction);

  engine::Vec3 lastFed_{0.f};
};
