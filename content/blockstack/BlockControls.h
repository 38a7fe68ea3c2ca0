#pragma once
// The player's side of the block-stack mode: the tap that turns the far block of the player's field,
// the camera behind that field, and the progress slider.

#include "engine/Component.h"
#include "engine/Handle.h"

class CreateTetrisBlock;
class InputPub;
class TetrisPlayerAcard;

namespace content {

class BlockLevelLayout;

/// Each new touch in Play (the tap that starts the level is not one: the gesture controller takes it)
/// turns the far block of the player's field once, with the wood cue.
class BlockTurnControl : public engine::Component {
 public:
  engine::Handle<InputPub> controller;
  engine::Handle<CreateTetrisBlock> field;
  void update() override;

 private:
  bool wasTouching_ = false;
};

/// Keeps the camera behind the player's field, following the front of its line so that the base
/// and the far block flying in stay in view.
class BlockFieldCamera : public engine::Component {
 public:
  engine::Handle<CreateTetrisBlock> field;
  /// Height above the line and distance behind the base, world units; pitch, degrees.
  float height = 6.5f, back = 7.5f, pitch = 32.f;
  /// How quickly the camera catches up, per second.
  float follow = 3.f;
  void start() override;
  void lateUpdate() override;

 private:
  float targetZ() const;
  float z_ = 0.f;
};

/// The progress slider: the player's character's way from its start to the goal, 0 to 1.
class BlockProgress : public engine::Component {
 public:
  engine::Handle<TetrisPlayerAcard> player;
  engine::Handle<BlockLevelLayout> layout;
  void update() override;
};

}  // namespace content
