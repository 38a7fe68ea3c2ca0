/*
 * Builds and compares rotations, steps values toward targets and wraps angles, on top of GLM. The
 * public functions take and return degrees and convert to radians just around the GLM and
 * trigonometric calls. Inputs too short to have a direction are caught before a division, and
 * cosines are clamped before asin or acos, where rounding past 1 would give NaN.
 */
#include "engine/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float wrap360(float deg) {
  float r = std::fmod(deg, 360.f);
  if (r < 0.f) r += 360.f;
  // Adding 360 to a tiny negative such as -1e-9 rounds to exactly 360 in float; this brings it
  // back to 0.
  if (r >= 360.f) r -= 360.f;
  return r;
}
}  // namespace

Quat fromEuler(Vec3 d) {
  // Most calls turn about one axis: a zero angle is the identity, whose product changes nothing.
  Quat q = d.y != 0.f ? glm::angleAxis(glm::radians(d.y), kUp) : kIdentity;
  if (d.x != 0.f) q = q * glm::angleAxis(glm::radians(d.x), kRight);
  if (d.z != 0.f) q = q * glm::angleAxis(glm::radians(d.z), kForward);
  return q;
}

Vec3 toEuler(const Quat& q) {
  // R = Ry * Rx * Rz; element r(row, col) is m[col][row] in GLM.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // In Ry * Rx * Rz this element is -sin(x), so it yields the pitch alone; near ±1 the elements
  // used for y and z both approach zero.
  const float r12 = m[2][1];
  const float x = std::asin(std::clamp(-r12, -1.f, 1.f));
  float y, z;
  if (std::abs(r12) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: fold the roll into the yaw.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.f;
  }
  return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

Quat angleAxis(float degrees, Vec3 axis) {
  const float len = glm::length(axis);
  if (len < 1e-12f) return kIdentity;
  return glm::angleAxis(glm::radians(degrees), axis / len);
}

Quat lookRotation(Vec3 forward, Vec3 up) {
  const float len = glm::length(forward);
  if (len < 1e-9f) return kIdentity;
  const Vec3 f = forward / len;
  Vec3 r = glm::cross(up, f);
  // With `up` parallel to `forward` the cross product vanishes, so another axis stands in: for
  // both at (0, 1, 0), |f.y| is 1 and kRight is used.
  if (glm::length(r) < 1e-6f) r = glm::cross(std::abs(f.y) < 0.9f ? kUp : kRight, f);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: local x, y, z in world
  return glm::normalize(glm::quat_cast(m));
}

Quat fromToRotation(Vec3 from, Vec3 to) {
  const float lf = glm::length(from), lt = glm::length(to);
  if (lf < 1e-9f || lt < 1e-9f) return kIdentity;
  return glm::rotation(from / lf, to / lt);
}

float angleBetween(Vec3 a, Vec3 b) {
  const float la = glm::length(a), lb = glm::length(b);
  if (la < 1e-9f || lb < 1e-9f) return 0.f;
  const float c = std::clamp(glm::dot(a, b) / (la * lb), -1.f, 1.f);
  return glm::degrees(std::acos(c));
}

float angleBetween(const Quat& a, const Quat& b) {
  // q and -q are the same rotation, so the sign of the dot product is dropped; otherwise equal
  // rotations could measure 360 degrees apart.
  const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
  return glm::degrees(2.f * std::acos(d));
}

Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  const float angle = angleBetween(from, to);
  if (angle < 1e-6f) return to;
  // The limit becomes a fraction of the whole turn: 30 of 90 degrees gives t = 1/3.
  return slerp(from, to, std::min(1.f, maxDegrees / angle));
}

Vec3 moveTowards(Vec3 from, Vec3 to, float maxDistance) {
  const Vec3 d = to - from;
  const float len = glm::length(d);
  if (len <= maxDistance || len < 1e-9f) return to;
  return from + d / len * maxDistance;
}

float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * clamp01(t); }
Quat slerp(const Quat& a, const Quat& b, float t) { return glm::normalize(glm::slerp(a, b, clamp01(t))); }

float deltaAngle(float current, float target) {
  float d = std::fmod(target - current, 360.f);
  // From 350 to 10 the raw difference is -340, which becomes +20.
  if (d > 180.f) d -= 360.f;
  if (d <= -180.f) d += 360.f;
  return d;
}

float moveTowardsAngle(float current, float target, float maxDelta) {
  const float d = deltaAngle(current, target);
  // The result is not wrapped: 350 toward 10 with a limit of 30 returns 370.
  if (std::abs(d) <= maxDelta) return current + d;
  return current + (d > 0 ? maxDelta : -maxDelta);
}

Vec3 normalizedOrZero(Vec3 v) {
  const float len = glm::length(v);
  return len > 1e-9f ? v / len : Vec3(0.f);
}

}  // namespace engine
