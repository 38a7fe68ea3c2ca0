/*
 * Turns the world's renderers into one frame's ordered draw lists. One pass sends each active
 * renderer to the effects, to the sorted meshes or to an opaque batch, and the three groups are
 * sorted afterwards. All sorts are stable, so ties keep the order in which the world lists its
 * renderers.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <map>

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"

namespace engine {

int DrawList::meshCount() const {
  // Sorted meshes were culled when the list was built, so only the opaque ones need their flag
  // checked.
  size_t n = sorted.size();
  for (const MeshBatch& b : opaque)
    for (const MeshDraw& d : b.items) n += d.visible ? 1 : 0;
  return static_cast<int>(n);
}

// Rejects the box once even its furthest corner lies behind one plane. False is certain; a box
// just past a corner of the view can still pass all six tests. The planes are not normalized, as
// only the sign matters.
bool inView(const Mat4& m, const Bounds& box) {
  // The six planes of the clip volume (-w <= x, y, z <= w) as rows of the matrix.
  const Vec4 rx(m[0][0], m[1][0], m[2][0], m[3][0]), ry(m[0][1], m[1][1], m[2][1], m[3][1]);
  const Vec4 rz(m[0][2], m[1][2], m[2][2], m[3][2]), rw(m[0][3], m[1][3], m[2][3], m[3][3]);
  const Vec4 planes[6] = {rw + rx, rw - rx, rw + ry, rw - ry, rw + rz, rw - rz};
  for (const Vec4& p : planes) {
    Vec3 n(p);
    // The box corner furthest along the plane's normal.
    Vec3 far = box.center + Vec3(n.x >= 0.f ? box.extents.x : -box.extents.x, n.y >= 0.f ? box.extents.y : -box.extents.y,
                                 n.z >= 0.f ? box.extents.z : -box.extents.z);
    if (glm::dot(n, far) + p.w < 0.f) return false;
  }
  return true;
}

DrawList buildDrawList(const RenderWorld& world, const Camera& camera) {
  DrawList out;
  const Mat4 viewProj = camera.viewProjection();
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
      // Effects are ordered by depth along the view direction, meshes by straight distance from
      // the eye; effects are not culled here.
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
    d.gloss = mat ? mat->gloss : 0.f;
    d.castShadows = mr->castShadows;
    d.distance = glm::distance(eye, Vec3(d.model[3]));
    d.bounds = mr->mesh->bounds().transformed(d.model);
    d.visible = inView(viewProj, d.bounds);
    if (mat && mat->sorted()) {
      if (!d.visible) continue;
      // An opaque material can land here through its queue, 2600 for instance; full alpha keeps
      // the blended pass from showing what is behind it.
      if (!mat->transparent) d.color.w = 1.f;
      out.sorted.push_back(d);
      continue;
    }
    d.color.w = 1.f;
    auto key = std::make_pair(mr->mesh.get(), mat && mat->doubleSided);
    // Stores the batch's index, not its address, because the vector may move its elements as it
    // grows.
    auto [it, fresh] = batchOf.try_emplace(key, out.opaque.size());
    if (fresh) out.opaque.push_back({mr->mesh, key.second, {}});
    out.opaque[it->second].items.push_back(d);
  }
  // Near first: the depth test then rejects what they hide before it is shaded.
  for (MeshBatch& b : out.opaque)
    std::stable_sort(b.items.begin(), b.items.end(), [](const MeshDraw& a, const MeshDraw& c) { return a.distance < c.distance; });
  // Only meshes with a material enter the sorted list, so the pointer is not null here.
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
