#include "modes/blockstack/PubHavePlayer.h"

#include "core/GameData.h"
#include "engine/Scene.h"
#include "modes/blockstack/TetrisPlayerAcard.h"

namespace {
// The last object found under the player's name: a level spawns many blocks in one frame, and each
// would otherwise search the whole scene for the same object.
engine::Handle<engine::GameObject> lastFound;
}  // namespace

void PubHavePlayer::awake() {
  engine::GameObject* o = lastFound.get();
  if (!o || &o->scene() != &scene() || o->name() != GameData::playerName || !o->activeInHierarchy()) {
    o = scene().find(GameData::playerName);
    lastFound = o;
  }
  if (o) tetrisPlayerAcard = o->getComponent<TetrisPlayerAcard>();
}
