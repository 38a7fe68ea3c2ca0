#pragma once
// A flat of the multiplier tower at the end of the wall course. Outside the Win state its effects
// stay off; when the knocked boss lands on it during the win, the boss is told so, the flat's effects
// play and BounceFlag is set (the effect under the flat keeps playing while it is).

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class ParticleSystem;
}

class WinFlatOne : public engine::Component {
 public:
  /// Every particle effect among its descendants (found when it starts).
  std::vector<engine::Handle<engine::ParticleSystem>> particleSystems;
  /// The boss has landed on this flat during the current win.
  bool BounceFlag = false;

  void PlayParticle();
  void StopParticle();

  void start() override;
  void update() override;
  void onCollisionEnter(const engine::Collision& other) override;
};
