#pragma once
// The drawing race's player guidance on the screen layer: the dotted trail of the drawing finger, the
// finger picture following the touch, the finger sweeping left and right before the first tap (in
// place of the start panel's tapping hand), and the tutorial of the first two levels - a guide zone a
// little ahead of the start that pauses the race with a pulsing finger and a short text until the
// player swipes or taps the finger.
//
// With `directInput` the scene's strokes come from MyInput (the scene then holds no gesture
// controller) instead of the race's gesture controller.

namespace engine {
class GameObject;
class Scene;
struct Template;
}  // namespace engine

namespace content {

struct Scaffold;

/// The hint's text on level 1 (level 2 asks for a double click).
inline constexpr const char* kLevelOneHint = "Draw a line to climb!";
/// Scene action of the hint's control: the tutorial pause ends.
inline constexpr const char* kGuideContinueAction = "guide-continue";
/// The guide zone's middle along the track (world z) and its depth.
inline constexpr float kGuideZoneZ = 2.f;
inline constexpr float kGuideZoneDepth = 0.6f;
/// Name of the guide zone object (one at a time; renewed each time the level waits for its start).
inline constexpr const char* kGuideZoneName = "GuideZone";

struct GuidanceOptions {
  /// Feed the strokes from MyInput instead of the scene's gesture controller.
  bool directInput = false;
  /// Place the guide zone that pauses levels 1 and 2 for the tutorial.
  bool tutorial = true;
  /// The hint's text on level 1.
  const char* hint = kLevelOneHint;
};

/// Adds the guidance to a drawing race built on `spine` (inside the caller's build scope).
void addRaceGuidance(engine::Scene& scene, Scaffold& spine, const GuidanceOptions& options = {});

/// The trail's dot: a small white disc with a dark rim that fades out and removes itself.
const engine::Template* trailDotTemplate(engine::Scene& scene);


}  // namespace content
