#pragma once
// The end screen: a win message, a lose message and a next button, the children named "WinMsg",
// "LoseMsg" and "Next" of its object. It follows the state every frame: in Lost the lose message and
// the next button show; in WaitPlay, Play and DirectPlay all three hide; in Win, WinDance and WinPass
// nothing changes, so the win message shows only when WinSHow() is called.

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class GameObject;
}

class EndSHowUi : public engine::Component {
 public:
  static EndSHowUi* singleton;

  engine::Handle<engine::GameObject> winObj;   // "WinMsg"
  engine::Handle<engine::GameObject> loseObj;  // "LoseMsg"
  engine::Handle<engine::GameObject> nextObj;  // "Next"

  /// Shows the win message and the next button, hides the lose message.
  void WinSHow();
  /// Hides all three.
  void HideMenu();

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  static constexpr const char* kWinName = "WinMsg";
  static constexpr const char* kLoseName = "LoseMsg";
  static constexpr const char* kNextName = "Next";

 private:
  void findParts();
};
