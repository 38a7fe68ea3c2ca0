#include "modes/wallmelee/GameWallGroup.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "modes/wallmelee/CreateWallLevel.h"

void GameWallGroup::start() {
  createWallLevel = gameObject().getComponentInParent<CreateWallLevel>();
  CreateWallLevel* builder = createWallLevel.get();
  if (!builder) return;
  int32_t highest = 0;
  for (GameWallGroup* g : builder->gameObject().getComponentsInChildren<GameWallGroup>(true))
    highest = std::max(highest, g->indexTag);
  indexTag = highest + 1;
}
