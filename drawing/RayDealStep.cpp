/*
 * Casts one ray forward from the racer each frame and turns the body's gravity on unless the ray
 * is blocked. A blocked ray holds this back only once the scene clock has passed resumeTime.
 */
#include "drawing/RayDealStep.h"

#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "race/PlayerAcard.h"
#include "race/ThirdPersonUserControl.h"

namespace {
constexpr float kOffsetScale = 7.f;  // the ray's height is HeightOffset times this
}

void RayDealStep::start() {
  body_ = gameObject().getComponent<engine::Rigidbody>();
  animator_ = gameObject().getComponent<engine::Animator>();
  racer_ = gameObject().getComponent<PlayerAcard>();
  control_ = gameObject().getComponent<ThirdPersonUserControl>();
}

void RayDealStep::update() {
  const engine::Vec3 p = transform().position();
  // With a HeightOffset of 0.1 the ray starts 0.7 units above the object's position.
  const engine::Ray ray{engine::Vec3(p.x, p.y + HeightOffset * kOffsetScale, p.z), transform().forward()};
  engine::RaycastHit hit;
  const bool blocked = engine::Physics::raycast(scene(), ray, RayDistance, hit, CollisionLayer);
  if (blocked && scene().clock().time() > resumeTime) return;
  if (body_) body_->setUseGravity(true);
}
