#include "modes/blockstack/PubHavePlayer.h"

#include "core/GameData.h"
#include "engine/Scene.h"
#include "modes/blockstack/TetrisPlayerAcard.h"

void PubHavePlayer::awake() {
  if (engine::GameObject* o = scene().find(GameData::playerName)) tetrisPlayerAcard = o->getComponent<TetrisPlayerAcard>();
}
