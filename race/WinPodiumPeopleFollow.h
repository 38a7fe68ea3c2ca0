#pragma once
// The cheering crowd that carries the first opponent to reach the podium. It walks toward the glass
// that racer last shot or, when it has shot none, toward a point 16 units before the next standing
// flat of the tower (5 units lower), and the racer rides on top of it. When the crowd goes (the race
// restarts and its podium with it), the racer gets down, back below the parent it started under.

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class GameObject;
}

class WinPodiumPeopleFollow : public engine::Component {
 public:
  /// The racer it carries.
  engine::Handle<engine::GameObject> player;

  /// The crowd stands this far below the racer it takes.
  static constexpr float kBelow = 0.2f;
  /// Walking rate per unit of distance toward shot glass, and toward the next flat.
  static constexpr float kGlassRate = 0.12f;
  static constexpr float kFlatRate = 0.06f;
  /// The crowd stops this far before the next flat (along -z), and this much lower.
  static constexpr float kFlatBack = 16.f;
  static constexpr float kFlatDrop = 5.f;

  void setPlayer(engine::GameObject* p);

  void update() override;
  void onDestroy() override;
};
