// The drawing race's track pieces. Each one is a short stretch of track with one idea: a low wall, a
// block sliding sideways, blocks rising and falling, a turntable sweeping a bar round, a jump pad to
// a higher track, a drum-shaped exit pipe that narrows with the levels, a rolling ball that a trailing
// racer turns into a missile at the leader, a turtle walking between two walls, bumpers that throw a
// racer back, and a rolling log pushed down the track when the player steps on a plate.

#include "content/race/RacePieces.h"

#include "content/race/TowerContent.h"

#include <cmath>
#include <string>
#include <tuple>

#include "content/race/RaceRunner.h"
#include "content/common/Environment.h"
#include "content/common/ShapePart.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorGraph.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "race/BulletBean.h"
#include "race/BulletPile.h"
#include "race/CuboidTwo.h"
#include "race/ExitPipe.h"
#include "race/JumpBounce.h"
#include "race/LeftRightObstacles.h"
#include "race/LevelThree.h"
#include "race/LevleTurnAround.h"
#include "race/Missile.h"
#include "race/ObstacleBounce.h"
#include "race/RollerBallTick.h"
#include "race/StartMoveObject.h"
#include "race/TurtalWallTrigger.h"
#include "race/TurtleMove.h"
#include "race/TurtleStateMachineMove.h"
#include "race/UpAndDown.h"

