#pragma once
// Marks the step template that the tutorial's finger hint points at. No behaviour of its own.

#include "engine/Component.h"

class ShowHintStep : public engine::Component {
 public:
  static ShowHintStep* singleton;

  void awake() override { singleton = this; }
  void onDestroy() override {
    if (singleton == this) singleton = nullptr;
  }
};
