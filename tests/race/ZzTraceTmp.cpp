/*
 * Plays the climb scene for 780 steps of 1/60 s, 13 seconds of game time, and prints the racer's
 * motion, ground flag, animation state, step count and game state at intervals. It checks nothing,
 * so its output is meant to be read.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include "content/ClimbScene.h"
#include "core/GameStatusManager.h"
#include "engine/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/animation/Animator.h"
#include "drawing/DrawStep.h"
#include "race/PlayerAcard.h"
#include "race/ThirdPersonCharacter.h"
TEST(ZzTrace, Climb) {
  engine::MemoryServices services;
  engine::Scene scene{services.services};
  content::SceneSettings settings;
  // Only the variable's presence counts: NOAUTO=0 turns autoplay off too.
  settings.autoplay = getenv("NOAUTO") == nullptr;
  content::buildClimbScene(scene, settings);
  auto* racer = scene.findObjectOfType<PlayerAcard>();
  auto* rb = racer->gameObject().getComponent<engine::Rigidbody>();
  auto* m = racer->gameObject().getComponent<ThirdPersonCharacter>();
  auto* an = racer->gameObject().getComponent<engine::Animator>();
  // The default of 6 prints every 0.1 s, 130 lines in all.
  int every = getenv("EVERY") ? atoi(getenv("EVERY")) : 6;
  for (int i = 0; i < 60 * 13; ++i) {
    scene.tick(1.f / 60.f);
    if (i % every == 0) {
      auto p = racer->transform().position(); auto v = rb->velocity();
      printf("t=%.2f p=(%.2f %.2f %.2f) v=(%.2f %.2f %.2f) g=%d st=%s steps=%zu state=%d\n", scene.clock().time(), p.x, p.y, p.z, v.x, v.y, v.z, m->m_IsGrounded, an->currentStateInfo().name.c_str(), scene.findObjectsOfType<DrawStep>().size(), (int)GameStatusManager::singleton->gameState);
    }
  }
}
