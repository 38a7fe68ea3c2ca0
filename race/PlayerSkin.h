#pragma once
// Picks one of a racer's skin models at random and switches the others off; the chosen skin's name
// label picks a fresh name and flag. Runs when the scene starts and at every level reset.

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class GameObject;
}

class PlayerSkin : public engine::Component {
 public:
  /// The skin models, children of the racer. Setting.
  std::vector<engine::Handle<engine::GameObject>> skins;
  /// The number of skins, taken when the scene starts.
  int32_t skinNum = 0;

  /// Switches one random skin on (it picks a new name and flag) and the others off.
  void StartGameChangeSkin();

  void start() override;
};
