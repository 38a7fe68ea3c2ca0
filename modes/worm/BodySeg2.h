#pragma once
// One segment of the worm; the head carries one too. It knows its place in the chain (`indexTag`: the
// head 1, the tail the highest) and, once the level is won, flies on its own to a bonus flat of the
// glass tower: it leaves the chain, holds still for a moment, then moves at a constant speed to a
// point just in front of its flat. Arriving breaks the flat's glass (its coin flies to the counter)
// and removes the segment, except the head, which stays there.

#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class Rigidbody;
}
class BreakableObject;
class FlatObject;

class BodySeg2 : public engine::Component {
 public:
  /// The bonus flat this segment flies to after a win; none before.
  engine::Handle<FlatObject> targetFlat;
  /// The win flight has started.
  bool ifFlyToFlat = false;
  /// Flight speed, units per second.
  float flyToFlatSpeedAdjust = 6.f;
  /// Not used by the worm.
  engine::Handle<BodySeg2> bodySeg2;
  /// Place in the chain: the head has 1, the tail the highest.
  int32_t indexTag = 1;
  /// The segment's body, fetched when created.
  engine::Handle<engine::Rigidbody> rigidbody;
  /// Game time the win flight started.
  float startFlyTime = 0.f;
  /// The flight reached its flat (the head stays there; any other segment is gone by then).
  bool ifArrived = false;

  /// The flight holds still this long before it moves, seconds.
  static constexpr float kFlyHold = 0.3f;
  /// The aim point lies this far in front of the flat.
  static constexpr float kAimBeforeFlat = 4.01f;
  /// A blast throws the segment up at this speed, units per second.
  static constexpr float kBlastSpeed = 160.f;

  void SetIndexTag(int tag) { indexTag = tag; }
  /// Throws the segment up and destroys it (gone at the end of the frame).
  void Blast();
  /// Ends any win flight: no flat, not flying, not arrived (the worm's reset).
  void EndFlight();
  /// This segment is the head.
  bool IsHead() const;

  void awake() override;
  void update() override;
  void lateUpdate() override;

 private:
  void startFlight();
  void fly();
  /// The target flat's glass, found when the flight starts.
  engine::Handle<BreakableObject> glass_;
  bool head_ = false;
};
