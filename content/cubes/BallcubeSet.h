#pragma once
// The ball cube set: a glass cube (clear faces, coloured edges, BallCube) with a hole in one face and
// a ball (tag "Player") inside, turned by dragging; under it the glass sphere goal (InSphere) on a
// stand over the open bed of a small car (HandCarControl) on a short road. The level chooses the
// hole's face, the cube's start pose (never hole down) and up to four baffles inside (level / 3).
// BallcubeLevel builds the set and renews all of it on a restart; a ball that falls below y = -5
// while the level is played loses it, once.

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class Random;
class Scene;
}  // namespace engine

namespace content {

/// The cube's centre and half size.
inline const engine::Vec3 kBallCubeCentre(0.f, 6.2f, 0.f);
inline constexpr float kBallCubeHalf = 1.5f;
/// A ball below this height is lost.
inline constexpr float kBallLostY = -5.f;

/// The cube faces by their outward direction in the cube's own axes: +x, -x, +y, -y, +z, -z.
engine::Vec3 ballCubeFaceNormal(int face);

struct BallcubeLayout {
  int holeFace = 0;
  /// Start rotation of the cube (Euler degrees), chosen so that the hole does not face down.
  engine::Vec3 startEuler{0.f};
  /// Faces that carry a baffle (never the hole's).
  std::vector<int> baffles;
};

BallcubeLayout makeBallcubeLayout(int level, engine::Random& random);

/// What the set shows, for the autoplayer: the cube, the hole's rim and the ball.
struct BallcubeView {
  engine::Handle<engine::GameObject> cube, holeRim, ball, car;
};

class BallcubeLevel : public engine::Component {
 public:
  void Rebuild();
  /// The mode's restart: the common restart, then the cube, ball, sphere and car anew.
  void Restart();
  const BallcubeView& view() const { return view_; }
  const BallcubeLayout& layout() const { return layout_; }

  void start() override;
  /// A ball below kBallLostY while the level is played loses it.
  void update() override;

 private:
  BallcubeView view_;
  BallcubeLayout layout_;
  engine::Handle<engine::GameObject> set_;
  bool lostReported_ = false;
};

}  // namespace content
