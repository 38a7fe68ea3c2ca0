#pragma once
// A win platform of the wall course. Minimal form: only the bounce flag its effect reads; the wall
// course completes it in place.

#include "engine/Component.h"

class WinFlatOne : public engine::Component {
 public:
  bool BounceFlag = false;
};
