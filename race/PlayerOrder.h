#pragma once
// The live ranking of the drawing race: after all per-frame work, in every game state, the active
// racers are sorted by world z (largest first) and each racer's playerOrder is its place (0 for the
// leader); the leader's crown shows, every other crown hides. One per scene.

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/Component.h"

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

  void awake() override;
  void onDestroy() override;
  void lateUpdate() override;

 private:
  std::vector<PlayerAcard*> racers_;
};
