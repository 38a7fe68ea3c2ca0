#pragma once
// One floor of the push course. Strokes drawn while the character is on it begin at its marker.

#include "engine/Component.h"
#include "engine/Handle.h"

class CubeFloor : public engine::Component {
 public:
  /// Where strokes begin while the character is on this floor. Setting.
  engine::Handle<engine::GameObject> startObject;

  /// Points the stroke capture among the descendants of the floor's parent at this floor's marker;
  /// without one the drawing start is left as it is.
  void SetStartPosition();
};
