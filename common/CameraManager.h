#pragma once
// Switches between the follow camera and the worm's win camera (the scene's events call it).

#include "engine/Component.h"
#include "engine/Handle.h"

class CameraFollowPlayer45Degree;
class WinCamera;

class CameraManager : public engine::Component {
 public:
  /// Both found among its descendants when it starts (inactive ones included).
  engine::Handle<CameraFollowPlayer45Degree> cameraFollowPlayer45Degree;
  engine::Handle<WinCamera> winCamera;

  /// The win camera's object on, the follower's off.
  void SetWinCamera();
  /// The follower's object on, the win camera's off.
  void SetNormalCamera();

  void start() override;
};
