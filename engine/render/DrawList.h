#pragma once
// What one frame draws, in drawing order, worked out without any graphics API (the desktop
// renderer turns it into draw calls; tests read it directly):
//   - opaque mesh batches: every mesh renderer with the same mesh and face mode in one batch (one
//     instanced draw call), colours and transforms per item, nearest items first;
//   - sorted meshes (transparent, or in a queue from 2500 on): by queue, then back to front;
//   - effects (particles, lines, trails, sprites, text, immediate geometry): by queue, then back to front.

#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

class Camera;
class MeshRenderer;
class Renderer;
class RenderWorld;

struct MeshDraw {
  const MeshRenderer* renderer = nullptr;
  Mat4 model{1.f};
  Vec4 color{1.f};
  bool unlit = false;
  bool receiveShadows = true;
  bool castShadows = true;
  /// The material's extra shine (Material::gloss).
  float gloss = 0.f;
  float distance = 0.f;  // from the camera
  /// The world box around the mesh.
  Bounds bounds;
  /// Inside the camera's view (items outside are kept for the shadow pass only).
  bool visible = true;
};

struct MeshBatch {
  std::shared_ptr<const Mesh> mesh;
  bool doubleSided = false;
  std::vector<MeshDraw> items;
};

struct DrawList {
  std::vector<MeshBatch> opaque;
  std::vector<MeshDraw> sorted;
  std::vector<Renderer*> effects;
  /// Meshes drawn in the view.
  int meshCount() const;
};

/// The draw list of the world's active renderers seen from `camera`. Sorted meshes outside the
/// view are left out; opaque ones stay, marked not visible, since they may still cast shadows.
DrawList buildDrawList(const RenderWorld& world, const Camera& camera);

/// Whether a box lies at least partly inside the view of a view-projection matrix.
bool inView(const Mat4& viewProjection, const Bounds& box);

}  // namespace engine
