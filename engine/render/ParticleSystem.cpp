/*
 * Runs a particle effect along a timeline: simulate() ages and moves the living particles, removes
 * the expired ones, then emits what falls in the time just passed. Enabling registers the effect
 * with RenderWorld, whose afterLateUpdate() drives simulate(). Two flags share the state:
 * emitting_ covers the timeline, while playing_ lasts on until the last particle of a one-shot run
 * has died.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/RenderWorld.h"

namespace engine {

namespace {
constexpr Vec3 kGravity{0.f, -9.81f, 0.f};
/// Longest step the simulation takes at once; longer frames are split (a stalled frame stays smooth).
constexpr float kMaxStep = 0.05f;

float draw(Random& r, const FloatRange& range) { return r.range(range.min, range.max); }
}  // namespace

// Playing on awake waits for start(), so that the builder's settings (bursts, duration) are in.
void ParticleSystem::onEnable() {
  Renderer::onEnable();
  if (playOnAwake && started_) play();
}

void ParticleSystem::start() {
  started_ = true;
  if (playOnAwake) play();
}

void ParticleSystem::onDisable() {
  Renderer::onDisable();
  // An effect switched off is reset: it plays afresh when switched on again.
  stop(true);
}

void ParticleSystem::play() {
  // Calls during emission change nothing. A run that has finished emitting but still has particles
  // restarts from 0 and keeps them.
  if (playing_ && emitting_) return;
  playing_ = true;
  emitting_ = true;
  time_ = 0.f;
  emitCarry_ = 0.f;
  emitUpTo(-1.f, 0.f);  // bursts at time 0 fire at once
}

void ParticleSystem::stop(bool clearParticles) {
  playing_ = false;
  emitting_ = false;
  if (clearParticles) particles_.clear();
}

void ParticleSystem::emit(int count) {
  for (int i = 0; i < count; ++i) emitOne();
}

void ParticleSystem::emitOne() {
  // A particle over the limit is dropped, not postponed, and uses up no random draws.
  if (static_cast<int>(particles_.size()) >= std::max(maxParticles, 0)) return;
  Random& rnd = scene().random();
  const Transform& t = transform();
  Quat rot = t.rotation();
  Vec3 localPos{0.f}, dir{0.f, 1.f, 0.f};
  switch (shape) {
    case EmitterShape::Point:
      dir = normalizedOrZero(rnd.insideUnitSphere());
      if (dir == Vec3(0.f)) dir = kUp;
      break;
    case EmitterShape::Sphere:
      localPos = rnd.insideUnitSphere() * radius;
      dir = normalizedOrZero(localPos);
      if (dir == Vec3(0.f)) dir = normalizedOrZero(rnd.insideUnitSphere());
      if (dir == Vec3(0.f)) dir = kUp;
      break;
    case EmitterShape::Cone: {
      Vec2 disc = rnd.insideUnitCircle();
      localPos = Vec3(disc.x, 0.f, disc.y) * radius;
      // At 45 degrees the spread is 1, and an offset of 1 beside a rise of 1 tilts by 45 degrees.
      // The clamp stays clear of 90, where the tangent has no finite value.
      float spread = std::tan(glm::radians(std::clamp(coneAngle, 0.f, 89.f)));
      Vec2 off = rnd.insideUnitCircle() * spread;
      dir = glm::normalize(Vec3(off.x, 1.f, off.y));
      break;
    }
  }
  Particle p;
  p.position = t.position() + rot * (localPos * t.lossyScale());
  p.velocity = rot * dir * draw(rnd, startSpeed);
  p.lifetime = std::max(draw(rnd, startLifetime), 1e-3f);
  p.startSize = std::max(draw(rnd, startSize), 0.f);
  if (!randomColors.empty())
    p.startColor = randomColors[static_cast<size_t>(rnd.range(0, static_cast<int>(randomColors.size())))];
  else
    p.startColor = startColor;
  particles_.push_back(p);
}

// Emission of the run's time span (from, to], bursts included.
void ParticleSystem::emitUpTo(float from, float to) {
  // The span leaves out its start and includes its end, so adjoining steps fire a burst once. A
  // start of -1 lets bursts at 0 in.
  for (const Burst& b : bursts)
    if (b.time > from && b.time <= to && b.time <= duration) emit(b.count);
  if (to > 0.f && rateOverTime > 0.f) {
    // Fractions carry over: at 10 per second and steps of 0.03 s the carry goes 0.3, 0.6, 0.9,
    // 1.2, so the fourth step emits one and keeps 0.2. A start of -1 counts as 0 here.
    emitCarry_ += (to - std::max(from, 0.f)) * rateOverTime;
    int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    emit(n);
  }
}

void ParticleSystem::simulate(float dt) {
  if (!(dt > 0.f)) return;
  while (dt > kMaxStep) {
    simulate(kMaxStep);
    dt -= kMaxStep;
  }
  // Age and move the particles already alive; the dead leave.
  Vec3 g = kGravity * gravityModifier;
  // The floor makes strong drag stop a particle instead of reversing it: drag 30 over 0.05 s would
  // give -0.5.
  float keep = std::max(0.f, 1.f - drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + g * dt) * keep;
    p.position += p.velocity * dt;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
  // Emission follows movement, so new particles keep age 0 and their starting place until the next
  // step.
  if (emitting_) {
    float len = std::max(duration, 1e-3f);
    float next = time_ + dt;
    // With duration 1, time_ 0.98 and a step of 0.05, the old loop emits for (0.98, 1] and the new
    // one up to 0.03.
    if (next >= len && looping) {
      emitUpTo(time_, len);
      // A new loop begins: bursts at time 0 fire again.
      next = std::fmod(next - len, len);
      emitUpTo(-1.f, next);
    } else if (next >= len) {
      emitUpTo(time_, len);
      next = len;
      emitting_ = false;
    } else {
      emitUpTo(time_, next);
    }
    time_ = next;
  }
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

Vec4 ParticleSystem::colorOf(const Particle& p) const {
  // Halfway through life the default endColorScale keeps the colour and halves the alpha.
  return p.startColor * glm::mix(Vec4(1.f), endColorScale, std::clamp(p.life01(), 0.f, 1.f));
}

float ParticleSystem::sizeOf(const Particle& p) const {
  return p.startSize * lerp(1.f, endSizeScale, p.life01());
}

Bounds ParticleSystem::bounds() const {
  if (particles_.empty()) return Renderer::bounds();
  Bounds b{particles_.front().position, Vec3(0.f)};
  for (const Particle& p : particles_) b.encapsulate(p.position);
  return b;
}

}  // namespace engine
