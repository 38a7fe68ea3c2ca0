#pragma once
// The cube spawner of the bounce-cube runner: while the game is played it drops a loose cube from the
// top of the screen every 1.8 s, a bounce cube in a random colour or a bomb with equal chance. Its
// very first turn in a scene makes three cubes (two extra bounce cubes first).

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Template.h"

namespace engine {
class Material;
}
class CubePlayerAcard;

class LevelObject : public engine::Component {
 public:
  /// The bounce cube template. Setting.
  const engine::Template* bounceCubeBase = nullptr;
  /// The bomb cube template. Setting.
  const engine::Template* bombCubeBase = nullptr;
  /// The colours a bounce cube may get. Setting.
  std::vector<std::shared_ptr<engine::Material>> materials;
  /// Time of the next spawn; -1 until the first one.
  float createTime = -1.f;
  /// The runner's character among the spawner's descendants, found when it starts.
  engine::Handle<CubePlayerAcard> cubePlayerAcard;

  /// Seconds between spawns.
  static constexpr float kInterval = 1.8f;

  void CreateCube();
  engine::GameObject* CreateCubeObject();
  /// A random pixel column of the top row, taken into the world at depth 0, at the character's z.
  engine::Vec3 GetStartPosition();

  void start() override;
  void update() override;
};
