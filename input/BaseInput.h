#pragma once
// Base of the axis controls that sit on a racer: a scene component answering IInput.

#include "engine/Component.h"
#include "input/IInput.h"

class BaseInput : public engine::Component, public IInput {
 public:
  engine::Vec2 GenerateInput() override = 0;
  void ResetHV() override = 0;
};
