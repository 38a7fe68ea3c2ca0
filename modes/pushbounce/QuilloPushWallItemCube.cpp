/*
 * Spawns the burst as a sibling of the cube, so removing the cube does not take the burst with it.
 */
#include "modes/pushbounce/QuilloPushWallItemCube.h"

#include "engine/Scene.h"

void QuilloPushWallItemCube::BlastMe() {
  if (!BlastObject) return;
  scene().instantiate(*BlastObject, transform().position(), engine::kIdentity, transform().parent());
}

std::vector<QuilloPushWallItemCube*> QuilloPushWallItemCube::GetItemCube(engine::Scene& scene) {
  return scene.findObjectsOfType<QuilloPushWallItemCube>();
}
