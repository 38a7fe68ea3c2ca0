/*
 * Steps the registered animators in the order they were added and drops handles whose animator is
 * gone.
 */
#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"

namespace engine {

void AnimationSystem::add(Animator* animator) { animators_.emplace_back(animator); }

void AnimationSystem::animate(float dt) {
  // Fixed before the loop; entries are reached by index because an added animator may reallocate
  // the list.
  const size_t n = animators_.size();
  bool gone = false;
  for (size_t i = 0; i < n; ++i) {
    Animator* a = animators_[i].get();
    if (!a) {
      gone = true;
      continue;
    }
    if (a->isActiveAndEnabled()) a->advance(dt);
  }
  if (gone)
    animators_.erase(std::remove_if(animators_.begin(), animators_.end(), [](const Handle<Animator>& h) { return !h; }),
                     animators_.end());
}

}  // namespace engine
