#pragma once
// A letter marker of the swipe-the-letter track: hangs in front of the runner and is blasted by a
// matching swipe. Minimal form used by the racer's swipe handling; the track-element work completes
// it in place (sinking, flying into the tower, visuals).

#include <cstdint>

#include "engine/Component.h"
#include "race/EDirect.h"

class EScript : public engine::Component {
 public:
  /// Order of the marker along the track; the lowest unblasted one is judged first.
  int32_t enumNum = 0;
  /// The swipe direction that blasts it.
  EDirect directEnum = EDirect::Up;
  /// How fast it closes in; a wrong swipe raises it.
  float dropSpeed = 1.f;
  /// It is the marker in front of the runner.
  bool ifFront = false;
  /// It has been blasted.
  bool ifBlast = false;

  /// Blasts the marker.
  void Blast() { ifBlast = true; }
  /// The lowest-numbered marker of the scene not yet blasted, or none.
  static EScript* GetMinEnum(engine::Scene& scene);
};
