#pragma once
// The glass tower's last flat: its confetti stays off while the glass stands; once the glass has
// broken, the victory cue sounds and a second later the fireworks cue and the confetti follow.

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class ParticleSystem;
}
class BreakableObject;

class LastFlatObject : public engine::Component {
 public:
  /// Setting.
  engine::Handle<engine::ParticleSystem> confettiCelebration;
  /// The breakable among the flat's descendants, found when it starts.
  engine::Handle<BreakableObject> breakableObject;

  /// The fireworks and confetti follow the victory cue after this long.
  static constexpr float kFireworksDelay = 1.f;

  void start() override;
  void update() override;

 private:
  bool celebrated_ = false;
};
