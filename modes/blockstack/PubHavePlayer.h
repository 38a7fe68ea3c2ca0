#pragma once
// Base of the blocks: knows the player's character, the one on the scene object named
// GameData::playerName, looked up when the object is created (none when it does not exist yet).
// Nothing in the block-stack mode reads it.

#include "engine/Component.h"
#include "engine/Handle.h"

class TetrisPlayerAcard;

class PubHavePlayer : public engine::Component {
 public:
  engine::Handle<TetrisPlayerAcard> tetrisPlayerAcard;

  void awake() override;
};
