#pragma once
// One flat of the glass tower behind the podium. A flat stands, is claimed for breaking (`ifDestroy`,
// set by whoever breaks it) and is broken when its breakable has gone. A worm segment running into
// the flat's trigger volume while the game is played breaks its glass.

#include <cstdint>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Scene;
}

class FlatObject : public engine::Component {
 public:
  /// The flat's index in the tower, 0 = lowest.
  int32_t flatNo = 0;
  /// The flat has been claimed for breaking.
  bool ifDestroy = false;
  /// This is the tower's last flat. Setting.
  bool ifLast = false;

  /// Flats numbered at or above this are never found.
  static constexpr int32_t kSearchBound = 9999;

  /// The lowest-numbered flat that still holds a BreakableObject among its descendants and is not
  /// claimed; ties keep the first; none if no flat qualifies.
  static FlatObject* GetMinFlat(const std::vector<FlatObject*>& flats);
  /// Every flat of a scene, in the order they were made (inactive ones included): the cheap list for
  /// code that looks for the next flat every frame.
  static const std::vector<FlatObject*>& InScene(engine::Scene& scene);

  void awake() override;
  void onDestroy() override;

  void onTriggerEnter(engine::Collider& other) override;
};
