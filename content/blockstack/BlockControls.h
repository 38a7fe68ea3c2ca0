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

/// Keeps the camera behind the player's character, looking along its field, so that the character,
/// the base and the far block flying in stay in view; it rises and backs off as the stretch between
/// the character and the front of the line grows.
class BlockFieldCamera : public engine::Component {
 public:
  engine::Handle<CreateTetrisBlock> field;
  engine::Handle<TetrisPlayerAcard> character;
  /// Height above the line and distance behind the character, world units, at a short stretch;
  /// how much of the stretch each grows by; pitch, degrees.
  float height = 4.5f, back = 5.f, growHeight = 0.25f, growBack = 0.35f, pitch = 35.f;
  /// The longest stretch the camera widens for, world units.
  float maxStretch = 14.f;
  /// How quickly the camera catches up, per second.
  float follow = 3.f;
  void start() override;
  void lateUpdate() override;

 private:
  /// The character's place along the line and the stretch's length.
  void watch(float& z, float& stretch) const;
  float z_ = 0.f, stretch_ = 0.f;
};

/// The progress slider: the player's character's way from its start to the goal, 0 to 1.
class BlockProgress : public engine::Component {
 public:
  engine::Handle<TetrisPlayerAcard> player;
  engine::Handle<BlockLevelLayout> layout;
  void update() override;
};

}  // namespace content
