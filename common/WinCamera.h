#pragma once
// Follows the worm's win flight: the flying segment with the highest tag (or the head when it is the
// only segment) and, once nothing flies any more, the last flat a segment flew to, moving the game
// from Win to WinDance. Works only while its object is active.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}
class BodySeg2;
class FlatObject;

class WinCamera : public engine::Component {
 public:
  float cameraX = 0.f, cameraZ = 0.f, cameraY = 0.f;
  float y = 10.f, z = 5.f, x = 5.f;
  float smooth = 5.f;
  float wonCircle = 10.f;   // not used
  int degreeOfRotate = 0;   // not used
  float rotateSpeed = 2.f;
  /// The worm's segment parent. Setting.
  engine::Handle<engine::GameObject> WormBase;
  /// What it follows now.
  engine::Handle<engine::GameObject> targetTransform;
  engine::Handle<engine::GameObject> targetFlatTransform;  // not used
  engine::Quat oriQuaternion{1.f, 0.f, 0.f, 0.f};
  /// The flat of the last followed segment.
  engine::Handle<FlatObject> maxFlatObject;

  void awake() override;
  void lateUpdate() override;
};
