#pragma once
// Keeps the physics world small on a long track: the volumes of the track's pieces take part only
// while the worm is near them (from a little behind its tail to well ahead of its head), and the glass
// tower's panes, which nothing in the worm mode touches (the win flight breaks flats by arriving),
// stay out of it; the tower's coins start spinning when the worm flies in. What is drawn is not
// changed otherwise.

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

class CoinRotate;

namespace content {

class WormWake : public engine::Component {
 public:
  engine::Handle<engine::GameObject> head;
  /// Units ahead of the head and behind it that stay awake.
  float ahead = 30.f;
  float behind = 30.f;

  void lateUpdate() override;

 private:
  struct Entry {
    float z;
    engine::Handle<engine::Collider> collider;
  };
  void collect();
  engine::Handle<engine::GameObject> track_;
  size_t towerColliders_ = 0;
  std::vector<engine::Handle<CoinRotate>> towerSpins_;
  bool spinning_ = false;
  std::vector<Entry> entries_;  // by z
  size_t lo_ = 0, hi_ = 0;      // the awake window [lo_, hi_)
};

}  // namespace content
