/*
 * Lays out the course one group at a time, measuring where the last wall stands before placing the
 * next group. This works because a new group registers itself through AddGroup when created, so
 * GetMaxGroup can find it on the next pass. ResetLevel clears the course and leaves the rebuilding
 * to a delayed sequence.
 */
#include "modes/wallmelee/CreateWallLevel.h"

#include <algorithm>

#include "core/LevelManager.h"
#include "engine/Scene.h"
#include "modes/wallmelee/GameWallGroup.h"
#include "modes/wallmelee/RodBeatAcard.h"
#include "modes/wallmelee/Wall.h"

// The result is the exclusive upper bound of the draw. With 6 templates, level 1 gives 2, level 4
// gives 5, and level 5 or higher gives 6.
int CreateWallLevel::DrawRange(int templates, int level) {
  int range = templates;
  if (level <= templates - 2) range = level + 1;
  return std::max(range, templates > 0 ? 1 : 0);
}

void CreateWallLevel::start() { StartLevel(); }

void CreateWallLevel::StartLevel() {
  const int count = static_cast<int>(obstaclesGroup.size());
  if (count == 0) return;
  const int level = LevelManager::singleston ? LevelManager::singleston->leveNum() : 1;
  const int range = DrawRange(count, level);
  engine::GameObject* parent = GroupParent.get();
  for (int i = 0; i < kGroupsPerCourse; ++i) {
    const engine::Template* t = obstaclesGroup[static_cast<size_t>(scene().random().range(0, range))];
    if (!t) continue;
    const engine::Vec3 end = GetLastWallPosition();
    // The parent has to lie below this builder, because a group finds its builder through its
    // ancestors and is measured only while it stays there. A last wall at z = 8 puts the next
    // group at 8 + 14 + 4 = 26.
    scene().instantiate(*t, engine::Vec3(transform().position().x, kGroundHeight, end.z + kGroupAhead),
                        engine::kIdentity, parent ? &parent->transform() : nullptr);
  }
}

void CreateWallLevel::ResetLevel() {
  if (RodBeatAcard* fighter = gameObject().getComponentInChildren<RodBeatAcard>(true)) fighter->Reset();
  DeleteAllObstacles();
  // Groups destroyed in this frame are still counted by Groups, so a course laid right now would
  // begin beyond the old one.
  YielStartLevel(kRestartDelay);
}

void CreateWallLevel::YielStartLevel(float delyTime) {
  // One fresh course at a time: a start still waiting is replaced.
  if (pendingStart_) stopSequence(pendingStart_);
  pendingStart_ = startSequence(engine::Sequence().wait(delyTime).then([this] {
    // Cleared first, so a later reset does not try to stop a sequence that has already run.
    pendingStart_ = 0;
    StartLevel();
  }));
}

void CreateWallLevel::DeleteAllObstacles() {
  for (GameWallGroup* g : scene().findObjectsOfType<GameWallGroup>(true)) scene().destroy(&g->gameObject());
}

void CreateWallLevel::AddGroup(GameWallGroup& group) { groups_.emplace_back(&group); }

std::vector<GameWallGroup*> CreateWallLevel::Groups() const {
  // Stale entries are dropped on reading, which is why groups_ is mutable.
  std::erase_if(groups_, [this](const engine::Handle<GameWallGroup>& h) {
    return !h || !h->transform().isChildOf(transform());  // gone, or moved out from below the builder
  });
  std::vector<GameWallGroup*> out;
  out.reserve(groups_.size());
  for (const auto& h : groups_) out.push_back(h.get());
  return out;
}

GameWallGroup* CreateWallLevel::GetMaxGroup() const {
  GameWallGroup* best = nullptr;
  for (GameWallGroup* g : Groups()) {
    if (g->indexTag < 0) continue;
    // With equal tags the later entry wins, which picks the newest group while several still hold
    // 0.
    if (!best || g->indexTag >= best->indexTag) best = g;
  }
  return best;
}

engine::Vec3 CreateWallLevel::GetLastWallPosition() const {
  GameWallGroup* last = GetMaxGroup();
  if (!last) return engine::Vec3(transform().position().x, kGroundHeight, kEmptyCourseEnd);
  const Wall* wall = last->gameObject().getComponentInChildren<Wall>(true);
  // A group without a Wall is measured from its own origin.
  const engine::Vec3 p = wall ? wall->transform().position() : last->transform().position();
  return p + engine::Vec3(0.f, 0.f, kWallToEnd);
}
