#pragma once
// A solid obstacle that throws a playing racer back when it runs into it (the player then loses
// half a second later). A racer already thrown by a missile is not bounced again.

#include "engine/Component.h"

class ObstacleBounce : public engine::Component {
 public:
  void onCollisionEnter(const engine::Collision& c) override;
};