namespace content {

namespace {

using engine::GameObject;
using engine::PrimitiveType;
using engine::Vec3;
using engine::Vec4;

const Vec4 kGrass{0.46f, 0.74f, 0.42f, 1.f};
const Vec4 kStripe{0.96f, 0.96f, 0.92f, 1.f};
const Vec4 kGold{1.f, 0.8f, 0.2f, 1.f};

/// A climbable block: solid, on the layer the bounce fans and the opponents' eyes see.
GameObject* obstacleBlock(GameObject& parent, const char* name, Vec3 centre, Vec3 size, Vec4 colour) {
  GameObject* o = part(parent, name, centre, size, colour);
  o->setLayer(kObstacleLayer);
  o->addComponent<engine::BoxCollider>(Vec3(1.f));
  return o;
}

/// The piece's ground from kGroundBack behind its origin to just past `length`.
void ground(GameObject& root, float length) {
  const float back = -kGroundBack, front = length + 0.1f;
  GameObject* g = part(root, "Ground", {0.f, -0.25f, 0.5f * (back + front)},
                       {2.f * kTrackHalfWidth, 0.5f, front - back}, kGrass);
  g->setTag("Ground");
  g->addComponent<engine::BoxCollider>(Vec3(1.f));
  for (float x : {-kTrackHalfWidth + 0.1f, kTrackHalfWidth - 0.1f})
    part(root, "Stripe", {x, 0.005f, 0.5f * (back + front)}, {0.2f, 0.012f, front - back}, kStripe);
  // Faint bands across the lane (full look only), so that speed reads.
  addSurfaceStripes(root, {0.f, 0.f, 0.5f * (back + front)}, {2.f * kTrackHalfWidth - 0.4f, front - back}, kGrass);
}

/// A pile of three bullets with a trigger volume across the lane.
GameObject* pile(GameObject& root, const char* name, Vec3 at) {
  GameObject* p = root.scene().createObject(name, &root);
  p->transform().setLocalPosition(at);
  for (int i = 0; i < 3; ++i)
    part(*p, "Bullet", {-0.12f + 0.12f * static_cast<float>(i), 0.f, 0.f}, {0.08f, 0.07f, 0.08f}, kGold,
         PrimitiveType::Cylinder);
  auto* zone = p->addComponent<engine::BoxCollider>(Vec3(1.2f, 1.2f, 0.3f));
  zone->setCenter(Vec3(0.f, 0.45f, 0.f));
  zone->setIsTrigger(true);
  p->addComponent<BulletPile>();
  return p;
}

/// Ground, the opponents' piles before the first obstacle (at `pilesAt`), and the marker pile.
void frame(GameObject& root, float length, float pilesAt) {
  ground(root, length);
  for (int i = 0; i < 3; ++i)
    pile(root, "Pile", {0.f, kPileHeight, pilesAt + 0.45f * static_cast<float>(i)});
  pile(root, "NextPile", {0.f, kMarkerPileHeight, length});
}

// --- The pieces, gentle to hard --------------------------------------------------------------

void lowWall(GameObject& root) {
  frame(root, 8.f, 1.6f);
  obstacleBlock(root, "Wall", {0.f, 0.275f, 4.6f}, {2.f * kTrackHalfWidth, 0.55f, 1.2f}, {0.9f, 0.4f, 0.3f, 1.f});
}

void shuttleBlock(GameObject& root) {
  frame(root, 8.f, 1.6f);
  // Wider than its sweep, so it always stands in the middle of the lane.
  GameObject* b = obstacleBlock(root, "Slider", {0.f, 0.3f, 4.6f}, {2.6f, 0.6f, 1.2f}, {0.95f, 0.6f, 0.2f, 1.f});
  b->addComponent<LeftRightObstacles>()->moveDistance = 1.2f;
}

void risingBlocks(GameObject& root) {
  frame(root, 12.f, 1.6f);
  // The lift starts at a random height; its block reaches below the ground at its lowest, so no
  // racer passes under it. Top of the block between 0.1 and 0.7.
  GameObject* lift = root.scene().createObject("Lift", &root);
  lift->transform().setLocalPosition({0.f, -0.5f, 4.f});
  GameObject* cute = root.scene().createObject("Cute", lift);
  obstacleBlock(*cute, "Block", {0.f, -0.2f, 0.f}, {2.f * kTrackHalfWidth - 0.2f, 1.6f, 1.f},
                {0.35f, 0.55f, 0.95f, 1.f});
  auto* ud = lift->addComponent<UpAndDown>();
  ud->cute = cute;
  ud->distance = 0.6f;
  // A second block moving only during play, from its lowest place: top between -0.3 and 0.7.
  GameObject* cute2 = root.scene().createObject("Cute2", &root);
  cute2->transform().setLocalPosition({0.f, -0.9f, 9.f});
  obstacleBlock(*cute2, "Block", {0.f, -0.2f, 0.f}, {2.f * kTrackHalfWidth - 0.2f, 1.6f, 1.f},
                {0.3f, 0.45f, 0.85f, 1.f});
  // Shafts under the track hide the blocks' lower ends.
  for (float z : {4.f, 9.f})
    part(root, "Shaft", {0.f, -1.35f, z}, {2.f * kTrackHalfWidth, 1.7f, 1.3f}, {0.36f, 0.58f, 0.33f, 1.f});
  root.addComponent<LevelThree>()->cute = cute2;
}

void turntable(GameObject& root) {
  frame(root, 10.f, 1.2f);
  part(root, "Disc", {0.f, 0.01f, 5.f}, {4.8f, 0.01f, 4.8f}, {0.85f, 0.85f, 0.9f, 1.f}, PrimitiveType::Cylinder);
  GameObject* spinner = root.scene().createObject("Spinner", &root);
  spinner->transform().setLocalPosition({0.f, 0.f, 5.f});
  spinner->addComponent<LevleTurnAround>();
  obstacleBlock(*spinner, "Bar", {0.f, 0.15f, 0.f}, {3.6f, 0.3f, 0.4f}, {0.8f, 0.25f, 0.6f, 1.f});
  part(*spinner, "Hub", {0.f, 0.32f, 0.f}, {0.5f, 0.04f, 0.5f}, {0.95f, 0.85f, 0.3f, 1.f}, PrimitiveType::Cylinder);
}

void jumpPad(GameObject& root) {
  // A pad throws a racer up (15 with the runners' jump power 7.5) while it keeps its running speed;
  // the next piece is built 5 higher. The pads sit near the far end so that a racer clears the next
  // piece's edge above it and lands a metre or two onto it. A pad rests 0.2 s after each jump, so
  // four pads in a row catch racers arriving close behind one another.
  constexpr float kLength = 10.f;
  frame(root, kLength, 1.2f);
  root.scene().createObject("JumpForceHight", &root);
  for (int i = 0; i < 4; ++i) {
    const float z = 6.6f + 0.5f * static_cast<float>(i);
    part(root, "Pad", {0.f, 0.05f, z}, {2.f * kTrackHalfWidth - 0.4f, 0.1f, 0.4f},
         i % 2 ? Vec4(1.f, 0.75f, 0.2f, 1.f) : Vec4(1.f, 0.45f, 0.1f, 1.f));
    GameObject* zone = root.scene().createObject("PadZone", &root);
    zone->transform().setLocalPosition({0.f, 0.4f, z});
    zone->addComponent<engine::BoxCollider>(Vec3(2.f * kTrackHalfWidth, 0.8f, 0.45f))->setIsTrigger(true);
    zone->addComponent<JumpBounce>();
  }
}

void exitPipe(GameObject& root) {
  // A drum lying across the lane; the pipe's x and z scale shrink with the level (see ExitPipe), so
  // the drum is 4.8 deep on level 1 and 2.56 from level 8 on. Its top is walkable.
  frame(root, 10.f, 1.2f);
  GameObject* pipe = root.scene().createObject("Pipe", &root);
  pipe->transform().setLocalPosition({0.f, 0.f, 5.4f});
  pipe->addComponent<ExitPipe>();
  GameObject* drum = part(*pipe, "Drum", {0.f, 0.4f, 0.f}, {32.f, 0.4f, 32.f}, {0.55f, 0.6f, 0.65f, 1.f},
                          PrimitiveType::Cylinder);
  drum->setLayer(kObstacleLayer);
  drum->addComponent<engine::MeshCollider>(engine::Mesh::makeCylinder(0.5f, 2.f, 16).positions);
  part(*drum, "Opening", {0.f, 1.01f, 0.f}, {0.8f, 0.01f, 0.8f}, {0.15f, 0.15f, 0.2f, 1.f}, PrimitiveType::Cylinder);
}

void rollingBall(GameObject& root) {
  frame(root, 10.f, 1.2f);
  engine::Scene& s = root.scene();
  GameObject* ball = s.createObject("RollerBall", &root);
  ball->transform().setLocalPosition({0.f, 0.45f, 3.6f});
  ball->transform().setLocalScale(Vec3(0.9f));
  ball->addComponent<engine::MeshRenderer>(PrimitiveType::Sphere, Vec4(0.95f, 0.2f, 0.25f, 1.f));
  auto* body = ball->addComponent<engine::Rigidbody>();
  body->setMass(1.f);
  ball->addComponent<engine::SphereCollider>(0.5f);
  GameObject* feel = s.createObject("Feel", ball);
  feel->addComponent<engine::SphereCollider>(0.8f)->setIsTrigger(true);
  GameObject* trail = s.createObject("Flame", ball);
  auto* flame = trail->addComponent<engine::ParticleSystem>();
  flame->looping = true;
  flame->rateOverTime = 30.f;
  flame->startColor = Vec4(1.f, 0.6f, 0.2f, 1.f);
  flame->startLifetime = {0.2f, 0.4f};
  flame->startSpeed = {0.2f, 0.6f};
  flame->startSize = {0.15f, 0.3f};
  ball->addComponent<engine::AudioSource>();
  auto* missile = ball->addComponent<Missile>();
  missile->MissileEffects.emplace_back(flame);
  ball->addComponent<RollerBallTick>();
  // Loose crates beside the lane; the ball knocks them over as it passes.
  for (float z : {6.f, 8.f})
    for (float x : {-0.95f, 0.95f}) {
      GameObject* crate = part(root, "Crate", {x, 0.25f, z}, Vec3(0.5f), {0.7f, 0.5f, 0.3f, 1.f});
      crate->setTag("Obstacle");
      crate->addComponent<engine::Rigidbody>()->setIsKinematic(true);
      crate->addComponent<engine::BoxCollider>(Vec3(1.f));
    }
}

std::shared_ptr<const engine::AnimatorGraph> turtleGraph() {
  static const std::shared_ptr<const engine::AnimatorGraph> graph = [] {
    auto g = std::make_shared<engine::AnimatorGraph>();
    g->addBool("ifMove");
    g->addState("Idle", {.length = 1.f});
    auto walkPose = [](GameObject& o, float t) {
      const float a = 25.f * std::sin(t * 6.2831853f);
      int i = 0;
      for (engine::Transform* c : o.transform().children())
        if (c->gameObject().name() == "Leg") c->setLocalEulerAngles(Vec3((i++ % 2 ? a : -a), 0.f, 0.f));
    };
    TurtleStateMachineMove walk;
    walk.speed = 1.1f;
    g->addState("Walk", {.length = 0.8f, .pose = walkPose}).addBehaviour(walk);
    g->addTransition("Idle", "Walk").when("ifMove", true);
    g->addTransition("Walk", "Idle").when("ifMove", false);
    return g;
  }();
  return graph;
}

void turtleWalls(GameObject& root) {
  frame(root, 12.f, 1.2f);
  engine::Scene& s = root.scene();
  // Posts at the track's edges mark the ends of the turtle's walk; only its wide feelers reach them.
  for (float z : {3.6f, 9.4f})
    for (float x : {-kTrackHalfWidth + 0.15f, kTrackHalfWidth - 0.15f}) {
      GameObject* post = part(root, "WallPost", {x, 0.5f, z}, {0.2f, 1.f, 0.2f}, {0.5f, 0.35f, 0.25f, 1.f});
      post->setTag("Wall");
      post->addComponent<engine::BoxCollider>(Vec3(1.f));
      post->addComponent<TurtalWallTrigger>();
    }
  GameObject* turtle = s.createObject("Turtle", &root);
  turtle->transform().setLocalPosition({0.f, 0.f, 5.f});
  turtle->addComponent<engine::Rigidbody>()->setIsKinematic(true);
  obstacleBlock(*turtle, "Shell", {0.f, 0.3f, 0.f}, {1.4f, 0.55f, 1.1f}, {0.25f, 0.55f, 0.3f, 1.f});
  part(*turtle, "ShellTop", {0.f, 0.6f, 0.f}, {1.f, 0.15f, 0.8f}, {0.35f, 0.7f, 0.35f, 1.f});
  part(*turtle, "Head", {0.f, 0.35f, 0.7f}, Vec3(0.35f), {0.6f, 0.8f, 0.45f, 1.f}, PrimitiveType::Sphere);
  for (float x : {-0.55f, 0.55f})
    for (float z : {-0.4f, 0.4f}) {
      GameObject* leg = s.createObject("Leg", turtle);
      leg->transform().setLocalPosition({x, 0.2f, z});
      part(*leg, "Foot", {0.f, -0.1f, 0.f}, {0.22f, 0.2f, 0.22f}, {0.6f, 0.8f, 0.45f, 1.f});
    }
  GameObject* feelers = s.createObject("Feelers", turtle);
  feelers->transform().setLocalPosition({0.f, 0.5f, 0.f});
  feelers->addComponent<engine::BoxCollider>(Vec3(2.f * kTrackHalfWidth, 0.6f, 1.3f))->setIsTrigger(true);
  turtle->addComponent<engine::Animator>(turtleGraph());
  turtle->addComponent<TurtleMove>();
}

void bumpers(GameObject& root) {
  // Low bumpers sliding across the lane throw back whoever touches them: the player must go over
  // them (or pass while they are out of the way).
  frame(root, 12.f, 1.2f);
  for (auto [z, x, d] : {std::tuple{4.f, -1.f, 1.8f}, std::tuple{8.6f, 1.f, -1.8f}}) {
    GameObject* b = part(root, "Bumper", {x, 0.225f, z}, {1.4f, 0.45f, 0.5f}, {0.95f, 0.15f, 0.2f, 1.f});
    b->setLayer(kObstacleLayer);
    b->addComponent<engine::BoxCollider>(Vec3(1.f));
    b->addComponent<ObstacleBounce>();
    b->addComponent<LeftRightObstacles>()->moveDistance = d;
  }
}

constexpr float kBallDrag = 1.5f;

void pushedBalls(GameObject& root) {
  // Stepping on the plate sends the ball (a log across the lane, so that a racer standing on it is
  // not turned aside) rolling back down the lane at the racers; it rolls a few metres and stops.
  frame(root, 12.f, 1.2f);
  engine::Scene& s = root.scene();
  GameObject* plate = part(root, "Plate", {0.f, 0.03f, 3.f}, {2.f * kTrackHalfWidth - 0.6f, 0.06f, 1.2f},
                           {0.95f, 0.85f, 0.3f, 1.f});
  plate->setTag("Ground");
  plate->addComponent<engine::BoxCollider>(Vec3(1.f));
  auto* start = plate->addComponent<StartMoveObject>();
  start->forcePower = -120.f;
  for (float z : {9.f}) {
    GameObject* log = s.createObject("Ball", &root);
    log->transform().setLocalPosition({0.f, 0.3f, z});
    log->transform().setLocalEulerAngles({0.f, 0.f, 90.f});
    log->setLayer(kObstacleLayer);
    auto* body = log->addComponent<engine::Rigidbody>();
    body->setMass(1.f);
    body->setDrag(kBallDrag);
    body->setAngularDrag(kBallDrag);
    log->addComponent<engine::CapsuleCollider>(0.3f, 2.f * kTrackHalfWidth - 0.4f, 1);
    GameObject* look = part(*log, "Look", Vec3(0.f), {0.6f, kTrackHalfWidth - 0.2f, 0.6f}, {0.45f, 0.3f, 0.2f, 1.f},
                            PrimitiveType::Cylinder);
    look->setLayer(kObstacleLayer);
    start->polyBolls.emplace_back(body);
  }
  // The ball also gets the trap's own push.
  auto* two = plate->addComponent<CuboidTwo>();
  two->polyBoll = start->polyBolls.front();
  two->forcePower = -80.f;
}

struct PieceDef {
  const char* name;
  void (*build)(GameObject&);
};
const PieceDef kPieces[] = {
    {"LowWall", lowWall},         {"ShuttleBlock", shuttleBlock}, {"RisingBlocks", risingBlocks},
    {"Turntable", turntable},     {"JumpPad", jumpPad},           {"ExitPipe", exitPipe},
    {"RollingBall", rollingBall}, {"TurtleWalls", turtleWalls},   {"Bumpers", bumpers},
    {"PushedBalls", pushedBalls},
};

}  // namespace

const std::vector<const char*>& racePieceNames() {
  static const std::vector<const char*> names = [] {
    std::vector<const char*> n;
    for (const PieceDef& p : kPieces) n.push_back(p.name);
    return n;
  }();
  return names;
}

std::vector<const engine::Template*> raceObstacleTemplates(engine::Scene& scene) {
  std::vector<const engine::Template*> out;
  for (const PieceDef& p : kPieces) {
    const std::string name = std::string("Piece") + p.name;
    const engine::Template* t = scene.findTemplate(name);
    if (!t) t = scene.addTemplate({name, [build = p.build](GameObject& root) { build(root); }});
    out.push_back(t);
  }
  return out;
}

const engine::Template* racePodiumTemplate(engine::Scene& scene) {
  if (const engine::Template* t = scene.findTemplate("WinPodium")) return t;
  return scene.addTemplate({"WinPodium", [](GameObject& root) {
    root.setTag("WinPodium");
    constexpr float kDepth = 7.f;
    // The podium's floor: its depth is what the track builder measures. The root sits at its middle.
    GameObject* floor = part(root, "CuboidOriginal", {0.f, -0.3f, 0.f}, {2.f * kTrackHalfWidth, 0.6f, kDepth},
                             {0.95f, 0.85f, 0.55f, 1.f});
    floor->setTag("Ground");
    floor->addComponent<engine::BoxCollider>(Vec3(1.f));
    // The bridge over the builder's gap, in front of the near edge.
    GameObject* bridge = part(root, "Bridge", {0.f, -0.25f, -0.5f * kDepth - 1.2f}, {2.f * kTrackHalfWidth, 0.5f, 2.5f},
                              kGrass);
    bridge->setTag("Ground");
    bridge->addComponent<engine::BoxCollider>(Vec3(1.f));
    // The winners' steps, drawn only, and a barrier that holds the racers at the far end.
    part(root, "Second", {-1.4f, 0.25f, 1.6f}, {1.2f, 0.5f, 1.2f}, {0.8f, 0.8f, 0.85f, 1.f});
    part(root, "First", {0.f, 0.4f, 1.6f}, {1.2f, 0.8f, 1.2f}, kGold);
    part(root, "Third", {1.4f, 0.15f, 1.6f}, {1.2f, 0.3f, 1.2f}, {0.8f, 0.5f, 0.3f, 1.f});
    GameObject* barrier = part(root, "Barrier", {0.f, 0.8f, 0.5f * kDepth - 0.2f}, {2.f * kTrackHalfWidth, 1.6f, 0.4f},
                               {0.9f, 0.9f, 0.95f, 1.f});
    barrier->addComponent<engine::BoxCollider>(Vec3(1.f));
    for (int i = 0; i < 8; ++i)
      part(root, "FinishCheck",
           {-kTrackHalfWidth + (static_cast<float>(i) + 0.5f) * kTrackHalfWidth / 4.f, 0.006f, -0.5f * kDepth + 0.3f},
           {kTrackHalfWidth / 4.f, 0.012f, 0.6f}, i % 2 ? Vec4(0.1f, 0.1f, 0.1f, 1.f) : Vec4(1.f));
    addPodiumFinish(root, kDepth);  // the win volume, the crowd and the glass tower beyond
  }});
}

const engine::Template* bagBulletTemplate(engine::Scene& scene) {
  if (const engine::Template* t = scene.findTemplate("BagBullet")) return t;
  return scene.addTemplate({"BagBullet", [](GameObject& root) {
    root.addComponent<engine::MeshRenderer>(PrimitiveType::Cylinder, kGold);
    root.transform().setLocalScale({0.05f, 0.04f, 0.05f});
    root.addComponent<BulletBean>();
  }});
}

}  // namespace content
