#include "engine/render/DrawList.h"

#include <algorithm>
#include <map>

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"

namespace engine {

int DrawList::meshCount() const {
  size_t n = sorted.size();
  for (const MeshBatch& b : opaque) n += b.items.size();
  return static_cast<int>(n);
}

DrawList buildDrawList(const RenderWorld& world, const Camera& camera) {
  DrawList out;
  const Vec3 eye = camera.transform().position();
  const Vec3 forward = camera.transform().forward();
  std::map<std::pair<const Mesh*, bool>, size_t> batchOf;
  struct Effect {
    int queue;
    float depth;
    Renderer* r;
  };
  std::vector<Effect> effects;
  for (Renderer* r : world.renderers()) {
    if (!r->isActiveAndEnabled()) continue;
    auto* mr = dynamic_cast<MeshRenderer*>(r);
    if (!mr) {
      int queue = r->material ? r->material->queue() : Material::kTransparentQueue;
      effects.push_back({queue, glm::dot(r->bounds().center - eye, forward), r});
      continue;
    }
    if (!mr->mesh) continue;
    const Material* mat = mr->material.get();
    MeshDraw d;
    d.renderer = mr;
    d.model = mr->transform().localToWorld();
    d.color = mr->color();
    d.unlit = mat && (mat->unlit || mat->isKeywordEnabled("_EMISSION"));
    d.receiveShadows = mr->receiveShadows;
    d.castShadows = mr->castShadows;
    d.distance = glm::distance(eye, Vec3(d.model[3]));
    if (mat && mat->sorted()) {
      if (!mat->transparent) d.color.w = 1.f;
      out.sorted.push_back(d);
      continue;
    }
    d.color.w = 1.f;
    auto key = std::make_pair(mr->mesh.get(), mat && mat->doubleSided);
    auto [it, fresh] = batchOf.try_emplace(key, out.opaque.size());
    if (fresh) out.opaque.push_back({mr->mesh, key.second, {}});
    out.opaque[it->second].items.push_back(d);
  }
  // Near first: the depth test then rejects what they hide before it is shaded.
  for (MeshBatch& b : out.opaque)
    std::stable_sort(b.items.begin(), b.items.end(), [](const MeshDraw& a, const MeshDraw& c) { return a.distance < c.distance; });
  auto queueOf = [](const MeshDraw& d) { return d.renderer->material->queue(); };
  std::stable_sort(out.sorted.begin(), out.sorted.end(), [&](const MeshDraw& a, const MeshDraw& c) {
    return queueOf(a) != queueOf(c) ? queueOf(a) < queueOf(c) : a.distance > c.distance;
  });
  std::stable_sort(effects.begin(), effects.end(), [](const Effect& a, const Effect& c) {
    return a.queue != c.queue ? a.queue < c.queue : a.depth > c.depth;
  });
  for (const Effect& e : effects) out.effects.push_back(e.r);
  return out;
}

}  // namespace engine
