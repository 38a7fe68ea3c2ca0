/*
 * Computes a fixed strip of points at start and submits it as triangles on each render, so later
 * changes to the size fields do not alter the board.
 */
#include "drawing/DrawQuilloBoardGL.h"

// With s at the origin and l = 4, the outline starts (0,0), (0,-4), (4,-4), (8,0).
std::vector<engine::Vec3> DrawQuilloBoardGL::BoardPoints(engine::Vec3 s, float l, float w) {
  const float z = s.z;
  return {s,
          {s.x, s.y - l, z},
          {s.x + l, s.y - l, z},
          {s.x + 2.f * l, s.y, z},
          {s.x + 2.f * l - w, s.y, z},
          {s.x + 2.f * l - w, s.y, z},
          {s.x + 2.f * l, s.y, z},
          {s.x + 2.f * l, s.y - w, z},
          {s.x + 2.f * l, s.y, z},
          {s.x + 2.f * l, s.y + w, z},
          s};
}

void DrawQuilloBoardGL::start() { tmplist = BoardPoints(startPoint, sideLeng, lineWidth); }

void DrawQuilloBoardGL::onRenderObject(engine::ImmediateBatch& batch) {
  if (!lineMaterial) {
    lineMaterial = engine::Material::make(engine::Vec4(1.f), true);
    lineMaterial->name = "Board lines";
    lineMaterial->unlit = true;
    lineMaterial->doubleSided = true;
    lineMaterial->blend = engine::BlendMode::Alpha;
    material = lineMaterial;
  }
  // Eleven points give nine triangles; writing the test as i + 2 keeps an empty list from wrapping
  // below zero.
  for (size_t i = 0; i + 2 < tmplist.size(); ++i) batch.triangle(tmplist[i], tmplist[i + 1], tmplist[i + 2], kGreen);
}
