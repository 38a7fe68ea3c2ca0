#pragma once
// The glass tower beyond the worm's finish: the race's staircase of bonus flats (as many as the race
// would build for this level, in the same places), built a few flats a frame from the frame after
// the track appears, so that no single frame pays for the whole tower; it stands long before a worm
// can reach the gate. Nothing in the worm mode touches the tower's panes (the win flight breaks a
// flat by arriving), so their volumes and bodies are left out; the tower's coins spin once the worm
// flies in.

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Template.h"

class CoinRotate;

namespace content {

class WormTower : public engine::Component {
 public:
  const engine::Template* flatTemplate = nullptr;
  const engine::Template* lastFlatTemplate = nullptr;
  /// Flats built per frame.
  int flatsPerFrame = 16;

  /// Every flat stands.
  bool complete() const { return count_ >= 0 && built_ >= count_; }
  int flatCount() const { return count_; }

  void start() override;
  void update() override;
  void lateUpdate() override;

 private:
  int count_ = -1;
  int built_ = 0;
  uint64_t startFrame_ = 0;
  std::vector<engine::Handle<CoinRotate>> spins_;
  std::vector<engine::Handle<CoinRotate>> fresh_;  // built last frame
  bool spinning_ = false;
};

}  // namespace content
