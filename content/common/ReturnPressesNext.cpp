/*
 * Checks the key first, then that the end screen exists and its button is active, before passing
 * the press on.
 */
#include "content/common/ReturnPressesNext.h"

#include "content/common/SpineHud.h"
#include "core/EndSHowUi.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace content {

void ReturnPressesNext::update() {
  if (!scene().input().keyDown(kKey)) return;
  EndSHowUi* end = EndSHowUi::singleton;
  if (!end || !end->nextObj || !end->nextObj->activeInHierarchy()) return;
  pressButton(*end->nextObj);
}

}  // namespace content
