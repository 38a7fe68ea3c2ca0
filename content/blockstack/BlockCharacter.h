#pragma once
// The characters of the block-stack mode: a small figure of primitives (body, head, arms, legs)
// standing in its field, whose limbs follow its gait ("Run", "Walking", "Drunk") and its win dance
// ("IfWin"). The clips' root motion moves it: the player's character runs, the computer characters
// walk at a pace their once-a-second turns keep up with, and anyone in the puddle staggers slower.

#include <memory>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class AnimatorGraph;
class GameObject;
class Rigidbody;
class Animator;
}  // namespace engine

namespace content {

/// Paces of the gaits, world units per second.
inline constexpr float kBlockRunSpeed = 1.3f;
inline constexpr float kBlockWalkSpeed = 0.7f;
inline constexpr float kBlockDrunkSpeed = 0.55f;

struct BlockCharacterLook {
  engine::Vec4 shirt{0.95f, 0.3f, 0.3f, 1.f};
  engine::Vec4 trousers{0.2f, 0.3f, 0.65f, 1.f};
  engine::Vec4 skin{1.f, 0.82f, 0.66f, 1.f};
};

/// The characters' animation graph: "Idle", "Run", "Walk", "Drunk" (each with its root motion) and
/// "Win", on the parameters "Run", "Walking", "Drunk" and "IfWin".
std::shared_ptr<const engine::AnimatorGraph> blockCharacterGraph();

/// Builds a character (TetrisPlayerAcard with its body, animator, effects and centre-of-mass marker)
/// at `localPosition` below `field`. `player` clears IfAi and names the object for the player.
engine::GameObject* buildBlockCharacter(engine::GameObject& field, engine::Vec3 localPosition, bool player,
                                        const BlockCharacterLook& look);

/// Turns the animator's root motion into the body's velocity along the ground (gravity keeps its
/// own part), so the character runs on its line and falls off its end.
class BlockRootMotion : public engine::Component {
 public:
  void start() override;
  void onAnimatorMove() override;

 private:
  engine::Handle<engine::Rigidbody> body_;
  engine::Handle<engine::Animator> animator_;
};

}  // namespace content
