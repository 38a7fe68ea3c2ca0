/*
 * Looks up both cameras once at start, then swaps which one's object is active.
 */
#include "common/CameraManager.h"

#include "common/CameraFollowPlayer45Degree.h"
#include "common/WinCamera.h"
#include "engine/GameObject.h"

void CameraManager::start() {
  cameraFollowPlayer45Degree = gameObject().getComponentInChildren<CameraFollowPlayer45Degree>(true);
  winCamera = gameObject().getComponentInChildren<WinCamera>(true);
}

void CameraManager::SetWinCamera() {
  // The new camera goes on before the old one goes off, and a camera that was not found is
  // skipped.
  if (WinCamera* w = winCamera.get()) w->gameObject().setActive(true);
  if (CameraFollowPlayer45Degree* c = cameraFollowPlayer45Degree.get()) c->gameObject().setActive(false);
}

void CameraManager::SetNormalCamera() {
  if (CameraFollowPlayer45Degree* c = cameraFollowPlayer45Degree.get()) c->gameObject().setActive(true);
  if (WinCamera* w = winCamera.get()) w->gameObject().setActive(false);
}
