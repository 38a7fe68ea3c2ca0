#pragma once
// Runs every animator of the scene once per frame, after the update hooks and timed sequences
// (see Animator for what one step does). Animators register themselves when created; those
// created during the pass start on the next frame.

#include <vector>

#include "engine/Handle.h"
#include "engine/SceneSystem.h"

namespace engine {

class Animator;

class AnimationSystem : public SceneSystem {
 public:
  using SceneSystem::SceneSystem;

  void add(Animator* animator);
  void animate(float dt) override;
  /// Animators still registered (some may be gone until the next pass compacts the list).
  size_t size() const { return animators_.size(); }

 private:
  std::vector<Handle<Animator>> animators_;
};

}  // namespace engine
