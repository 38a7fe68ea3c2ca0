/*
 * Registers the group on creation and numbers it on start, since the number is read from the list
 * that registering fills.
 */
#include "modes/wallmelee/GameWallGroup.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "modes/wallmelee/CreateWallLevel.h"

void GameWallGroup::awake() {
  createWallLevel = gameObject().getComponentInParent<CreateWallLevel>();
  if (CreateWallLevel* builder = createWallLevel.get()) builder->AddGroup(*this);
}

void GameWallGroup::start() {
  createWallLevel = gameObject().getComponentInParent<CreateWallLevel>();
  CreateWallLevel* builder = createWallLevel.get();
  if (!builder) return;
  int32_t highest = 0;
  // Tags 1, 2 and its own 0 give this group 3.
  for (GameWallGroup* g : builder->Groups()) highest = std::max(highest, g->indexTag);
  indexTag = highest + 1;
}
