#include "race/FlatObject.h"

#include "engine/GameObject.h"
#include "race/BreakableObject.h"

FlatObject* FlatObject::GetMinFlat(const std::vector<FlatObject*>& flats) {
  FlatObject* best = nullptr;
  for (FlatObject* f : flats) {
    if (!f || f->ifDestroy || !f->gameObject().getComponentInChildren<BreakableObject>()) continue;
    if (!best || f->flatNum < best->flatNum) best = f;
  }
  return best;
}
