#pragma once
// The podium's trigger volume at the end of the race. The player's racer standing in it while the
// race is on (Play, or the tutorial pause) wins the level, once per run: the state becomes Win and the stored level number goes up by one (the only
// place the race raises it). Computer opponents arriving are counted; while the race is still on,
// they celebrate, and the first of them is carried off by a cheering crowd.

#include <cstdint>

#include "engine/Component.h"
#include "engine/Template.h"

class PodiumWin : public engine::Component {
 public:
  /// The crowd template (carries WinPodiumPeopleFollow). Setting.
  const engine::Template* winPodiumPeople = nullptr;
  /// The player has won here.
  bool ifwin = false;
  /// Opponents arrived so far.
  int32_t order = 0;

  /// Destroys every letter marker in the scene (for the scene's controls).
  void ClearAllE();

  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerStay(engine::Collider& other) override;
};
