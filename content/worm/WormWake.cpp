/*
 * Each frame lateUpdate() works out two z ranges from the worm's position and hands them to two
 * sorted bands, which switch components on or off only where the range changed. collect() fills
 * the bands when the current track's object differs from the remembered one, so a rebuilt track is
 * picked up by itself. Both bands rely on everything outside [lo, hi) being off.
 */
#include "content/worm/WormWake.h"

#include <algorithm>

#include "content/worm/WormLook.h"
#include "content/worm/WormPieces.h"
#include "core/CoinRotate.h"
#include "core/GameStatusManager.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"

namespace content {

void WormWake::Band::sort() {
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.z < b.z; });
  // The old indices mean nothing after sorting. An empty band is right only because collect() has
  // just switched every entry off.
  lo = hi = 0;
}

// With entries at z 0, 5, 10 and 15 and [lo, hi) = [0, 2), a move to 4..11 gives [1, 3): entry 0
// goes off, 1 is untouched, 2 comes on.
void WormWake::Band::move(float from, float to) {
  size_t l = 0;
  while (l < entries.size() && entries[l].z < from) ++l;
  size_t h = l;
  while (h < entries.size() && entries[h].z <= to) ++h;
  auto set = [this](size_t i, bool on) {
    // A piece destroyed since collect() leaves an empty handle, which is skipped; its entry stays,
    // so the indices hold.
    if (engine::Component* c = entries[i].part.get()) c->setEnabled(on);
  };
  for (size_t i = lo; i < hi; ++i)
    if (i < l || i >= h) set(i, false);
  for (size_t i = l; i < h; ++i)
    if (i < lo || i >= hi) set(i, true);
  lo = l;
  hi = h;
}

void WormWake::collect() {
  WormTrack* track = WormTrack::current(scene());
  volumes_.clear();
  idle_.clear();
  track_ = track ? &track->gameObject() : nullptr;
  if (!track) return;
  if (engine::GameObject* pieces = track->gameObject().findChild("Pieces")) {
    // Each piece's volumes start out of the world (the templates build them so).
    for (engine::Collider* c : pieces->getComponentsInChildren<engine::Collider>()) {
      c->setEnabled(false);
      volumes_.entries.push_back({c->transform().position().z, c});
    }
    for (CoinRotate* spin : pieces->getComponentsInChildren<CoinRotate>()) {
      spin->setEnabled(false);
      idle_.entries.push_back({spin->transform().position().z, spin});
    }
    for (PieceBob* bob : pieces->getComponentsInChildren<PieceBob>()) {
      bob->setEnabled(false);
      idle_.entries.push_back({bob->transform().position().z, bob});
    }
  }
  volumes_.sort();
  idle_.sort();
}

// Needs a live head; lateUpdate() checks that first.
float WormWake::rearZ() const {
  engine::GameObject* h = head.get();
  float rear = h->transform().position().z;
  if (engine::Transform* chain = h->transform().parent())  // the head and its segments hang together
    for (engine::Transform* seg : chain->children()) rear = std::min(rear, seg->position().z);
  return rear;
}

void WormWake::lateUpdate() {
  engine::GameObject* h = head.get();
  WormTrack* track = WormTrack::current(scene());
  if (!h || !track) return;
  if (track_.get() != &track->gameObject()) collect();
  const GameState state = GameStatusManager::singleton ? GameStatusManager::singleton->gameState : GameState::WaitPlay;
  const float z = h->transform().position().z;
  // The band moves with the worm; a restart puts it back at the start.
  if (state == GameState::WaitPlay || state == GameState::Play)
    volumes_.move(rearZ() - behind, z + ahead);
  else
    volumes_.move(z - flightBand, z + flightBand);
  idle_.move(z - sightBehind, z + sightAhead);
}

}  // namespace content
