/*
 * Wraps the standard trigonometry, which works in radians, for callers that think in degrees. The
 * two direction methods take the arctangent of a slope, which cannot tell opposite directions
 * apart, and so pick the quadrant from the signs of dx and dy. They differ on the axes: straight
 * up is 90 from AngleFromTo but 0 from AngleSigned.
 */
#include "common/MyMath.h"

#include <cmath>
#include <numbers>

#include "engine/Random.h"

namespace PelunControl {

double MyMath::toDegree(double hudu) { return hudu * 180.0 / std::numbers::pi; }
double MyMath::toHudu(double degree) { return degree * std::numbers::pi / 180.0; }
double MyMath::Asin(double v) { return toDegree(std::asin(v)); }
double MyMath::sin(double degrees) { return std::sin(toHudu(degrees)); }
double MyMath::tan(double degrees) { return std::tan(toHudu(degrees)); }
double MyMath::Atan(double v) { return toDegree(std::atan(v)); }

double MyMath::AngleFromTo(engine::Vec2 from, engine::Vec2 to) {
  const double dx = static_cast<double>(to.x) - from.x;
  const double dy = static_cast<double>(to.y) - from.y;
  if (dx == 0.0) {
    // Straight up or down (and no direction at all): the quadrant formulas divide by zero here.
    if (dy > 0.0) return 90.0;
    if (dy < 0.0) return 270.0;
    return 0.0;
  }
  if (dx > 0.0 && dy >= 0.0) return Atan(dy / dx);
  // For (-1, 1) the slope is taken as 1, giving 180 - 45 = 135.
  if (dx < 0.0 && dy >= 0.0) return 180.0 - Atan(dy / -dx);
  if (dx < 0.0 && dy < 0.0) return 180.0 + Atan(dy / dx);
  // Only dx > 0 with dy < 0 is left; (1, -1) gives 360 - 45 = 315.
  return 360.0 - Atan(dy / -dx);
}

float MyMath::AngleSigned(engine::Vec2 a, engine::Vec2 b) {
  const float dx = b.x - a.x;
  const float dy = b.y - a.y;
  const float deg = 180.f / std::numbers::pi_v<float>;
  if (dx > 0.f && dy > 0.f) return std::atan(dy / dx) * deg;
  // The slope keeps its sign, so (-1, 1) gives 180 + (-45) = 135.
  if (dx < 0.f && dy != 0.f) return 180.f + std::atan(dy / dx) * deg;
  if (dx > 0.f && dy < 0.f) return 360.f + std::atan(dy / dx) * deg;
  return 0.f;
}

int MyMath::GetHalfRan(engine::Random& random) { return random.range(0, 2) == 1 ? 1 : -1; }

}  // namespace PelunControl
