#pragma once
// One flat of the glass tower behind the podium. Minimal form used by the racer's shot; the finish
// and podium work completes it in place (building the tower, coins).

#include <cstdint>
#include <vector>

#include "engine/Component.h"

class FlatObject : public engine::Component {
 public:
  /// Storey number, 0 at the bottom.
  int32_t flatNum = 0;
  /// The flat's glass has been shot.
  bool ifDestroy = false;

  /// The lowest-numbered flat that still holds a breakable and is not yet marked, or none.
  static FlatObject* GetMinFlat(const std::vector<FlatObject*>& flats);
};
