#pragma once
// A particle effect: an emitter of simple particles (colour, size, speed, lifetime, gravity) that
// the renderer draws as camera-facing quads.
//
// play() starts a run from time 0; particles are emitted at `rateOverTime` per second and in
// `bursts` while the run's time lies inside `duration`. A looping effect starts over at the end of
// each duration; a one-shot effect stops emitting there and stops playing once its last particle
// has died. stop() ends emission at once (the particles still alive live out their lifetime unless
// asked to clear). Particles move in world space from where they were emitted, in game time, and
// every random draw comes from the scene's generator.

#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

struct Particle {
  Vec3 position{0.f};
  Vec3 velocity{0.f};
  Vec4 startColor{1.f};
  float startSize = 1.f;
  float age = 0.f;
  float lifetime = 1.f;
  /// 0 at birth, 1 at death.
  float life01() const { return lifetime > 0.f ? age / lifetime : 1.f; }
};

/// A float drawn uniformly in [min, max].
struct FloatRange {
  float min = 1.f;
  float max = 1.f;
  FloatRange() = default;
  FloatRange(float v) : min(v), max(v) {}
  FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

enum class EmitterShape { Point, Sphere, Cone };
/// How one particle looks: a soft glowing dot, a hard disc, or a square (confetti).
enum class ParticleLook { Glow, Disc, Square };

class ParticleSystem : public Renderer {
 public:
  struct Burst {
    float time = 0.f;  // seconds into the run
    int count = 10;
  };

  // --- Settings ---
  float duration = 1.f;
  bool looping = false;
  /// Plays when the object starts, and whenever it is switched on again.
  bool playOnAwake = true;
  FloatRange startLifetime{1.f};
  FloatRange startSpeed{3.f};
  FloatRange startSize{0.3f};
  /// Start colour; when `randomColors` is not empty, each particle takes one of those instead.
  Vec4 startColor{1.f};
  std::vector<Vec4> randomColors;
  /// Colour and size multipliers reached at the end of a particle's life (linear in between).
  Vec4 endColorScale{1.f, 1.f, 1.f, 0.f};
  float endSizeScale = 1.f;
  /// Multiplies the world gravity (0, -9.81, 0).
  float gravityModifier = 0.f;
  /// Fraction of velocity lost per second.
  float drag = 0.f;
  float rateOverTime = 10.f;
  std::vector<Burst> bursts;
  int maxParticles = 1000;
  ParticleLook look = ParticleLook::Glow;
  /// Point: from the origin in random directions. Sphere: from inside `radius`, outward.
  /// Cone: along the object's +y, spread by `coneAngle` degrees, from a disc of `radius`.
  EmitterShape shape = EmitterShape::Cone;
  float radius = 0.2f;
  float coneAngle = 25.f;

  // --- Control ---
  void play();
  /// Ends emission; with `clear`, the particles alive vanish too.
  void stop(bool clear = false);
  void clear() { particles_.clear(); }
  /// Emits `count` particles now (the effect need not be playing).
  void emit(int count);

  /// From play() until stop(), or until a one-shot run has ended and its last particle died.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  /// Playing, or particles still alive.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  /// Seconds into the current run (within the duration for a looping effect).
  float time() const { return time_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  /// Colour and size of a particle now (what the renderer draws).
  Vec4 colorOf(const Particle& p) const;
  float sizeOf(const Particle& p) const;

  /// Advances the effect by `dt` seconds of game time (the scene does this after lateUpdate).
  void simulate(float dt);

  Bounds bounds() const override;
  void onEnable() override;
  void start() override;
  void onDisable() override;

 private:
  void emitOne();
  void emitUpTo(float from, float to);

  std::vector<Particle> particles_;
  float time_ = 0.f;
  float emitCarry_ = 0.f;
  bool playing_ = false;
  bool emitting_ = false;
  bool started_ = false;
};

}  // namespace engine
