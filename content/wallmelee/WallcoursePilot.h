#pragma once
// The preview's stand-in for the fighter's attack sensor and landing (the fighter's own mode brings
// the real ones). It sits on the fighter and, while the level is played:
//   - sets "JumpAttack" when a wall that has not burst, or a monster or the boss not yet attacked,
//     is within `reach` ahead on the fighter's line (a wall seen is marked attacked);
//   - on touching it during the attack, bursts the wall (Wall::BlastEveryCube), or knocks the
//     monster forward (and marks it attacked); at the boss it sets Win, knocks the boss onto the
//     tower, and once the boss has come to rest the level is won (GameStatusManager::GameWin);
//   - the L key sets "Die" (the stand-in for a death on an empty rod).

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

class AttackedObject;
class RodBeatAcard;
class Wall;

namespace content {

class WallcoursePilot : public engine::Component {
 public:
  /// An attack starts when the target's near face is this close ahead, world units.
  float reach = 1.5f;
  /// Monsters this far to the side of the fighter's line are passed by (the boss never is).
  float lineHalfWidth = 1.f;
  /// The knock on a monster: k x rod level x this, k drawn from 30 ... 35 (newtons over one step).
  float knockPerLevel = 1.4f;
  /// The boss's share of a monster's knock, and the throw that lands it on the tower (units/s).
  float bossShare = 0.7f;
  float bossThrowForward = 8.f;
  float bossThrowUp = 5.f;
  /// The fighter's hop when it hits the boss (newtons over one step).
  float winHop = 60.f;
  /// The boss counts as resting below this speed (units/s), once it has flown this long (seconds).
  float restSpeed = 0.15f;
  float minFlight = 0.5f;
  /// The win comes at the latest this long after the knock, seconds.
  float maxFlight = 8.f;

  void awake() override;
  void update() override;
  void lateUpdate() override;
  void onCollisionEnter(const engine::Collision& other) override;

 private:
  bool attacking() const;
  void look();
  /// The walls and the attackable figures of the scene, looked up again only when components came in.
  void refreshTargets();
  std::vector<engine::Handle<Wall>> walls_;
  std::vector<engine::Handle<AttackedObject>> targets_;
  uint64_t seenComponents_ = ~0ull;
  void knock(engine::GameObject& target);
  engine::Handle<RodBeatAcard> fighter_;
  engine::Handle<engine::GameObject> boss_;
  float knockedAt_ = -1.f;
};

}  // namespace content
