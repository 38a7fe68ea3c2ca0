#include "content/worm/WormWake.h"

#include <algorithm>

#include "content/worm/WormPieces.h"
#include "core/CoinRotate.h"
#include "core/GameStatusManager.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"

namespace content {

void WormWake::collect() {
  WormTrack* track = WormTrack::current(scene());
  entries_.clear();
  lo_ = hi_ = 0;
  track_ = track ? &track->gameObject() : nullptr;
  towerColliders_ = 0;
  towerSpins_.clear();
  spinning_ = false;
  if (!track) return;
  if (engine::GameObject* tower = track->gameObject().findChild("GlassTower")) {
    for (engine::Collider* c : tower->getComponentsInChildren<engine::Collider>()) {
      c->setEnabled(false);
      ++towerColliders_;
    }
    // The tower's coins spin once the worm flies in.
    for (CoinRotate* spin : tower->getComponentsInChildren<CoinRotate>()) {
      spin->setEnabled(false);
      towerSpins_.emplace_back(spin);
    }
  }
  if (engine::GameObject* pieces = track->gameObject().findChild("Pieces"))
    for (engine::Collider* c : pieces->getComponentsInChildren<engine::Collider>()) {
      c->setEnabled(false);
      entries_.push_back({c->transform().position().z, c});
    }
  std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.z < b.z; });
}

void WormWake::lateUpdate() {
  engine::GameObject* h = head.get();
  WormTrack* track = WormTrack::current(scene());
  if (!h || !track) return;
  // A new track, or the tower built since the track was looked at (it builds when it starts).
  engine::GameObject* tower = track->gameObject().findChild("GlassTower");
  const bool towerGrew = tower && tower->transform().childCount() > 0 && towerColliders_ == 0;
  if (track_.get() != &track->gameObject() || towerGrew) collect();
  const bool won = GameStatusManager::singleton && GameStatusManager::singleton->gameState >= GameState::Win;
  if (won != spinning_) {
    for (const auto& spin : towerSpins_)
      if (spin) spin->setEnabled(won);
    spinning_ = won;
  }
  const float z = h->transform().position().z;
  auto set = [this](size_t i, bool on) {
    if (engine::Collider* c = entries_[i].collider.get()) c->setEnabled(on);
  };
  // The window moves with the head; a restart puts it back at the start.
  size_t lo = 0, hi = 0;
  while (lo < entries_.size() && entries_[lo].z < z - behind) ++lo;
  hi = lo;
  while (hi < entries_.size() && entries_[hi].z <= z + ahead) ++hi;
  for (size_t i = lo_; i < hi_; ++i)
    if (i < lo || i >= hi) set(i, false);
  for (size_t i = lo; i < hi; ++i)
    if (i < lo_ || i >= hi_) set(i, true);
  lo_ = lo;
  hi_ = hi;
}

}  // namespace content
