#pragma once
// Glass that breaks into fragments. Minimal form used by the racer's shot; the breakable-glass work
// completes it in place (fragments, coins, the final dance).

#include "engine/Component.h"

class BreakableObject : public engine::Component {
 public:
  bool broken = false;
  /// Breaks the glass (once).
  virtual void triggerBreak() { broken = true; }
};
