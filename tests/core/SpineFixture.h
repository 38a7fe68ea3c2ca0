/*
 * Gives the tests a ready scene and direct pointers to its parts, so that they can call a manager
 * and read its effect without searching. Call build first: until then the scene and the pointers
 * are null. The pointers do not own anything; the scene owns the objects, so they are good only as
 * long as it lives. Time moves only when a test steps a frame, which keeps timing checks exact.
 */
#pragma once
// A tiny scene holding the level spine (state, level, start panel, end screen, level display, sound
// and one gesture controller), an in-memory store and captured analytics, stepped by hand.

#include <memory>
#include <string>

#include "content/common/SoundCues.h"
#include "core/AudioManager.h"
#include "core/EndSHowUi.h"
#include "core/GameStatusManager.h"
#include "core/KeyName.h"
#include "core/LevelManager.h"
#include "core/LevelShow.h"
#include "core/TapStartShow.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Widgets.h"
#include "input/InputManager.h"
#include "input/InputPub.h"

struct SpineFixture {
  engine::MemoryServices services;
  // Declared after the services, so it is destroyed before them.
  std::unique_ptr<engine::Scene> scene;
  GameStatusManager* gsm = nullptr;
  LevelManager* levels = nullptr;
  TapStartShow* tap = nullptr;
  engine::GameObject* playImage = nullptr;
  EndSHowUi* end = nullptr;
  LevelShow* show = nullptr;
  engine::UiText* nowText = nullptr;
  engine::UiText* nextText = nullptr;
  AudioManager* audio = nullptr;
  engine::AudioSource* source = nullptr;
  InputManager* inputManager = nullptr;
  InputPub* pub = nullptr;

  /// Builds the scene with controller C; `level` > 0 is stored first.
  template <class C>
  C* build(int level = 0) {
    // The level is stored before the scene is made because the managers read it while the scene is
    // being built. With 0 the key stays absent, which stands for a fresh store.
    if (level > 0) services.store.setInt(KeyName::Of(services.services).levelnumkey, level);
    scene = std::make_unique<engine::Scene>(services.services);
    engine::Scene& s = *scene;
    s.beginBuild();
    auto* managers = s.createObject("Managers");
    gsm = managers->addComponent<GameStatusManager>();
    levels = managers->addComponent<LevelManager>();
    source = managers->addComponent<engine::AudioSource>();
    audio = managers->addComponent<AudioManager>();
    content::addSoundCues(*audio);
    inputManager = managers->addComponent<InputManager>();
    auto* panel = s.createObject("TapStart");
    tap = panel->addComponent<TapStartShow>();
    playImage = s.createObject("Hand");
    tap->playImage = playImage;
    auto* endObj = s.createObject("End");
    // These names are what shown() looks up, and the children exist before EndSHowUi is added.
    for (const char* n : {"WinMsg", "LoseMsg", "Next"}) s.createObject(n, endObj);
    end = endObj->addComponent<EndSHowUi>();
    auto* levelObj = s.createObject("LevelShow");
    show = levelObj->addComponent<LevelShow>();
    auto* now = s.createObject("Now", levelObj);
    nowText = s.createObject("Label", now)->addComponent<engine::UiText>();
    auto* next = s.createObject("Next", levelObj);
    nextText = s.createObject("Label", next)->addComponent<engine::UiText>();
    show->nowLevel = now;
    show->nextLevel = next;
    show->slider = s.createObject("Slider", levelObj)->addComponent<engine::UiSlider>();
    C* c = s.createObject("Controller")->addComponent<C>();
    // The controller type must derive from InputPub; tests reach its shared gesture state through
    // this pointer.
    pub = c;
    s.endBuild();
    return c;
  }

  GameState state() const { return gsm->gameState; }
  // The default step of 0.02 s makes 50 frames one second, which the frame counts in the tests
  // rely on.
  void frame(float seconds = 0.02f) { scene->tick(seconds); }
  void frames(int n, float seconds = 0.02f) {
    for (int i = 0; i < n; ++i) scene->tick(seconds);
  }
  engine::Input& input() { return scene->input(); }
  // The child found is used without a null check, so the name must be one created in build:
  // WinMsg, LoseMsg or Next.
  bool shown(const char* endChild) const { return end->gameObject().findChild(endChild)->activeSelf(); }
  int countReports(engine::AnalyticsReport::Kind kind) const {
    int n = 0;
    for (const auto& r : services.analytics.reports) n += r.kind == kind;
    return n;
  }
  /// A touch that goes down in one frame and up in the next.
  void tapTouch(engine::Vec2 p = {540.f, 900.f}) {
    // The touch needs a tick between down and up, or the controller would not see it held. A tap
    // thus advances the clock by 0.04 s.
    input().touchDown(0, p);
    frame();
    input().touchUp(0, p);
    frame();
  }
};
