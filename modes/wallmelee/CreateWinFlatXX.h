#pragma once
// The multiplier tower behind the boss: n = 100 + L + floor(r x min(3 L, 16)) flats (L the stored
// level, r uniform in [0, 1]) stacked one unit apart along the tower's own up axis, each with a
// material drawn from `materials` and its label reading "X 0", "X 1", ... up to the top flat.
// It is built when it starts and rebuilt by ResetGame (the scene's restart calls it).

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Template.h"

namespace engine {
class Material;
}

class CreateWinFlatXX : public engine::Component {
 public:
  /// The one tower, set when it starts.
  static CreateWinFlatXX* singleston;

  /// Templates of a flat and of the top flat. Settings.
  const engine::Template* flatTemplate = nullptr;
  const engine::Template* topFlatTemplate = nullptr;
  /// Materials the flats draw from. Setting.
  std::vector<std::shared_ptr<engine::Material>> materials;

  /// The random share grows by this much per level, up to kMaxExtra.
  static constexpr int kExtraPerLevel = 3;
  static constexpr int kMaxExtra = 16;
  /// No tower is taller than this, whatever the stored level says.
  static constexpr int kMaxFlats = 2000;

  /// Flats for level `level` and a uniform `r` in [0, 1].
  static int FlatCount(int level, float r);

  void createFlat();
  /// Destroys every flat below the tower (at the end of the frame).
  void DeleteFlat();
  /// DeleteFlat, then createFlat.
  void ResetGame();

  void start() override;
  void onDestroy() override;
};
