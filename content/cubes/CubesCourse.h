#pragma once
// The cube tower course in the scene. One course object carries the cube spawner (LevelObject) and
// holds the runner's "Player" object (PlayerParent: the character "CuteCollectPlayer" on its first
// cube), the loose cubes and the finish line; the ground, the side walls and the barrier walls stand
// beside it. CubesLevel builds it from the stored level and renews all of it on a restart, and moves
// the progress slider with the character.

#include <cstdint>
#include <vector>

#include "content/cubes/CubesLayout.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class CubePlayerAcard;

namespace content {

/// Physics layers of the mode.
inline constexpr int kCubesPlayerLayer = 8;  // "Player": the character
inline constexpr int kCubesCubeLayer = 9;    // "Cube": loose and column cubes
inline constexpr int kCubesWallLayer = 10;   // "Wall": the barrier walls' cubes
/// Side walls' centres; the character keeps 1.6 from them.
inline constexpr float kCubesSideWallX = 5.f;

/// What the course offers the eye, for the autoplayer (it reads these only through the screen).
struct CubesWallView {
  /// Each stack's cubes, bottom first, and the footing drawn on the ground under it (a gap shows
  /// only its footing).
  std::vector<std::vector<engine::Handle<engine::GameObject>>> stacks;
  std::vector<engine::Handle<engine::GameObject>> footings;
};
struct CubesCourseView {
  /// The object the loose cubes fly below (its children named "BounceCube" and "Bomb").
  engine::Handle<engine::GameObject> course;
  engine::Handle<engine::GameObject> character;
  std::vector<CubesWallView> walls;
};

class CubesLevel : public engine::Component {
 public:
  /// Destroys the course (loose, knocked and column cubes with it) and builds the stored level's.
  void Rebuild();
  /// The mode's restart: the common restart, then a new course with a column of one cube.
  void Restart();

  const CubesLayout& layout() const { return layout_; }
  const CubesCourseView& view() const { return view_; }
  CubePlayerAcard* character() const;
  int version() const { return version_; }

  void start() override;
  void update() override;

 private:
  CubesLayout layout_;
  CubesCourseView view_;
  engine::Handle<engine::GameObject> course_, scenery_;
  int version_ = 0;
  uint64_t courseSeed_ = 0;
};

/// Names the mode's layers in the scene and sets which meet.
void setupCubesLayers(engine::Scene& scene);

}  // namespace content
