#pragma once
// One fruit of a fruit wall. A sword that reaches it cuts it: two halves spring apart from where it
// hung (up and to either side) and the whole fruit goes.

#include "engine/Component.h"

namespace engine {
class GameObject;
struct Template;
}  // namespace engine

class Fruit : public engine::Component {
 public:
  /// The two halves; each carries a physics body and a HalfFruit. Settings.
  const engine::Template* Apple_R_Half_Back = nullptr;
  const engine::Template* Apple_R_Half_Front = nullptr;

  /// Ranges of the cut's push, newtons (upper bounds excluded): a along the fruit's up, b along its right.
  static constexpr int kUpForceMin = 175, kUpForceEnd = 350;
  static constexpr int kSideForceMin = 110, kSideForceEnd = 220;

  /// Cuts the fruit: both halves spawned and pushed apart, then the fruit's object is destroyed.
  void SlideFruit();
  /// Pushes the back half up and to the fruit's right.
  void FruitAddForce(engine::GameObject* half);
  /// Pushes the front half up and to the fruit's left.
  void FruitAddForceFront(engine::GameObject* half);
  /// A uniform random integer from num / 2 to num - 1.
  int GetRandomForce(int num);

 private:
  engine::GameObject* SpawnHalf(const engine::Template* half);
  void Push(engine::GameObject* half, float side);
};
