#pragma once
// One dot of the on-screen trail: it remembers its image's colour when made and is removed 0.8 s of
// game time after it starts, fading out over that time (through its group transparency).

#include "engine/Component.h"
#include "engine/Math.h"

class Trail : public engine::Component {
 public:
  /// A dot's life, seconds.
  static constexpr float kLifetime = 0.8f;

  /// Not consulted.
  float timer = 0.f;
  /// The dot image's colour when the dot was made.
  engine::Vec4 color{1.f};

  void awake() override;
  void start() override;
  void update() override;

 private:
  float born_ = 0.f;
};
