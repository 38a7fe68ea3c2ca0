#include "race/EScript.h"

#include "engine/Scene.h"

EScript* EScript::GetMinEnum(engine::Scene& scene) {
  EScript* best = nullptr;
  for (EScript* e : scene.findObjectsOfType<EScript>())
    if (!e->ifBlast && (!best || e->enumNum < best->enumNum)) best = e;
  return best;
}
