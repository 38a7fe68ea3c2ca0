#pragma once
// The end of the drawing race: the podium's win volume with its cheering crowd, the glass tower the
// player shoots down flat by flat from the podium (a coin in every pane, the coin package with its
// confetti on the last flat), the glass shards that burst, shrink away and vanish, the coin counter at the
// top of the screen, the racer's win sequence and the camera that turns to the tower.
//
// A race scene uses it in four calls:
//   addPodiumFinish(podiumRoot, depth)   inside the podium template's builder
//   addCoinCounter(scene, canvas)        once, beside the level display
//   addRunnerWin(playerRunner)           on the player's runner
//   addRaceWinCamera(camera, runner, follow)  on the main camera, pausing its follow component
// and addWinStates(graph) once on the runners' animation graph.

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class AnimatorGraph;
class GameObject;
class Scene;
struct Template;
}  // namespace engine
class GoldManager;

namespace content {

/// The glass tower's pieces, registered in the scene once.
struct TowerTemplates {
  const engine::Template* flat = nullptr;       // a step of glass with a coin inside
  const engine::Template* lastFlat = nullptr;   // the golden top flat with the coin package
  const engine::Template* shards = nullptr;     // the broken pane: child "fragments" with the pieces
  const engine::Template* sparkle = nullptr;    // the glint of a break
  const engine::Template* coin = nullptr;       // a coin of the last flat's shower
  const engine::Template* crowd = nullptr;      // the crowd that carries the first opponent
};
TowerTemplates towerTemplates(engine::Scene& scene);

/// Adds the win volume (PodiumWin with the crowd) and the glass tower builder to a podium piece whose
/// root sits at the middle of its floor, `depth` long along z.
void addPodiumFinish(engine::GameObject& podiumRoot, float depth);

/// The coin counter (GoldManager, child "Text") at the top right of the canvas.
GoldManager* addCoinCounter(engine::Scene& scene, engine::GameObject& canvas);

/// The player's gun (GunParticleSystem with a muzzle flash) and the win sequence (RaceWinShow).
void addRunnerWin(engine::GameObject& runner);

/// Adds the win states to the runners' graph: "Shooting" fires ShootBullet from four clip events per
/// cycle, and "Victory" (a cheer of three beats) ends with WinPassDeal.
void addWinStates(engine::AnimatorGraph& graph);

/// Turns the main camera to the glass tower while it breaks and back to the racer for the dance;
/// `follow` is the camera's race follow component, paused meanwhile.
void addRaceWinCamera(engine::GameObject& camera, engine::GameObject& runner, engine::Component* follow);

/// Drives the player's win on the podium: in Win it keeps the racer shooting while glass stands; in
/// WinDance it plays "Victory", whose last event calls WinPassDeal (the win screen).
class RaceWinShow : public engine::Component {
 public:
  void lateUpdate() override;

 private:
  bool danced_ = false;
};

/// The race camera during the win: the follow component of the scene is paused; while the tower
/// breaks the camera backs off beside the flat being shot, looking at it, then comes down to face the
/// racer for the dance and the win screen. A new level gives the view back to the follow component.
class RaceWinCamera : public engine::Component {
 public:
  engine::Handle<engine::GameObject> runner;
  /// The follow component of the race (switched off while the tower breaks).
  engine::Handle<engine::Component> follow;
  /// Where the camera stands relative to the flat being shot (to the side, back and a little up).
  engine::Vec3 towerOffset{15.f, 3.f, -8.f};
  /// How much of the way from the racer to the flat being shot the camera climbs (1: all of it).
  float towerFollow = 0.45f;
  /// Where it stands for the dance, relative to the racer (in front and to the side), and how high
  /// above the racer's feet it looks.
  engine::Vec3 danceOffset{3.5f, 2.4f, 6.5f};
  float danceLookHeight = 1.5f;
  float smooth = 6.f;
  float rotateSpeed = 8.f;
  /// Seconds the race view stays on the podium after the win before turning to the tower.
  float podiumHold = 1.2f;

  void start() override;
  void lateUpdate() override;

 private:
  engine::Vec3 focus() const;
  engine::Quat oriRotation_{1.f, 0.f, 0.f, 0.f};
  engine::Vec3 focus_{0.f};
  bool turned_ = false;
  float winSince_ = -1.f;
};

/// Shrinks the pieces of broken glass away over the breakable's destroy wait.
class ShardFade : public engine::Component {
 public:
  float lifetime = 2.f;
  void update() override;

 private:
  struct Piece {
    engine::Transform* transform;  // a child of this object: lives as long as it does
    engine::Vec3 size;
  };
  std::vector<Piece> pieces_;
  float age_ = 0.f;
};

/// Bobs the crowd's people and waves their arms.
class CrowdCheer : public engine::Component {
 public:
  void update() override;
};

}  // namespace content
