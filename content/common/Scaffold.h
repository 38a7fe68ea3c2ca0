#pragma once
// The frame every mode's scene starts from: the game-state and level managers, the HUD (tap-to-start
// panel with its hand picture, level display with the now/next level texts and the progress slider,
// end screen with "WinMsg", "LoseMsg" and "Next"), the sound manager with the game's cue clips, the
// input manager with the mode's one active gesture controller, the main camera and a sun.
//
// A mode builder opens a build scope, calls buildScaffold, adds its own objects and closes the scope:
//
//   scene.beginBuild();
//   content::Scaffold spine = content::buildScaffold(scene, settings, {.controller = ...});
//   ... the mode's objects ...
//   scene.endBuild();
//   return spine.probe();
//
// The end screen's next button (and the Return key) run the scene action "restart", which calls the
// mode's restart operation (LevelManager::ReStartLevel unless the options name another) and then shows
// the tap-to-start panel again.

#include <functional>
#include <string>

#include "content/common/SceneRegistry.h"
#include "engine/Math.h"

namespace engine {
class Camera;
class GameObject;
class Scene;
}  // namespace engine

namespace content {
class BackControl;
}

class AudioManager;
class EndSHowUi;
class GameStatusManager;
class InputManager;
class InputPub;
class LevelManager;
class LevelShow;
class TapStartShow;

namespace content {

struct ScaffoldOptions {
  /// Adds the mode's one gesture controller to the given object and returns it. Empty: a TapMyInput.
  std::function<InputPub*(engine::GameObject& holder)> controller;
  /// The mode's restart operation, run by the next button and the Return key. Empty:
  /// LevelManager::ReStartLevel.
  std::function<void(engine::Scene&)> restart;
  /// Main camera pose and lens.
  engine::Vec3 cameraPosition{0.f, 6.f, -9.f};
  engine::Vec3 cameraEuler{25.f, 0.f, 0.f};
  float fieldOfView = 60.f;
  /// Sun direction as Euler degrees of its object (it shines along the object's +z).
  engine::Vec3 lightEuler{50.f, -30.f, 0.f};
};

/// What the scaffold built; every pointer is valid for the scene's life unless the mode destroys it.
struct Scaffold {
  engine::Scene* scene = nullptr;
  engine::GameObject* managers = nullptr;  // GameStatusManager, LevelManager, AudioManager, InputManager
  GameStatusManager* gameStatus = nullptr;
  LevelManager* levels = nullptr;
  AudioManager* audio = nullptr;
  InputManager* inputManager = nullptr;
  InputPub* controller = nullptr;
  engine::GameObject* canvas = nullptr;  // root of every HUD widget
  TapStartShow* tapStart = nullptr;
  LevelShow* levelShow = nullptr;
  EndSHowUi* endScreen = nullptr;
  engine::Camera* camera = nullptr;
  engine::GameObject* light = nullptr;
  /// The way back to the mode menu; null where the runner cannot switch scenes.
  BackControl* back = nullptr;

  /// Read-outs for the runners: state name, stored level, stored coin count.
  SceneProbe probe() const;
};

/// Name of the scene action the next button runs.
inline constexpr const char* kRestartAction = "restart";

/// Builds the scaffold into `scene` (inside the caller's build scope, if any). A settings level above 0
/// is stored before anything reads it.
Scaffold buildScaffold(engine::Scene& scene, const SceneSettings& settings, const ScaffoldOptions& options = {});

}  // namespace content
