/*
 * Places a column cube under whatever it is linked to, using a height measured once at start.
 */
#include "modes/pushbounce/CubeConnect.h"

#include "engine/GameObject.h"
#include "engine/render/Renderer.h"
#include "modes/collectslice/CubePlayerAcard.h"
#include "modes/pushbounce/BaseCube.h"
#include "modes/pushbounce/BounceCube.h"

void CubeConnect::MeasureSize() {
  engine::Renderer* r = gameObject().getComponent<engine::Renderer>();
  if (!r) r = gameObject().getComponentInChildren<engine::Renderer>();
  // Without a renderer the size stays zero and a top cube would sit at the character's own
  // position.
  if (r) mysize = r->bounds().size();
}

void CubeConnect::start() { MeasureSize(); }

void CubeConnect::update() {
  engine::GameObject* above = ConnectTransform.get();
  if (!above) return;
  const BaseCube* cube = gameObject().getComponent<BaseCube>();
  if (!cube || cube->ifKnockWall) return;
  const engine::Vec3 a = above->transform().position();
  // With a cube height of 1.6 and the character at 4.8, the cubes sit at 4.0, 2.4 and 0.8.
  const float down = above->getComponent<CubePlayerAcard>() ? 0.5f * mysize.y : BounceCube::upDistance;
  transform().setPositionAndRotation(engine::Vec3(a.x, a.y - down, a.z), engine::kIdentity);
}
