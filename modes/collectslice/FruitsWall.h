#pragma once
// A wall of fruits (its fruits are its descendants). It throws the runner's swords at them once,
// through the trigger volume in front of it (SwordsFruitsWallTrigger).

#include <vector>

#include "engine/Component.h"

class Fruit;

class FruitsWall : public engine::Component {
 public:
  /// The wall has thrown the runner's swords.
  bool ifCollision = false;

  /// Every Fruit on the wall's object or its descendants, in the tree's order.
  std::vector<Fruit*> GetAllFruit();
};
