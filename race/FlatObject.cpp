/*
 * Keeps a list of flats per scene and breaks their glass when worm segments touch them. Each flat
 * adds itself in awake and takes itself out in onDestroy; the list holds raw pointers, so that
 * pairing is what keeps them valid. GetMinFlat searches whatever list the caller passes, while
 * onTriggerEnter breaks glass without setting ifDestroy.
 */
#include "race/FlatObject.h"

#include "core/GameStatusManager.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "modes/worm/BodySeg2.h"
#include "race/BreakableObject.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/SceneSystem.h"

namespace {
/// The flats of one scene, kept as they are made and removed.
class TowerFlats : public engine::SceneSystem {
 public:
  using SceneSystem::SceneSystem;
  std::vector<FlatObject*> flats;
};
}  // namespace

const std::vector<FlatObject*>& FlatObject::InScene(engine::Scene& scene) { return scene.system<TowerFlats>().flats; }

void FlatObject::awake() { scene().system<TowerFlats>().flats.push_back(this); }

void FlatObject::onDestroy() {
  auto& list = scene().system<TowerFlats>().flats;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

FlatObject* FlatObject::GetMinFlat(const std::vector<FlatObject*>& flats) {
  FlatObject* best = nullptr;
  int32_t min = kSearchBound;
  for (FlatObject* f : flats) {
    // The strict test against the running minimum settles ties: of flats numbered 4, 2 and 2, the
    // first 2 is kept.
    if (!f || f->ifDestroy || f->flatNo >= min) continue;
    if (!f->gameObject().getComponentInChildren<BreakableObject>()) continue;
    best = f;
    min = f->flatNo;
  }
  return best;
}

void FlatObject::onTriggerEnter(engine::Collider& other) {
  if (!GameStatusManager::singleton || !GameStatusManager::singleton->IfPlay()) return;
  if (!other.gameObject().getComponentInParent<BodySeg2>()) return;
  if (auto* glass = gameObject().getComponentInChildren<BreakableObject>()) glass->triggerBreak();
}
