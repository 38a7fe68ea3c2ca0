#pragma once
// The arena hero: a figure of primitives in warm orange (head, torso, arms, legs) with a capsule body,
// walked by AiControl. Its animator idles, swings the limbs while "ifMove" is on and lunges in the dash
// state, entered when "skillNum" becomes 1; Skill1AniDeal sits on that state.

#include <memory>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Template.h"

namespace engine {
class AnimatorGraph;
class Scene;
}  // namespace engine

namespace PelunControl {
class RockerContralPlayer;
}

namespace content {

/// Animator parameter and state names of the hero.
inline constexpr const char* kHeroMoveBool = "ifMove";
inline constexpr const char* kHeroDashBool = "ifDash";
inline constexpr const char* kHeroSkillInt = "skillNum";
inline constexpr const char* kHeroDashState = "Dash";

/// Sets "ifMove" while the hero walks: the level is played and the stick is held off-centre.
class HeroGait : public engine::Component {
 public:
  engine::Handle<PelunControl::RockerContralPlayer> stick;
  void update() override;
};

/// The hero's animation graph (shared by every hero).
std::shared_ptr<const engine::AnimatorGraph> arenaHeroGraph();
/// The hero template: the figure, the body (mass 1, rotation held), the animator and AiControl.
const engine::Template* arenaHeroTemplate(engine::Scene& scene);
/// Plays the dash lunge (after a dash fired).
void playHeroDash(engine::GameObject& hero);

}  // namespace content
