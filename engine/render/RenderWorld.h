#pragma once
// The scene's list of what is drawn, and its render settings. Renderers and lights add themselves
// while active and enabled; the system moves particles and records trails after the lateUpdate
// hooks (in game time, so nothing moves while paused).

#include <vector>

#include "engine/Math.h"
#include "engine/SceneSystem.h"
#include "engine/render/SceneLook.h"

namespace engine {

class Renderer;
class Light;
class ParticleSystem;
class TrailRenderer;

class RenderWorld : public SceneSystem {
 public:
  using SceneSystem::SceneSystem;

  /// Light that reaches every surface (RGB).
  Vec3 ambient{0.42f, 0.45f, 0.52f};
  /// Sky, fog and shading of the full look (SceneLook.h); off by default.
  SceneLook look;
  /// Frames drawn so far by a window (0 headless).
  uint64_t framesDrawn = 0;

  const std::vector<Renderer*>& renderers() const { return renderers_; }
  const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }
  const std::vector<Light*>& lights() const { return lights_; }
  /// The first listed light, or null.
  Light* mainLight() const { return lights_.empty() ? nullptr : lights_.front(); }

  void add(Renderer& r);
  void remove(Renderer& r);
  void add(Light& l);
  void remove(Light& l);

  void afterLateUpdate(float dt) override;

 private:
  std::vector<Renderer*> renderers_;
  std::vector<ParticleSystem*> particles_;  // in the order they were enabled (random draws replay)
  std::vector<TrailRenderer*> trails_;
  std::vector<Light*> lights_;
};

}  // namespace engine
