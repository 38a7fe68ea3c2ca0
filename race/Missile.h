#pragma once
// A homing missile (the rolling ball, once a trailing racer has aimed it at the leader). While it has
// a target it flies straight at it, speeding up to MaximumVelocity, and disappears after
// MaximumLifeTime seconds of flight. Hitting its target throws the target back and up.

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class AudioSource;
class GameObject;
class ParticleSystem;
}  // namespace engine

class Missile : public engine::Component {
 public:
  /// Speed gained per second of flight, units/s.
  float AcceleratedVeocity = 12.8f;
  float MaximumVelocity = 30.f;
  /// Seconds of flight before the missile disappears.
  float MaximumLifeTime = 18.f;
  /// Effects stopped when it explodes. Setting.
  std::vector<engine::Handle<engine::ParticleSystem>> MissileEffects;
  /// What it flies at; none = it does not fly.
  engine::Handle<engine::GameObject> Target;
  float CurrentVelocity = 0.f;
  /// Seconds flown so far.
  float flightTime = 0.f;
  /// Its own sound source, taken when the scene starts.
  engine::Handle<engine::AudioSource> audioSource;

  /// What the hit racer's velocity becomes, and the kick added to it, world axes.
  static constexpr float kHitBack = -1.f;
  static constexpr float kKickUp = 12.f, kKickBack = -10.f;

  void start() override;
  void update() override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  void Explode(engine::GameObject& racer);
};
