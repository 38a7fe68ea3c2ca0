/*
 * Each frame, projects the followed node's world position through the main camera and moves this
 * object there; without a node or camera it stays put.
 */
#include "drawing/MouseTrailManager.h"

#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"

void MouseTrailManager::start() { m_CollectTrail = gameObject().getComponent<engine::TrailRenderer>(); }

void MouseTrailManager::update() {
  engine::GameObject* node = drawUiGobj.get();
  engine::Camera* camera = engine::Camera::main(scene());
  if (!node || !camera) return;
  transform().setPosition(camera->worldToScreen(node->transform().position()));
}
