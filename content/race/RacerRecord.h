#pragma once
// What the race's end summary tells of one racer, kept as the race goes: whether it has gone off the
// track (fallen below it or thrown past its edge), how far along the track it was when it last stood
// on it, and its longest stall: the longest stretch of play in which it gained less than kStallGain
// along the track. Renewed at the start of every race (each WaitPlay).

#include "engine/Component.h"

namespace content {

class RacerRecord : public engine::Component {
 public:
  /// Metres along the track that count as moving on.
  static constexpr float kStallGain = 0.3f;

  /// Off the track since (this race).
  bool out = false;
  /// Along the track (z) when it was last on it.
  float lastZ = 0.f;
  /// Longest stall of this race, seconds of play.
  float longestStall = 0.f;

  void lateUpdate() override;

 private:
  float stallFromZ_ = 0.f;
  float stallSeconds_ = 0.f;
  bool waiting_ = true;
};

}  // namespace content
