/*
 * Polls the game state each frame rather than reacting to the win itself, so IfWin is set again on
 * every frame spent in WinPass.
 */
#include "modes/pushbounce/EndCenterCube.h"

#include "core/GameStatusManager.h"
#include "engine/GameObject.h"
#include "engine/animation/Animator.h"

void EndCenterCube::update() {
  if (!GameStatusManager::singleton || GameStatusManager::singleton->gameState != GameState::WinPass) return;
  if (engine::GameObject* boy = EndBoy.get())
    if (auto* ani = boy->getComponent<engine::Animator>()) ani->setBool("IfWin", true);
}
