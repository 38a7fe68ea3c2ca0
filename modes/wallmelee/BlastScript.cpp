/*
 * Scales the slab up frame by frame with a factor that itself grows, until the destroy timer set
 * at creation ends it.
 */
#include "modes/wallmelee/BlastScript.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace {
constexpr float kHeightGrowth = 6.f;
constexpr float kDepthShrink = 0.1f;
constexpr float kSpeedGrowth = 1.1f;

/// An axis still growing: below the cap and able to grow at all.
bool growing(float v) { return std::isfinite(v) && v > 0.f && v < BlastScript::kMaxScale; }
}  // namespace

float BlastScript::GetZ(float z) const { return std::min(z * blastSpeed * kDepthShrink, 1.f); }

void BlastScript::awake() {
  ifBlast = true;
  scene().destroy(&gameObject(), kLifetime);
}

void BlastScript::update() {
  if (!ifBlast) return;
  const engine::Vec3 s = transform().localScale();
  const bool gx = growing(s.x), gy = growing(s.y);
  // Returning here also freezes the depth and blastSpeed, which would otherwise go on compounding.
  if (!gx && !gy) return;  // fully spread
  const float x = gx ? std::min(s.x * blastSpeed, kMaxScale) : s.x;
  // With blastSpeed 1 at first, a height of 0.75 becomes 4.5, then 4.5 * 1.1 * 6 = 29.7, cut to
  // 20.
  const float y = gy ? std::min(s.y * blastSpeed * kHeightGrowth, kMaxScale) : s.y;
  transform().setLocalScale(engine::Vec3(x, y, GetZ(s.z)));
  blastSpeed *= kSpeedGrowth;
}
