/*
 * Adds a line renderer to its object at start and gives it an unlit material, two points, colours
 * and widths.
 */
#include "drawing/LineRenderDrawBoard.h"

#include "engine/GameObject.h"
#include "engine/render/LineRenderer.h"

void LineRenderDrawBoard::start() {
  auto* line = gameObject().addComponent<engine::LineRenderer>();
  auto mat = engine::Material::make(engine::Vec4(1.f), true);
  mat->unlit = true;
  mat->doubleSided = true;
  line->material = mat;
  // The position is read once: an object at (1, 2, 0) gets a line ending at (4, 2, 0).
  const engine::Vec3 p = transform().position();
  line->setPositions({p, p + engine::Vec3(kLength, 0.f, 0.f)});
  line->startColor = engine::Vec4(1.f, 0.92f, 0.016f, 1.f);
  line->endColor = engine::Vec4(1.f, 0.f, 0.f, 1.f);
  line->startWidth = kStartWidth;
  line->endWidth = kEndWidth;
  line1 = line;
}
