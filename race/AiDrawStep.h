#pragma once
// A computer opponent's reactions and its own stroke builder.
//
// In every frame in which its sensor (AiRayObstacle) sees an obstacle it may act: the regular act is
// a bag-paid jump, at most one per `delayAction` seconds. It also carries a stroke builder parallel to
// the player's, driven by a virtual finger instead of the screen: the shape plans DrawBezier and
// DrawCircle fill a list of way points, and each reaction moves the finger toward them, laying a step
// each time the finger has travelled the trail's sampling distance (virtual x -> world +z, virtual
// y -> world +y, world x unchanged).

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Template.h"

namespace engine {
class GameObject;
}
class PlayerAcard;
class AiRayObstacle;

class AiDrawStep : public engine::Component {
 public:
  /// Sample y marking the first step of a stroke.
  static constexpr float kNoSample = -100.f;
  /// Virtual pixels within which the finger counts as arrived.
  static constexpr float kArriveDistance = 30.f;
  /// The finger closes this share of the remaining distance per second (clamped per frame).
  static constexpr float kFingerRate = 8.f;
  /// Sampling distance of the virtual finger when the scene has no on-screen trail to take it from.
  static constexpr float kDefaultTwoClickDistance = 80.f;
  /// A stroke of at least this many steps ends with a widened trigger step.
  static constexpr int kWideEndSteps = 6;
  static constexpr float kWideEndScale = 1.1f;

  /// Step template. Setting.
  const engine::Template* PrintTemplate = nullptr;
  /// Where the first step of a stroke goes. Setting.
  engine::Handle<engine::GameObject> startObject;
  /// Parent of this opponent's steps. Setting.
  engine::Handle<engine::GameObject> aiStairParent;
  /// The own racer, taken when created.
  engine::Handle<PlayerAcard> playerAcard;
  /// Newest step of the stroke in progress.
  engine::Handle<engine::GameObject> lastCreateObject;
  /// World distance between consecutive steps (measured when the scene starts).
  float scale = 1.f;
  /// This opponent's steps since the last clearing.
  std::vector<engine::Handle<engine::GameObject>> stairList;
  /// Latest sample point of the virtual finger.
  engine::Vec3 oldClickPosition{0.f};
  /// Steps made in the current stroke.
  int32_t onceCreateStepNum = 0;
  /// The next jump may come after this time.
  float actionTime = -999.f;
  /// Pause between acts, seconds.
  float delayAction = 0.5f;
  /// The own sensor, taken when created.
  engine::Handle<AiRayObstacle> aiRayObstacle;
  /// End point of the current shape plan.
  engine::Vec2 targetMove{0.f};
  /// Position of the virtual finger.
  engine::Vec2 nowMove{0.f};
  /// Size of the next shape plan (virtual pixels); redrawn in 600..700 at every jump.
  float StairLong = 200.f;
  /// Way points of the current shape plan.
  std::vector<engine::Vec2> pointOfRoad;
  /// Index of the way point being approached.
  int32_t iRoad = 0;

  void AiAction();
  /// Moves the finger toward `target`; true once it is within 30 of it.
  bool AiActionMove(engine::Vec2 target);
  /// Ends the plan once the finger is within 30 of `target`.
  void AiEndInput(engine::Vec2 target);
  void StartInputAction(engine::Vec3 input);
  void MoveInputAction(engine::Vec3 input);
  void EndInputAction();
  /// A stroke of at least 6 steps ends with its last step turned into a wider trigger volume.
  void lastObjectDeal(engine::GameObject* obstaclesObject);
  void ClearStair();
  void DrawBezier();
  void DrawCircle();
  void DrawOblique();
  void DrawUpDown();
  /// Back to the lane's start, no pending act, no steps.
  void ResetData();

  /// The sampling distance of the virtual finger: the on-screen trail's, 80 without a trail.
  float TwoClickDistance() const;

  void awake() override;
  void start() override;
  void lateUpdate() override;

 private:
  bool CheckIfDoAction() const;
  engine::GameObject* createStepObject(engine::Vec3 position, engine::Vec3 sample);
};
