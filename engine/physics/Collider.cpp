/*
 * Holds the settings of the collider components and builds Bullet shapes from them. Setters ignore
 * values that change nothing, and size setters, center and trigger changes go through
 * shapeChanged(), which tells the PhysicsWorld if the collider is registered there. makeShape()
 * and volume() take the same scale and, for box, sphere and capsule, the same corrected
 * dimensions, so shape and volume agree. onEnable() and onDisable() join and leave the world.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
constexpr float kMinSize = 1e-4f;
constexpr float kPi = 3.14159265358979f;
// Makes a length usable for Bullet: -2 becomes 2, while 0, NaN and infinity become kMinSize.
float dim(float v) { return bt::finite(v) ? std::max(std::fabs(v), kMinSize) : kMinSize; }
}  // namespace

Collider::Collider() = default;

Collider::~Collider() {
  // The derived part is already destroyed here, so nothing on this path may call makeShape() or
  // volume().
  if (world_) world_->removeCollider(*this, false);
}

void Collider::onEnable() { scene().system<PhysicsWorld>().addCollider(*this); }
void Collider::onDisable() {
  if (world_) world_->removeCollider(*this);
}

void Collider::shapeChanged() {
  if (world_) world_->colliderChanged(*this);
}

void Collider::setIsTrigger(bool on) {
  if (on == isTrigger_) return;
  isTrigger_ = on;
  shapeChanged();
}

void Collider::setCenter(Vec3 c) {
  if (!bt::finite(c) || c == center_) return;
  center_ = c;
  shapeChanged();
}

void Collider::setMaterial(const PhysicMaterial& m) {
  material_ = m;
  // Anything not finite falls to the lower bound, so infinite friction becomes 0, not 1000.
  auto fix = [](float& v, float lo, float hi) { v = bt::finite(v) ? std::clamp(v, lo, hi) : lo; };
  fix(material_.staticFriction, 0.f, 1e3f);
  fix(material_.dynamicFriction, 0.f, 1e3f);
  fix(material_.bounciness, 0.f, 1.f);
}

std::pair<Vec3, Vec3> Collider::bounds() const {
  btCollisionShape* s = shape_.get();
  // Without a shape the bounds shrink to a point at the object's position.
  if (!s) return {transform().position(), transform().position()};
  btTransform t;
  // A collider with its own world object uses the pose Bullet holds. Otherwise the pose is worked
  // out from the object's transform, with the center scaled before it is rotated.
  if (own_ && ownInWorld_) {
    t = own_->getWorldTransform();
    // With a wrapper, the world pose is that of the compound, so the child's offset must be added
    // to reach the real volume.
    if (wrapper_) t = t * static_cast<btCompoundShape*>(wrapper_.get())->getChildTransform(0);
  } else {
    const Vec3 sc = transform().lossyScale();
    t = bt::toBt(transform().position() + transform().rotation() * (center_ * sc), transform().rotation());
  }
  btVector3 lo, hi;
  s->getAabb(t, lo, hi);
  return {bt::fromBt(lo), bt::fromBt(hi)};
}

// --- Box ---------------------------------------------------------------------------------------

void BoxCollider::setSize(Vec3 s) {
  if (!bt::finite(s) || s == size_) return;
  size_ = s;
  shapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(Vec3 scale) const {
  // Bullet takes half extents: size 2 at scale 3 is an edge of 6 and a half extent of 3.
  return std::make_unique<btBoxShape>(
      btVector3(dim(size_.x * scale.x) * 0.5f, dim(size_.y * scale.y) * 0.5f, dim(size_.z * scale.z) * 0.5f));
}

float BoxCollider::volume(Vec3 scale) const {
  return dim(size_.x * scale.x) * dim(size_.y * scale.y) * dim(size_.z * scale.z);
}

// --- Sphere ------------------------------------------------------------------------------------

void SphereCollider::setRadius(float r) {
  if (!bt::finite(r) || r == radius_) return;
  radius_ = r;
  shapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(Vec3 scale) const {
  // A Bullet sphere cannot be stretched, so radius 0.5 at scale (1, 3, 2) becomes 1.5 all round.
  return std::make_unique<btSphereShape>(dim(radius_ * std::max({scale.x, scale.y, scale.z})));
}

float SphereCollider::volume(Vec3 scale) const {
  const float r = dim(radius_ * std::max({scale.x, scale.y, scale.z}));
  return 4.f / 3.f * kPi * r * r * r;
}

// --- Capsule -----------------------------------------------------------------------------------

void CapsuleCollider::setRadius(float r) {
  if (!bt::finite(r) || r == radius_) return;
  radius_ = r;
  shapeChanged();
}
void CapsuleCollider::setHeight(float h) {
  if (!bt::finite(h) || h == height_) return;
  height_ = h;
  shapeChanged();
}
void CapsuleCollider::setDirection(int axis) {
  axis = std::clamp(axis, 0, 2);
  if (axis == direction_) return;
  direction_ = axis;
  shapeChanged();
}

namespace {
// Radius and straight length of a capsule at a scale.
std::pair<float, float> capsuleDims(float radius, float height, int dir, Vec3 scale) {
  const int d = std::clamp(dir, 0, 2);
  // The two axes other than d, wrapping round: for d = 1 they are z and x.
  const float across = std::max(scale[(d + 1) % 3], scale[(d + 2) % 3]);
  const float r = dim(radius * across);
  const float h = dim(height * scale[d]);
  // Bullet wants the length without the caps. Radius 0.5, height 2, axis y at scale (3, 2, 1) give
  // r = 1.5, h = 4 and a straight part of 1. A height below two radii leaves 0, which is a sphere.
  return {r, std::max(0.f, h - 2.f * r)};
}
}  // namespace

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(Vec3 scale) const {
  auto [r, len] = capsuleDims(radius_, height_, direction_, scale);
  switch (std::clamp(direction_, 0, 2)) {
    case 0: return std::make_unique<btCapsuleShapeX>(r, len);
    case 2: return std::make_unique<btCapsuleShapeZ>(r, len);
    // Bullet's plain capsule lies along y.
    default: return std::make_unique<btCapsuleShape>(r, len);
  }
}

float CapsuleCollider::volume(Vec3 scale) const {
  auto [r, len] = capsuleDims(radius_, height_, direction_, scale);
  // A cylinder plus two half spheres, which make one whole sphere.
  return kPi * r * r * len + 4.f / 3.f * kPi * r * r * r;
}

// --- Convex mesh -------------------------------------------------------------------------------

void MeshCollider::setPoints(std::vector<Vec3> points) {
  points_ = std::move(points);
  shapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::makeShape(Vec3 scale) const {
  std::vector<Vec3> pts;
  // Points that are not finite are left out, as one of them would spoil the hull's bounds.
  for (const Vec3& p : points_)
    if (bt::finite(p)) pts.push_back(p * scale);
  if (pts.empty()) {
    log::error("MeshCollider on '" + gameObject().name() + "' has no points: give it the mesh's vertices");
    return nullptr;
  }
  auto hull = std::make_unique<btConvexHullShape>();
  // false puts off the bounds update, which would otherwise run for each point; recalcLocalAabb()
  // does it once at the end.
  for (const Vec3& p : pts) hull->addPoint(bt::toBt(p), false);
  hull->recalcLocalAabb();
  // Bullet grows the hull by its margin, so a small one keeps the volume close to the points.
  hull->setMargin(0.005f);
  return hull;
}

float MeshCollider::volume(Vec3 scale) const {
  if (points_.empty()) return 0.f;
  // Starts inside out, so the first point sets both corners.
  Vec3 lo(1e30f), hi(-1e30f);
  for (const Vec3& p : points_) {
    lo = glm::min(lo, p * scale);
    hi = glm::max(hi, p * scale);
  }
  // The volume is that of the box around the points, an upper estimate of the hull's. The minimum
  // keeps a flat mesh above zero: 2 by 2 with no thickness gives 0.0004.
  const Vec3 d = glm::max(hi - lo, Vec3(kMinSize));
  return d.x * d.y * d.z;
}

}  // namespace engine
