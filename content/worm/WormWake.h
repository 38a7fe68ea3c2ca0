#pragma once
// Keeps the work of a long track small. The volumes of the track's pieces take part in the physics
// only while the worm can touch them: during the run from just behind its tail to a little ahead of
// its head (after it, while the segments fly to the tower, in a wider band round the head). The
// pieces' idle motion (a coin's spin, an orb's bob) plays only within sight round the head. What is
// drawn is not changed otherwise.

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace content {

class WormWake : public engine::Component {
 public:
  engine::Handle<engine::GameObject> head;
  /// During the run: units ahead of the head and behind the rearmost segment whose volumes are in.
  float ahead = 8.f;
  float behind = 3.f;
  /// After the run (the win flight, the end screens): units round the head whose volumes are in.
  float flightBand = 30.f;
  /// Units ahead of the head and behind it where the pieces move idly.
  float sightAhead = 60.f;
  float sightBehind = 8.f;

  void lateUpdate() override;

 private:
  /// Components along the track by z, and the band [lo, hi) of them that is on.
  struct Band {
    struct Entry {
      float z;
      engine::Handle<engine::Component> part;
    };
    std::vector<Entry> entries;
    size_t lo = 0, hi = 0;
    void clear() {
      entries.clear();
      lo = hi = 0;
    }
    void sort();
    /// Turns on what lies in [from, to] and off what left it.
    void move(float from, float to);
  };
  void collect();
  float rearZ() const;
  engine::Handle<engine::GameObject> track_;
  Band volumes_;  // the pieces' colliders
  Band idle_;     // their spin and bob
};

}  // namespace content
