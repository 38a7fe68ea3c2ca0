#pragma once
// The push character: it runs forward on its own (the character motor sits on the same object) and
// climbs the player's drawn steps, jumping off the front one. It grows on fruit and books, shrinks at
// traps and on the first cube of each wall it bursts, wins at the centre cube, and loses when it
// falls below the course.

#include <memory>
#include <vector>

#include "common/RepeatDo.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine
class BookCollect;
class DrawStep;
class FruitCollect;
class PlayerLevel;
class QuilloPushWallItemCube;

class QuilloPushAcard : public engine::Component {
 public:
  /// Size changes (the size rule of PlayerLevel applies to each).
  static constexpr float kFruitAdd = 0.2f;
  static constexpr float kBookAdd = 0.3f;
  static constexpr float kTrapAdd = -0.2f;
  static constexpr float kWallAdd = -0.2f;
  /// A trap hurts at most once in this many seconds of game time.
  static constexpr float kTrapRepeatTime = 0.3f;
  /// Below this height the character has fallen off the course, world units.
  static constexpr float kFallY = -5.f;

  /// Played when the run is won. Setting.
  engine::Handle<engine::ParticleSystem> celeSystem;
  /// Played on every pickup. Setting.
  engine::Handle<engine::ParticleSystem> collectStarSystem;
  /// The object's own, found when it is created.
  engine::Animator* ani = nullptr;
  PlayerLevel* playerLevel = nullptr;
  /// Limits how often a trap can hurt; made when the object is created.
  std::unique_ptr<RepeatDo> onTapRepeatDo;

  /// Wins the run: the common win, then the celebration.
  void WinDeal();
  /// The character ran into a wall cube.
  void KnockWall(QuilloPushWallItemCube& cube);
  /// The character reached the centre cube.
  void EndCenterCubeTrigger();
  /// The character entered a trap.
  void OnTrap();
  /// A pickup: the drawing start moves to its floor, it disappears, the character grows.
  void FruitCollect(::FruitCollect& fruitCollect, float levelAddNu);
  void FruitCollect(BookCollect& fruitCollect, float levelAddNu);
  /// Jumps off the end of the drawn steps when near the front one.
  void TriggerLastStair();
  /// The step with the greatest z among those with z > 0 (the first of equals), or null.
  static DrawStep* GetTheFrontSteps(const std::vector<DrawStep*>& steps);
  /// The motor's long bounce jump, for scene events (a spring pad's bindings).
  void ForceLongJump();

  void awake() override;
  void start() override;
  void update() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onCollisionEnter(const engine::Collision& c) override;

 private:
  bool playing() const;
};
