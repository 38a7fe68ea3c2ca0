#pragma once
// The live ranking of the drawing race: after all per-frame work, in every game state, the active
// racers are sorted by world z (largest first) and each racer's playerOrder is its place (0 for the
// leader); the leader's crown shows, every other crown hides. One per scene.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

class PlayerAcard;

class PlayerOrder : public engine::Component {
 public:
  static PlayerOrder* singleton;

  /// The first active racer ranked 0, or none.
  PlayerAcard* GetFirstPlayer();

  /// Bubble sort by `z(entry)`, largest first; entries with equal z keep their order. Stops after
  /// the first pass that swaps nothing.
  template <class T, class ZOf>
  static void SortByZ(std::vector<T>& list, ZOf z) {
    const size_t count = list.size();
    for (size_t i = 0; i + 1 < count; ++i) {
      bool swapped = false;
      for (size_t j = count - 1; j-- > i;) {
        if (z(list[j + 1]) > z(list[j])) {
          std::swap(list[j], list[j + 1]);
          swapped = true;
        }
      }
      if (!swapped) break;
    }
  }

  /// One ranking pass (what lateUpdate runs).
  void Rank();
  /// Every active racer in the scene's order (what the ranking sorts).
  std::vector<PlayerAcard*> ActiveRacers();

  void awake() override;
  void onDestroy() override;
  void lateUpdate() override;

 private:
  std::vector<PlayerAcard*> racers_;
  // Every racer of the scene, active or not, in scene order: rescanned only when a component was
  // attached somewhere in the scene since the last scan (a new racer is a new component), filtered
  // for activity on every use. This keeps the per-frame ranking off a walk of every component of the
  // scene, also while coins, shards and bullets come and go.
  std::vector<engine::Handle<PlayerAcard>> known_;
  uint64_t knownAttached_ = static_cast<uint64_t>(-1);
};
