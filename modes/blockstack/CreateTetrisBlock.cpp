/*
 * Keeps a field's list of blocks and prepares the field for a level. StartLevel resets the
 * starting blocks and then spawns randomly picked groups, with the level deciding how far into the
 * template list the picks reach. Blocks enter and leave the list through AddCube and RemoveCube,
 * and the queries scan it from the front. The list holds handles, so each query checks that a
 * block still exists before using it.
 */
#include "modes/blockstack/CreateTetrisBlock.h"

#include <algorithm>

#include "core/LevelManager.h"
#include "engine/Scene.h"
#include "modes/blockstack/FistLongBase.h"
#include "modes/blockstack/FistLongFar.h"
#include "modes/blockstack/TetrisCube.h"
#include "modes/blockstack/TetrisPlayerAcard.h"

void CreateTetrisBlock::start() { StartLevel(); }

void CreateTetrisBlock::StartLevel() {
  // Found once: a restart would otherwise search the whole field, old groups included.
  const auto gone = [](const auto& h) { return !h; };
  // One dead handle is enough to rebuild the list, so the reset loops below can use each handle
  // without a check.
  if (bases_.empty() || std::any_of(bases_.begin(), bases_.end(), gone)) {
    bases_.clear();
    for (FistLongBase* b : gameObject().getComponentsInChildren<FistLongBase>(true)) bases_.emplace_back(b);
  }
  if (fars_.empty() || std::any_of(fars_.begin(), fars_.end(), gone)) {
    fars_.clear();
    for (FistLongFar* f : gameObject().getComponentsInChildren<FistLongFar>(true)) fars_.emplace_back(f);
  }
  for (const auto& b : bases_) b->ResetLevel();
  for (const auto& f : fars_) f->ResetLevel();
  const int groups = static_cast<int>(obstaclesGroup.size());
  // Without templates the starting blocks have still been reset, but no groups are spawned.
  if (groups == 0) return;
  const int level = LevelManager::singleston ? LevelManager::singleston->leveNum() : 1;
  // With 10 templates, level 3 gives a range of 4, and level 9 or higher gives all 10. The clamp
  // below keeps the index inside the list.
  const int range = level <= groups - 2 ? level + 1 : groups;
  engine::GameObject* parent = GroupParent.get();
  for (int i = 0; i < kGroupsPerLevel; ++i) {
    const int pick = scene().random().range(0, range);
    const engine::Template* t = obstaclesGroup[static_cast<size_t>(std::clamp(pick, 0, groups - 1))];
    // An empty entry uses up its draw, so the level then gets fewer groups.
    if (!t) continue;
    scene().instantiate(*t, GroupSpawnPosition(), engine::kIdentity, parent ? &parent->transform() : nullptr);
  }
}

engine::Vec3 CreateTetrisBlock::GroupSpawnPosition() const { return transform().transformPoint(kGroupSpawn); }

namespace {

/// The block's object or one of its parents (its group) is destroyed at the end of this frame.
bool going(const TetrisCube& c) {
  for (const engine::Transform* t = &c.transform(); t; t = t->parent())
    if (t->gameObject().isDestroying()) return true;
  return false;
}

}  // namespace

TetrisCube* CreateTetrisBlock::GetTetrisCubeByType(TetrisType type) const {
  for (const auto& h : cubes_)
    if (TetrisCube* c = h.get(); c && c->TetrisType == type && !going(*c)) return c;
  return nullptr;
}

// Unlike the search by role, this one does not skip blocks whose object is being destroyed.
TetrisCube* CreateTetrisBlock::GetTetrisCubeByIndexTag(int tag) const {
  for (const auto& h : cubes_)
    if (TetrisCube* c = h.get(); c && c->indexTag == tag) return c;
  return nullptr;
}

TetrisCube* CreateTetrisBlock::GetMaxTerisCube() const {
  TetrisCube* best = nullptr;
  // Negative tags are passed over; with tags 3, 7, 7 and -1 the second 7 is returned.
  for (const auto& h : cubes_)
    if (TetrisCube* c = h.get(); c && c->indexTag >= 0 && (!best || c->indexTag >= best->indexTag)) best = c;
  return best;
}

int CreateTetrisBlock::GetMaxTerisCubeIndex() const {
  const TetrisCube* c = GetMaxTerisCube();
  // A result of 0 can mean a block tagged 0 or no tagged block at all; GetMaxTerisCube tells the
  // two apart.
  return c ? c->indexTag : 0;
}

void CreateTetrisBlock::AddCube(TetrisCube* cube) {
  // Adding a block twice has no effect, and it keeps its first place in the order.
  if (std::none_of(cubes_.begin(), cubes_.end(), [cube](const auto& h) { return h.get() == cube; }))
    cubes_.emplace_back(cube);
}

void CreateTetrisBlock::RemoveCube(TetrisCube* cube) {
  // Also clears out handles whose blocks no longer exist, while the rest keep their order.
  std::erase_if(cubes_, [cube](const auto& h) { return !h || h.get() == cube; });
}

TetrisPlayerAcard* CreateTetrisBlock::GetCharacter() {
  // Searches again when the handle is empty, so a character that was replaced is found on the next
  // call.
  if (!character_) character_ = gameObject().getComponentInChildren<TetrisPlayerAcard>(true);
  return character_.get();
}
