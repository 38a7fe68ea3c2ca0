#pragma once
// Angle helpers in degrees.

#include "engine/Math.h"

namespace engine {
class Random;
}

namespace PelunControl {

class MyMath {
 public:
  static double Asin(double v);        // arcsine in degrees
  static double sin(double degrees);   // sine of an angle in degrees
  static double tan(double degrees);   // tangent of an angle in degrees
  static double Atan(double v);        // arctangent in degrees
  static double toDegree(double hudu);  // radians to degrees
  static double toHudu(double degree);  // degrees to radians

  /// Direction of to - from in degrees, counter-clockwise from +x, in [0, 360). A zero vector has no
  /// direction and gives 0.
  static double AngleFromTo(engine::Vec2 from, engine::Vec2 to);
  /// The direction of b - a in degrees by the quadrant rule; any vector on an axis gives 0.
  static float AngleSigned(engine::Vec2 a, engine::Vec2 b);
  /// +1 or -1 with equal chance.
  static int GetHalfRan(engine::Random& random);
};

}  // namespace PelunControl
