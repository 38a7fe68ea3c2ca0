#pragma once
// The game's math types (GLM) and the conventions on top of them.
//
// World axes: +x right, +y up, +z forward. A yaw of +90 degrees turns +z into +x. Euler angles are
// degrees, applied Z, then X, then Y (q = qY * qX * qZ), and read back in [0, 360).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kForward{0.f, 0.f, 1.f};
inline constexpr Vec3 kBack{0.f, 0.f, -1.f};
inline constexpr Vec3 kUp{0.f, 1.f, 0.f};
inline constexpr Vec3 kDown{0.f, -1.f, 0.f};
inline constexpr Vec3 kRight{1.f, 0.f, 0.f};
inline constexpr Vec3 kLeft{-1.f, 0.f, 0.f};

inline const Quat kIdentity{1.f, 0.f, 0.f, 0.f};

/// A half-line: `direction` is unit length.
struct Ray {
  Vec3 origin{0.f};
  Vec3 direction{0.f, 0.f, 1.f};
  Vec3 at(float distance) const { return origin + direction * distance; }
};

/// Rotation from Euler degrees (x, y, z), applied Z, then X, then Y.
Quat fromEuler(Vec3 degrees);
/// Euler degrees of a rotation, each in [0, 360).
Vec3 toEuler(const Quat& q);
/// Rotation of `degrees` about `axis` (need not be normalised).
Quat angleAxis(float degrees, Vec3 axis);
/// Rotation looking along `forward` with `up` as the rough up direction.
Quat lookRotation(Vec3 forward, Vec3 up = kUp);
/// The shortest rotation taking direction `from` onto `to`.
Quat fromToRotation(Vec3 from, Vec3 to);
/// Unsigned angle in degrees between two directions.
float angleBetween(Vec3 a, Vec3 b);
/// Angle in degrees between two rotations.
float angleBetween(const Quat& a, const Quat& b);
/// Rotates `from` toward `to` by at most `maxDegrees`.
Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees);
/// Moves `from` toward `to` by at most `maxDistance`.
Vec3 moveTowards(Vec3 from, Vec3 to, float maxDistance);
/// Linear interpolation with t clamped to [0, 1].
float lerp(float a, float b, float t);
Vec3 lerp(Vec3 a, Vec3 b, float t);
/// Spherical interpolation with t clamped to [0, 1].
Quat slerp(const Quat& a, const Quat& b, float t);
float clamp01(float v);
/// Shortest signed difference between two angles in degrees, in (-180, 180].
float deltaAngle(float current, float target);
/// Moves an angle toward a target by at most `maxDelta` degrees, the short way round.
float moveTowardsAngle(float current, float target, float maxDelta);
/// Vector length with zero-safe normalisation.
Vec3 normalizedOrZero(Vec3 v);

}  // namespace engine
