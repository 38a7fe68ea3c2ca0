#pragma once
// The arena's on-screen controls and HUD, on the scaffold's canvas: the floating stick (a base ring
// of 260 px with its knob "SolidBallImg") resting at the lower left, the skill pad at the lower right
// ("Circle", "SolidBallImg", "MyArrow" drawn over the hero, and the round "skill" button with its
// cool-down overlay), and the timer and crystal counter across the top.

namespace engine {
class GameObject;
class Scene;
class UiText;
}  // namespace engine

namespace PelunControl {
class RockerContralPlayer;
class Skill1Action;
}  // namespace PelunControl

namespace content {

struct ArenaControls {
  PelunControl::RockerContralPlayer* stick = nullptr;
  PelunControl::Skill1Action* pad = nullptr;
  engine::UiText* timer = nullptr;
  engine::UiText* counter = nullptr;
};

/// Where the skill button sits on the 1080 x 1920 canvas.
inline constexpr float kSkillButtonX = 880.f;
inline constexpr float kSkillButtonY = 260.f;
/// Diameter of the skill button, pixels.
inline constexpr float kSkillButtonSize = 176.f;

/// Builds the controls below `canvas`; `hero` is the pad's player, `rig` the stick's camera rig.
ArenaControls buildArenaControls(engine::Scene& scene, engine::GameObject& canvas, engine::GameObject& hero,
                                 engine::GameObject& rig);

}  // namespace content
