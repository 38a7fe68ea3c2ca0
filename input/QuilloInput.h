#pragma once
// The drawing race's controller: the base gesture state, polled on physics steps only.

#include "input/InputPub.h"

class QuilloInput : public InputPub {
 public:
  void awake() override;
};
