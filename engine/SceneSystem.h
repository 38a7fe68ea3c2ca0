#pragma once
// A per-scene subsystem (physics world, animation, widgets, sound) driven by the frame loop.
// Systems are created on first use through Scene::system<T>() and live until the scene ends,
// after every object has been removed.

namespace engine {

class Scene;

class SceneSystem {
 public:
  explicit SceneSystem(Scene& scene) : scene_(scene) {}
  virtual ~SceneSystem() = default;
  SceneSystem(const SceneSystem&) = delete;
  SceneSystem& operator=(const SceneSystem&) = delete;

  /// After this frame's input is applied, before starts (click picking, widget presses).
  virtual void afterInput() {}
  /// Each physics step, before the components' fixedUpdate hooks (the agent loop).
  virtual void beforePhysicsStep(float dt) {}
  /// Each physics step, after the components' fixedUpdate hooks.
  virtual void physicsStep(float dt) {}
  /// Each frame after update hooks and timed sequences (animation).
  virtual void animate(float dt) {}
  /// Each frame after lateUpdate hooks (particles, trails, widget layout).
  virtual void afterLateUpdate(float dt) {}

  Scene& scene() const { return scene_; }

 private:
  Scene& scene_;
};

}  // namespace engine
