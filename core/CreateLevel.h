#pragma once
// Puts the hand-made layout of the current level into scenes whose levels are authored as whole
// templates: one template per level, chosen by the stored level number, replaced on every restart
// (LevelManager::ResetCreateLevelObject). One per scene, reached through `singleston`.

#include <vector>

#include "engine/Component.h"
#include "engine/Template.h"

class CreateLevel : public engine::Component {
 public:
  static CreateLevel* singleston;

  /// The level templates in level order (index 0 is level 1); each root carries `Level`. Setting.
  std::vector<const engine::Template*> obstacles;

  /// Destroys every layout in the scene and builds the one of the stored level below this object.
  void RecreateLevelObject();
  /// Index of the template for level `level` out of `count`: level - 1, or a random one when the
  /// level runs past the templates. -1 when there are none.
  int TemplateIndexFor(int level, int count);

  void awake() override;
  void start() override;
  void onDestroy() override;
};
