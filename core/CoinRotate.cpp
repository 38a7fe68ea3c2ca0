#include "core/CoinRotate.h"

#include "engine/Scene.h"

void CoinRotate::update() {
  // About the own downward axis: a negative yaw in the object's axes.
  transform().rotate(engine::Vec3(0.f, -kSpeed * scene().clock().deltaTime(), 0.f), true);
}
