/*
 * Spawns two blocks under the group in order, so the second one's tag follows the first's. Without
 * a field or a template the spawn is skipped.
 */
#include "modes/blockstack/TetrisGroup.h"

#include "engine/Scene.h"
#include "modes/blockstack/CreateTetrisBlock.h"
#include "modes/blockstack/TetrisCube.h"

void TetrisGroup::awake() {
  createTetrisBlock = gameObject().getComponentInParent<CreateTetrisBlock>();
  CreateCute(firstCube);
  CreateCute(secondCube);
}

void TetrisGroup::CreateCute(const engine::Template* cube) {
  CreateTetrisBlock* field = createTetrisBlock.get();
  if (!cube || !field) return;
  engine::GameObject* o = scene().instantiate(*cube, field->GroupSpawnPosition(), engine::kIdentity, &transform());
  TetrisCube* block = o ? o->getComponent<TetrisCube>() : nullptr;
  if (!block) return;
  block->indexTag = field->GetMaxTerisCubeIndex() + 1;
  block->TetrisType = TetrisType::Wait;
  const int quarter = scene().random().range(0, 3);
  const engine::Vec3 e = block->EulerNow();
  // From a yaw of 0, one quarter gives -90, which SetEuler keeps as 270.
  block->SetEuler(engine::Vec3(e.x, e.y - 90.f * static_cast<float>(quarter), e.z));
}

void TetrisGroup::DestroyMe() {
  // The blocks live until the end of the frame, so their tags move first: 12 becomes -9988.
  // Inactive blocks are included.
  for (TetrisCube* c : gameObject().getComponentsInChildren<TetrisCube>(true)) c->indexTag -= kGoneTagOffset;
  scene().destroy(&gameObject());
}
