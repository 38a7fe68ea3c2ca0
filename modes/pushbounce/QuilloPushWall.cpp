/*
 * Breaks the wall in one of two ways, with IfBlast as the latch they share. Blast frees the cubes'
 * bodies and leaves the bursts to BlastEveryCubeDeal, whereas BlastEveryCube only spawns the
 * bursts. Once either has run, both do nothing.
 */
#include "modes/pushbounce/QuilloPushWall.h"

#include "engine/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Labels.h"
#include "modes/pushbounce/QuilloPushWallItemCube.h"

void QuilloPushWall::start() {
  engine::TextLabel* label = gameObject().getComponentInChildren<engine::TextLabel>();
  text = label;
  if (label) label->text = sTextValue;
}

void QuilloPushWall::Blast(const engine::Template* BlastObject) {
  // The template passed in is only tested, not spawned: each cube bursts with its own, and a cube
  // without one still falls and is removed.
  if (IfBlast || !BlastObject) return;
  IfBlast = true;
  for (QuilloPushWallItemCube* cube : gameObject().getComponentsInChildren<QuilloPushWallItemCube>()) {
    // A kinematic body ignores gravity and forces, so the cubes would hang in place without this.
    if (auto* body = cube->gameObject().getComponent<engine::Rigidbody>()) body->setIsKinematic(false);
    scene().destroy(&cube->gameObject(), kCubeLifetime);
  }
  BlastEveryCubeDeal();
  if (engine::TextLabel* label = text.get()) label->text.clear();
}

void QuilloPushWall::BlastEveryCube() {
  if (IfBlast) return;
  IfBlast = true;
  for (QuilloPushWallItemCube* cube : gameObject().getComponentsInChildren<QuilloPushWallItemCube>()) cube->BlastMe();
}

// Does not test IfBlast, since Blast has already set it before calling; any other caller has to
// test it first.
void QuilloPushWall::BlastEveryCubeDeal() {
  IfBlast = true;
  for (QuilloPushWallItemCube* cube : gameObject().getComponentsInChildren<QuilloPushWallItemCube>()) {
    cube->BlastMe();
    scene().destroy(&cube->gameObject(), kCubeLifetime);
  }
}
