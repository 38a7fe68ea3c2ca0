#pragma once
// The tap-to-start panel. It owns the step from WaitPlay to Play: the gesture controller calls
// ClickStartNow() on the first tap. While active it shows itself and its picture in WaitPlay and hides
// both in any other state; once hidden it stays hidden until something activates it again
// (GameStatusManager::StartShowAndEndSHowDeal in WaitPlay).

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class GameObject;
}

class TapStartShow : public engine::Component {
 public:
  static TapStartShow* singleton;

  /// The hand (or play) picture shown and hidden together with the panel. Setting.
  engine::Handle<engine::GameObject> playImage;

  /// WaitPlay -> Play: sends the level-started report and hides the panel. False, and nothing
  /// changes, in any other state.
  bool ClickStartNow();

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;
};
