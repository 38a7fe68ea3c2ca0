#pragma once
// A tiny arena: the game state, a main camera on its rig, the canvas with the stick and the skill pad
// as the arena builds them, and a hero (a plain object with AiControl, no body) standing at the origin
// facing +z. Frames are 1/60 s; the input is scripted by hand.

#include <memory>

#include "content/arena/ArenaControls.h"
#include "core/GameStatusManager.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/Widgets.h"
#include "modes/arena/AiControl.h"
#include "modes/arena/RockerContralPlayer.h"
#include "modes/arena/Skill1Action.h"
#include "modes/arena/SkillCoolingManager.h"

struct ArenaFixture {
  engine::MemoryServices services;
  std::unique_ptr<engine::Scene> scene;
  GameStatusManager* gsm = nullptr;
  engine::GameObject* rig = nullptr;
  engine::GameObject* hero = nullptr;
  PelunControl::RockerContralPlayer* stick = nullptr;
  PelunControl::Skill1Action* pad = nullptr;
  PelunControl::AiControl* mover = nullptr;

  ArenaFixture() {
    scene = std::make_unique<engine::Scene>(services.services);
    engine::Scene& s = *scene;
    s.beginBuild();
    gsm = s.createObject("Managers")->addComponent<GameStatusManager>();
    rig = s.createObject("Rig");
    engine::GameObject* cam = s.createObject("Main Camera", rig);
    cam->setTag("MainCamera");
    cam->transform().setPositionAndRotation(engine::Vec3(0.f, 12.f, -10.f), engine::fromEuler(engine::Vec3(50.f, 0.f, 0.f)));
    cam->addComponent<engine::Camera>();
    engine::GameObject* canvas = s.createObject("Canvas");
    canvas->addComponent<engine::Canvas>();
    hero = s.createObject("Hero");
    mover = hero->addComponent<PelunControl::AiControl>();
    const content::ArenaControls c = content::buildArenaControls(s, *canvas, *hero, *rig);
    stick = c.stick;
    pad = c.pad;
    mover->rockerContralPlayer = stick;
    s.endBuild();
    frame();
  }

  engine::Input& input() { return scene->input(); }
  void frame(float seconds = 1.f / 60.f) { scene->tick(seconds); }
  void frames(int n, float seconds = 1.f / 60.f) {
    for (int i = 0; i < n; ++i) frame(seconds);
  }
  void play() { gsm->gameState = GameState::Play; }
  float W() const { return scene->input().screenWidth(); }
  float H() const { return scene->input().screenHeight(); }
  engine::Vec2 button() const {
    const engine::Vec3 p = pad->skill->transform().position();
    return {p.x, p.y};
  }
  float fill() const { return pad->skillCoolingManager->fillAmount(); }
  /// Aims the pad with a touch from the button by `drag` pixels and releases.
  void aimAndRelease(engine::Vec2 drag, int finger = 5) {
    input().touchDown(finger, button());
    frame();
    input().touchMove(finger, button() + drag);
    frame();
    input().touchUp(finger, button() + drag);
    frame();
  }
};
