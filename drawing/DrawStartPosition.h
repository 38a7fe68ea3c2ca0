#pragma once
// The start marker: every stroke's first step is placed at this object's position.

#include "engine/Component.h"

class DrawStartPosition : public engine::Component {
 public:
  void start() override;
};
