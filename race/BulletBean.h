#pragma once
// One bullet stacked in a racer's bag. `bulletNo` is the bag count when the bullet was added, so the
// top (newest) bullet has the largest number.

#include <cstdint>

#include "engine/Component.h"

class BulletBean : public engine::Component {
 public:
  /// The bag count at the moment this bullet was added (1 for the first).
  int32_t bulletNo = 0;
};
