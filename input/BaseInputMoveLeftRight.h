#pragma once
// Base for a left-right axis control on a racer. No control of the game derives from it yet; it is
// kept so that scene content can add one without touching the racer.

#include "engine/Component.h"
#include "input/IInput.h"

class BaseInputMoveLeftRight : public engine::Component, public IInput {
 public:
  engine::Vec2 GenerateInput() override = 0;
  void ResetHV() override = 0;
};
