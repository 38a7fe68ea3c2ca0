#pragma once
// A pair of queued blocks: when the group is created it spawns its first and then its second block
// below itself, each as a Wait block tagged after the field's highest tag and turned about the
// vertical by 0, 90 or 180 degrees.

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
struct Template;
}
class CreateTetrisBlock;

class TetrisGroup : public engine::Component {
 public:
  /// Block templates (each makes a TetrisCube). Settings.
  const engine::Template* firstCube = nullptr;
  const engine::Template* secondCube = nullptr;
  /// The field, among the group's ancestors.
  engine::Handle<CreateTetrisBlock> createTetrisBlock;

  /// Spawns one block of the group.
  void CreateCute(const engine::Template* cube);
  /// Takes the group's blocks out of every tag lookup at once and destroys the group at the end of
  /// the frame.
  void DestroyMe();

  /// Tag offset that holds a going group's blocks out of the lookups.
  static constexpr int kGoneTagOffset = 10000;

  void awake() override;
};
