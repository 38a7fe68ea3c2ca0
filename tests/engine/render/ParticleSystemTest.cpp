/*
 * Runs particle systems, trails and lines in a scene ticked at 60 frames per second, and checks
 * emission, lifetimes, pausing, replay and registration with the RenderWorld. Effects are
 * configured after their component is added, then started by play() or by the first tick. Expected
 * counts follow from rate, lifetime and bursts over the simulated time. The last test checks mesh
 * validation and the winding of the built-in shapes without a scene.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Scene.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 60.f;

struct Effects : ::testing::Test {
  MemoryServices services;
  // The second argument seeds the scene's random numbers, and the replay test gives its twin the
  // same one.
  Scene scene{services.services, 7};

  ParticleSystem* makeEffect(bool looping, float duration, bool playOnAwake = false) {
    auto* ps = scene.createObject("Effect")->addComponent<ParticleSystem>();
    ps->looping = looping;
    ps->duration = duration;
    ps->playOnAwake = playOnAwake;
    // At 20 particles per second living 0.5 s each, about 10 are alive once emission settles.
    ps->rateOverTime = 20.f;
    ps->startLifetime = 0.5f;
    return ps;
  }
  void run(float seconds) {
    // Adding 0.5 rounds to the nearest frame, so 0.5 s gives 30 ticks even if the division lands
    // just below 30.
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) scene.tick(kFrame);
  }
};

}  // namespace

TEST_F(Effects, OneShotEmitsForItsDurationThenStopsOnceItsParticlesDie) {
  ParticleSystem* ps = makeEffect(false, 1.f);
  scene.tick(kFrame);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0);
  ps->play();
  run(0.5f);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_TRUE(ps->isEmitting());
  EXPECT_NEAR(ps->particleCount(), 10, 1);  // 20 per second, each living 0.5 s
  // Now 1.1 s in, 0.1 s past the duration. Particles emitted near the end live until about 1.5 s,
  // so the effect still counts as playing, and the run after this one reaches 1.6 s.
  run(0.6f);
  // Past the duration: no more emission, the last particles still alive.
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_GT(ps->particleCount(), 0);
  run(0.5f);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->isAlive());
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Effects, LoopingKeepsPlayingAndRefiresItsBurstsEachLoop) {
  ParticleSystem* ps = makeEffect(true, 0.5f);
  // With no steady rate and a lifetime longer than the test, the particle count is exactly the sum
  // of the bursts fired.
  ps->rateOverTime = 0.f;
  ps->startLifetime = 10.f;
  ps->bursts = {{0.f, 5}, {0.25f, 3}};
  ps->play();
  EXPECT_EQ(ps->particleCount(), 5);  // the burst at time 0 fires on play
  run(0.3f);
  EXPECT_EQ(ps->particleCount(), 8);
  run(1.0f);  // two more loops
  // At 1.3 s the bursts at 0, 0.5 and 1.0 have given 5 each and those at 0.25, 0.75 and 1.25 have
  // given 3 each: 15 + 9 = 24.
  EXPECT_EQ(ps->particleCount(), 24);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_LT(ps->time(), 0.5f);
}

TEST_F(Effects, StopEndsEmissionAndClearDropsTheParticles) {
  ParticleSystem* ps = makeEffect(true, 2.f);
  ps->play();
  run(0.3f);
  int alive = ps->particleCount();
  ASSERT_GT(alive, 0);
  ps->stop();
  // An explicit stop ends the playing state at once, even with particles left. A one-shot that
  // runs out by itself keeps playing until its last particle dies.
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isAlive());
  run(0.1f);
  EXPECT_LE(ps->particleCount(), alive);  // none new
  ps->play();
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->time(), 0.f);
  ps->stop(true);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isAlive());
}

TEST_F(Effects, NothingMovesWhilePausedAndGravityPullsParticlesDown) {
  ParticleSystem* ps = makeEffect(false, 1.f);
  ps->rateOverTime = 0.f;
  ps->startSpeed = 0.f;
  ps->startLifetime = 5.f;
  ps->gravityModifier = 1.f;
  ps->bursts = {{0.f, 1}};
  // The burst at time 0 fires inside play(), so the particle exists before the clock is halted and
  // its age can be checked to stay exactly 0.
  ps->play();
  scene.clock().setTimeScale(0.f);
  run(0.5f);
  ASSERT_EQ(ps->particleCount(), 1);
  float y0 = ps->particles()[0].position.y;
  EXPECT_EQ(ps->particles()[0].age, 0.f);
  scene.clock().setTimeScale(1.f);
  run(1.f);
  EXPECT_LT(ps->particles()[0].position.y, y0 - 3.f);  // about 4.9 m in a second
}

TEST_F(Effects, PlayOnAwakeStartsWithTheBuildersSettingsAndSameSeedReplays) {
  auto build = [](Scene& s) {
    auto* ps = s.createObject("Burst")->addComponent<ParticleSystem>();
    ps->rateOverTime = 0.f;
    // Set after addComponent(), so an automatic start has to wait for the first tick. Starting any
    // earlier would miss this burst of 12.
    ps->bursts = {{0.f, 12}};
    // A speed range makes each particle draw a random value, so the positions match only if both
    // scenes draw the same sequence.
    ps->startSpeed = {1.f, 4.f};
    return ps;
  };
  MemoryServices other;
  Scene twin{other.services, 7};
  ParticleSystem* a = build(scene);
  ParticleSystem* b = build(twin);
  scene.tick(kFrame);
  twin.tick(kFrame);
  ASSERT_EQ(a->particleCount(), 12);
  ASSERT_EQ(b->particleCount(), 12);
  EXPECT_TRUE(a->isPlaying());
  for (int i = 0; i < 12; ++i) EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
}

TEST_F(Effects, TrailRecordsItsPathAndForgetsOldPoints) {
  GameObject* obj = scene.createObject("Comet");
  auto* trail = obj->addComponent<TrailRenderer>();
  trail->time = 0.5f;
  trail->minVertexDistance = 0.05f;
  for (int i = 0; i < 30; ++i) {
    // Each move of 0.1 exceeds minVertexDistance, so every frame adds a point.
    obj->transform().setPosition({0.f, 0.f, 0.1f * static_cast<float>(i)});
    scene.tick(kFrame);
  }
  const auto& pts = trail->trailPoints();
  ASSERT_FALSE(pts.empty());
  EXPECT_EQ(pts.back().position, obj->transform().position());
  // Half a second at 60 frames per second keeps about 30 frames' worth.
  EXPECT_NEAR(static_cast<float>(pts.size()), 30.f, 2.f);
  for (int i = 0; i < 60; ++i) scene.tick(kFrame);  // standing still: the trail shrinks to its head
  EXPECT_LE(trail->trailPoints().size(), 1u);
}

TEST_F(Effects, RenderersAreListedOnlyWhileActive) {
  GameObject* obj = scene.createObject("Line");
  auto* line = obj->addComponent<LineRenderer>();
  auto& world = scene.system<RenderWorld>();
  // Counts afresh on each call, so a renderer registered twice would show up as 2.
  auto listed = [&] { return std::count(world.renderers().begin(), world.renderers().end(), line); };
  EXPECT_EQ(listed(), 1);
  obj->setActive(false);
  EXPECT_EQ(listed(), 0);
  obj->setActive(true);
  line->setEnabled(false);
  EXPECT_EQ(listed(), 0);
  line->setEnabled(true);
  scene.destroy(obj);
  // Destruction is followed by a tick before the list is expected to be empty.
  scene.tick(kFrame);
  EXPECT_TRUE(world.renderers().empty());
}

TEST_F(Effects, OddSettingsStayWithinBounds) {
  ParticleSystem* ps = makeEffect(true, 0.f);  // no duration at all
  ps->rateOverTime = 1e7f;
  ps->maxParticles = 50;
  ps->bursts = {{0.f, -5}, {0.f, 1000000}};
  // Both ends of the range are negative, yet each particle must still get a positive lifetime.
  ps->startLifetime = {-1.f, -2.f};
  ps->startSize = -1.f;
  ps->play();
  // A looping effect with zero duration has no loop length to advance through, so this run also
  // checks that ticking it comes to an end.
  run(0.2f);
  EXPECT_LE(ps->particleCount(), 50);
  EXPECT_TRUE(ps->isPlaying());
  for (const Particle& p : ps->particles()) {
    EXPECT_GT(p.lifetime, 0.f);
    EXPECT_TRUE(std::isfinite(p.position.x) && std::isfinite(p.position.y) && std::isfinite(p.position.z));
  }
  ps->maxParticles = -3;
  ps->stop(true);
  ps->emit(10);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST(Meshes, BuiltMeshesDropBrokenTrianglesAndGetNormals) {
  Mesh m;
  m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  m.indices = {0, 2, 1, 0, 1, 7, 2};  // one good triangle, one naming a missing point, one cut short
  m.validate();
  ASSERT_EQ(m.triangleCount(), 1u);
  ASSERT_EQ(m.normals.size(), 3u);
  // The first triangle visits (0,0,0), (0,0,1), (1,0,0), and the cross product of its two edges is
  // (0, 1, 0).
  EXPECT_NEAR(m.normals[0].y, 1.f, 1e-5f);  // counter-clockwise from above faces up
  Bounds b = m.bounds();
  EXPECT_EQ(b.min(), Vec3(0.f));
  EXPECT_EQ(b.max(), Vec3(1.f, 0.f, 1.f));
  for (PrimitiveType t : {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder,
                          PrimitiveType::Plane, PrimitiveType::Quad}) {
    auto p = Mesh::primitive(t);
    ASSERT_GT(p->triangleCount(), 0u);
    // Every triangle winds so that its face normal agrees with the stored normals (outward).
    for (size_t i = 0; i + 2 < p->indices.size(); i += 3) {
      Vec3 a = p->positions[p->indices[i]], c1 = p->positions[p->indices[i + 1]], c2 = p->positions[p->indices[i + 2]];
      Vec3 n = glm::cross(c1 - a, c2 - a);
      // A triangle with almost no area has a cross product near zero, which gives no direction to
      // compare.
      if (glm::length(n) < 1e-9f) continue;  // the poles' slivers
      // The sum of the three corner normals stands in for the outward direction, and only the sign
      // of the dot product matters.
      EXPECT_GT(glm::dot(n, p->normals[p->indices[i]] + p->normals[p->indices[i + 1]] + p->normals[p->indices[i + 2]]), 0.f);
    }
  }
  EXPECT_EQ(Mesh::primitive(PrimitiveType::Capsule)->bounds().size(), Vec3(1.f, 2.f, 1.f));
}
