/*
 * Moves values toward a target in fixed steps, handling each axis alone.
 */
#include "common/MyVector.h"

#include <cmath>

float MyVector::GetLerpValue(float fromvalue, float tovalue, float speed) {
  // Tested first so a step cannot overshoot: 9.5 toward 10 with speed 1 gives 10, not 10.5.
  if (std::fabs(tovalue - fromvalue) <= speed) return tovalue;
  if (tovalue > fromvalue) return fromvalue + speed;
  if (tovalue < fromvalue) return fromvalue - speed;
  return fromvalue;  // NaN on either side: stay put
}

engine::Vec3 MyVector::MyLerp(engine::Vec3 from, engine::Vec3 to, float speed) {
  return {GetLerpValue(from.x, to.x, speed), GetLerpValue(from.y, to.y, speed), GetLerpValue(from.z, to.z, speed)};
}
