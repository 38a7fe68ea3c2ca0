#pragma once
// A small drawing board drawn each frame as green triangles in the object's own frame: a strip of
// eleven points built from a start point, a side length and a line width when the scene starts,
// one triangle for every three consecutive points.

#include <memory>
#include <vector>

#include "engine/GameObject.h"  // Labels.h reads the transform
#include "engine/Math.h"
#include "engine/render/Labels.h"

class DrawQuilloBoardGL : public engine::ImmediateRenderer {
 public:
  static constexpr engine::Vec4 kGreen{0.f, 1.f, 0.f, 1.f};

  /// The board's points (local frame), built when the scene starts.
  std::vector<engine::Vec3> tmplist;
  engine::Vec3 startPoint{0.f};
  float sideLeng = 4.f;
  float lineWidth = 0.5f;
  /// Unlit vertex colours, alpha blended, both sides, no depth writes; made on first use.
  std::shared_ptr<engine::Material> lineMaterial;

  /// The eleven points from startPoint, sideLeng and lineWidth.
  static std::vector<engine::Vec3> BoardPoints(engine::Vec3 s, float l, float w);

  void start() override;
  void onRenderObject(engine::ImmediateBatch& batch) override;
};
