#include "race/FlatObject.h"

#include "core/GameStatusManager.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "modes/worm/BodySeg2.h"
#include "race/BreakableObject.h"

FlatObject* FlatObject::GetMinFlat(const std::vector<FlatObject*>& flats) {
  FlatObject* best = nullptr;
  int32_t min = kSearchBound;
  for (FlatObject* f : flats) {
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
