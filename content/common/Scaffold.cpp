/*
 * Assembles the objects shared by the mode scenes and hands back pointers to them in a Scaffold.
 * The managers come first, then the gesture controller, camera and sun, and last the HUD with the
 * controls that depend on it. Later events come in through the "restart" scene action, which finds
 * the managers through their singletons, and the runners read the scene through the probe's
 * functions.
 */
#include "content/common/Scaffold.h"

#include "content/common/BackControl.h"
#include "content/common/ReturnPressesNext.h"
#include "content/common/SpineHud.h"
#include "content/common/SoundCues.h"
#include "core/AudioManager.h"
#include "core/GameStatusManager.h"
#include "core/KeyName.h"
#include "core/LevelManager.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "input/InputManager.h"
#include "input/TapMyInput.h"

namespace content {

// The functions capture the scene pointer and a sound handle by value, not this Scaffold, so the
// probe can outlive it. State and level are looked up at each call and fall back to an empty name
// and 0 when the manager is absent.
SceneProbe Scaffold::probe() const {
  SceneProbe p;
  p.state = [] {
    return std::string(GameStatusManager::singleton ? GameStateName(GameStatusManager::singleton->gameState) : "");
  };
  p.level = [] { return LevelManager::singleston ? LevelManager::singleston->leveNum() : 0; };
  engine::Scene* sc = scene;
  p.coins = [sc] { return sc->store().getInt(KeyName::Of(sc->services()).goldnumkey, 0); };
  engine::Handle<AudioManager> cues = audio;
  p.listenSounds = [cues](std::function<void(const char*)> listener) {
    // A new listener replaces the previous one; with the manager gone it is dropped.
    if (AudioManager* a = cues.get()) a->onCue = std::move(listener);
  };
  return p;
}

Scaffold buildScaffold(engine::Scene& scene, const SceneSettings& settings, const ScaffoldOptions& options) {
  if (settings.level > 0) scene.store().setInt(KeyName::Of(scene.services()).levelnumkey, settings.level);

  scene.beginBuild();
  Scaffold s;
  s.scene = &scene;

  s.managers = scene.createObject("GameManagers");
  s.gameStatus = s.managers->addComponent<GameStatusManager>();
  s.levels = s.managers->addComponent<LevelManager>();
  s.managers->addComponent<engine::AudioSource>();
  s.audio = s.managers->addComponent<AudioManager>();
  addSoundCues(*s.audio);
  s.inputManager = s.managers->addComponent<InputManager>();

  engine::GameObject* controllerHolder = scene.createObject("InputController");
  s.controller = options.controller ? options.controller(*controllerHolder)
                                    : controllerHolder->addComponent<TapMyInput>();

  engine::GameObject* cam = scene.createObject("Main Camera");
  cam->setTag("MainCamera");
  cam->transform().setPositionAndRotation(options.cameraPosition, engine::fromEuler(options.cameraEuler));
  s.camera = cam->addComponent<engine::Camera>();
  s.camera->fieldOfView = options.fieldOfView;

  s.light = scene.createObject("Sun");
  s.light->transform().setRotation(engine::fromEuler(options.lightEuler));
  s.light->addComponent<engine::Light>();

  // This must run before the back control is built, because s.canvas is still null until the HUD
  // fills it in.
  buildSpineHud(scene, s);
  // Back to the mode menu, where a runner can switch scenes.
  if (settings.openScene) {
    // Copied into the callback, since `settings` is only a reference and the button may be pressed
    // long after this call.
    auto open = settings.openScene;
    s.back = buildBackControl(scene, s.canvas, [open] { open(kMenuMode); });
  }
  s.managers->addComponent<ReturnPressesNext>();

  // The next button's action: the mode's restart, then the start panel shows again.
  std::function<void(engine::Scene&)> restart = options.restart;
  // The action runs long after `options`, often a temporary, has gone, so it holds its own copy of
  // the restart function.
  scene.setAction(kRestartAction, [&scene, restart] {
    if (restart) {
      restart(scene);
    } else if (LevelManager::singleston) {
      LevelManager::singleston->ReStartLevel();
    }
    if (GameStatusManager::singleton) GameStatusManager::singleton->StartShowAndEndSHowDeal();
  });

  scene.endBuild();
  return s;
}

}  // namespace content
