#pragma once
// One sword of the sword runner's ring. While it circles it is a child of the character and turns
// round it; once thrown (b_if_fly) it leaves the ring, shows its trail and homes in on its fruit,
// faster every frame, and cuts the fruit when it comes within 1 unit.

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class Sword : public engine::Component {
 public:
  /// A trail effect, shown only while the sword flies. Setting.
  engine::Handle<engine::GameObject> trail;
  /// The sword's parent when it was created (the character).
  engine::Handle<engine::GameObject> playerTransform;
  /// The sword has been thrown.
  bool b_if_fly = false;
  /// The fruit it flies to.
  engine::Handle<engine::GameObject> t_target;
  /// Circling speed, degrees per second. Setting.
  float rotateSpeed = 140.f;
  /// Approach factor while flying; grows by kSpeedGrowth every frame of flight. Setting.
  float speed = 1.f;

  /// Added to `speed` every frame of flight.
  static constexpr float kSpeedGrowth = 0.2f;
  /// A flying sword closer than this to its fruit cuts it, world units.
  static constexpr float kCutDistance = 1.f;

  /// Every sword in the scene, in the scene's object order.
  static std::vector<Sword*> GetAllSword(engine::Scene& scene);
  /// Destroys every sword's object (at the end of the frame).
  static void DestroyAllSword(engine::Scene& scene);

  void awake() override;
  void update() override;

 private:
  void Circle(float dt);
  void Fly(float dt);
};
