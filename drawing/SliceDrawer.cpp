/*
 * Turns a press and release of the left button into a falling line object. The press stores its
 * point in lineStartPoint; the release pairs that with an end point and builds the object.
 */
#include "drawing/SliceDrawer.h"

#include <cmath>

#include "engine/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"

void SliceDrawer::start() { camera = gameObject().getComponent<engine::Camera>(); }

std::optional<engine::Vec3> SliceDrawer::pointerPoint() const {
  const engine::Camera* cam = camera.get();
  const engine::Vec2 p = scene().input().mousePosition();
  if (!cam || !std::isfinite(p.x) || !std::isfinite(p.y)) return std::nullopt;
  return cam->screenPointToRay(p).at(depth);
}

void SliceDrawer::update() {
  const engine::Input& in = scene().input();
  if (in.mouseButtonDown(0)) lineStartPoint = pointerPoint();
  if (!in.mouseButtonUp(0) || !lineStartPoint) return;
  const std::optional<engine::Vec3> end = pointerPoint();
  if (end) {
    // The line hangs from its own body, so it falls with it.
    engine::GameObject* slice = scene().createObject("Slice");
    slice->transform().setPosition(*lineStartPoint);
    slice->addComponent<engine::Rigidbody>();
    auto* line = slice->addComponent<engine::LineRenderer>();
    line->material = lineMaterial;
    line->useWorldSpace = false;
    // Positions are relative to the slice: a start of (1, 2, 5) and an end of (4, 2, 5) give (0,
    // 0, 0) and (3, 0, 0).
    line->setPositions({engine::Vec3(0.f), *end - *lineStartPoint});
    line->startWidth = lineWdth;
    line->endWidth = lineWdth;
    scene().destroy(slice, lineLifetime);
  }
  // Cleared even when the release gave no point, so a later release cannot reuse this start.
  lineStartPoint.reset();
}
