/*
 * Builds a bare HUD of objects under one canvas, with no text or images added here, and hands the
 * scaffold pointers to the components that drive it; a button press becomes the scene's restart
 * action.
 */
#include "content/SpineHud.h"

#include "content/Scaffold.h"
#include "core/EndSHowUi.h"
#include "core/LevelShow.h"
#include "core/TapStartShow.h"
#include "engine/Scene.h"

namespace content {

void buildSpineHud(engine::Scene& scene, Scaffold& s) {
  s.canvas = scene.createObject("Canvas");
  engine::GameObject* panel = scene.createObject("TapToStart", s.canvas);
  engine::GameObject* hand = scene.createObject("Hand", s.canvas);
  s.tapStart = panel->addComponent<TapStartShow>();
  s.tapStart->playImage = hand;
  engine::GameObject* level = scene.createObject("LevelShow", s.canvas);
  s.levelShow = level->addComponent<LevelShow>();
  engine::GameObject* end = scene.createObject("EndScreen", s.canvas);
  // The names come from EndSHowUi's own constants, so a rename there carries over here.
  scene.createObject(EndSHowUi::kWinName, end);
  scene.createObject(EndSHowUi::kLoseName, end);
  scene.createObject(EndSHowUi::kNextName, end);
  s.endScreen = end->addComponent<EndSHowUi>();
}

void pressButton(engine::GameObject& button) { button.scene().runAction(kRestartAction); }

}  // namespace content
