/*
 * Builds the ball cube's play set from primitives and colliders, and reports a ball that has
 * dropped out of play. Rebuild draws a layout from the level number and the scene's random source,
 * then makes road, cube, ball, sphere goal and car under one root object, which is what it
 * destroys on the next call. Handles to the cube, rim, ball and car land in view_, where update
 * finds the ball to watch. Restart lets the level manager restart before it rebuilds, because the
 * layout depends on the level number read at that moment.
 */
#include "content/cubes/BallcubeSet.h"

#include <algorithm>
#include <cmath>

#include "content/common/ShapePart.h"
#include "core/GameStatusManager.h"
#include "core/LevelManager.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Vehicle.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "modes/pushbounce/BallCube.h"
#include "modes/pushbounce/HandCarControl.h"
#include "modes/pushbounce/InSphere.h"

namespace content {

namespace {

using engine::GameObject;
using engine::PrimitiveType;
using engine::Vec3;
using engine::Vec4;

constexpr float kWall = 0.12f;       // face thickness
constexpr float kHole = 1.3f;        // side of the square hole
// The ball is 0.76 across, so it passes the 1.3 hole with 0.54 to spare.
constexpr float kBallRadius = 0.38f;
const Vec3 kSphereCentre(0.f, 2.75f, 0.f);
constexpr float kSphereRadius = 0.95f;
const Vec4 kGlass(0.75f, 0.92f, 1.f, 0.18f), kEdge(0.25f, 0.6f, 1.f, 1.f), kRim(1.f, 0.55f, 0.1f, 1.f);
const Vec4 kBall(1.f, 0.25f, 0.3f, 1.f), kSphereGlass(0.8f, 1.f, 0.95f, 0.3f), kStand(0.85f, 0.85f, 0.9f, 1.f);
const Vec4 kCarBody(1.f, 0.78f, 0.15f, 1.f), kTyre(0.12f, 0.12f, 0.14f, 1.f), kRoad(0.35f, 0.36f, 0.4f, 1.f);

/// Axes of a face: its normal n and two in-face axes u, v.
void faceAxes(int face, Vec3& n, Vec3& u, Vec3& v) {
  n = ballCubeFaceNormal(face);
  // u is y for the two x faces and x for the others, so it is never parallel to n and the cross
  // product keeps unit length. For +z this gives u = +x and v = +y.
  u = std::abs(n.x) > 0.5f ? Vec3(0.f, 1.f, 0.f) : Vec3(1.f, 0.f, 0.f);
  v = glm::cross(n, u);
}

/// A glass plate with its collider, centred at `c` (cube axes), spanning `su` x `sv` along u, v.
void plate(GameObject& cube, Vec3 c, Vec3 n, Vec3 u, Vec3 v, float su, float sv, const std::shared_ptr<engine::Material>& glass) {
  // Each axis fills one component of the size, and abs keeps it positive for faces that look along
  // a negative axis. A full plate on +x becomes 0.12 x 3 x 3.
  const Vec3 size = glm::abs(n) * kWall + glm::abs(u) * su + glm::abs(v) * sv;
  GameObject* o = part(cube, "Glass", c, size, kGlass);
  o->getComponent<engine::MeshRenderer>()->material = glass;
  // A unit box in the part's own units, since the part already carries the size.
  o->addComponent<engine::BoxCollider>(Vec3(1.f));
}

void buildFace(GameObject& cube, int face, bool hole, const std::shared_ptr<engine::Material>& glass, BallcubeView& view) {
  Vec3 n, u, v;
  faceAxes(face, n, u, v);
  const float h = kBallCubeHalf, full = 2.f * kBallCubeHalf;
  // Half a thickness inwards (1.5 - 0.06 = 1.44), so that the outer side of the glass is flush
  // with the cube's half size.
  const Vec3 c = n * (h - 0.5f * kWall);
  if (!hole) {
    plate(cube, c, n, u, v, full, full, glass);
    return;
  }
  // Four plates round a square hole in the middle.
  const float side = 0.5f * (full - kHole);
  // Here side is 0.5 x (3 - 1.3) = 0.85 and the plate's centre lies 0.65 + 0.425 = 1.075 from the
  // middle. The two plates along u run the full 3 units; the two along v fill only the 1.3 between
  // them, so the four never overlap.
  plate(cube, c + u * (0.5f * kHole + 0.5f * side), n, u, v, side, full, glass);
  plate(cube, c - u * (0.5f * kHole + 0.5f * side), n, u, v, side, full, glass);
  plate(cube, c + v * (0.5f * kHole + 0.5f * side), n, u, v, kHole, side, glass);
  plate(cube, c - v * (0.5f * kHole + 0.5f * side), n, u, v, kHole, side, glass);
  // The hole's orange rim, drawn only.
  GameObject* rim = cube.scene().createObject("HoleRim", &cube);
  // Lifted 0.01 off the glass so that the two surfaces do not coincide. The rim object's origin is
  // the centre of the hole, which makes its position usable as the place of the hole.
  rim->transform().setLocalPosition(n * (h + 0.01f));
  for (float s : {-1.f, 1.f}) {
    // Each bar is 1.5 long and centred on an edge of the opening, so neighbouring bars cross at
    // the corners and close the frame.
    part(*rim, "Rim", u * (s * 0.5f * kHole), glm::abs(n) * 0.05f + glm::abs(u) * 0.1f + glm::abs(v) * (kHole + 0.2f), kRim);
    part(*rim, "Rim", v * (s * 0.5f * kHole), glm::abs(n) * 0.05f + glm::abs(v) * 0.1f + glm::abs(u) * (kHole + 0.2f), kRim);
  }
  view.holeRim = rim;
}

// Twelve bars, four along each axis, without colliders: the glass plates alone hold the ball.
void buildEdges(GameObject& cube) {
  const float h = kBallCubeHalf, full = 2.f * kBallCubeHalf + 0.1f;
  for (int axis = 0; axis < 3; ++axis)
    for (float a : {-h, h})
      for (float b : {-h, h}) {
        // The bar runs along axis, and the other two axes, found modulo 3, take the corner
        // offsets. For axis 1 (y) these are z and x. The extra 0.1 of length lets the bars meet at
        // the cube's corners.
        Vec3 c(0.f), size(0.1f);
        c[(axis + 1) % 3] = a;
        c[(axis + 2) % 3] = b;
        size[axis] = full;
        part(cube, "Edge", c, size, kEdge);
      }
}

/// A ridge standing in from the middle of a face: the ball has to roll round it.
void buildBaffle(GameObject& cube, int face, const std::shared_ptr<engine::Material>& glass) {
  Vec3 n, u, v;
  faceAxes(face, n, u, v);
  // Along n the ridge is centred at 1.5 - 0.12 - 0.3 = 1.08 and is 0.6 high, so it stands on the
  // inner side of the glass and ends 0.78 from the cube's centre. That leaves the ball, which
  // starts at the centre with radius 0.38, clear of it.
  const Vec3 c = n * (kBallCubeHalf - kWall - 0.3f) + u * 0.55f;
  GameObject* o = part(cube, "Baffle", c, glm::abs(n) * 0.6f + glm::abs(u) * 0.1f + glm::abs(v) * 1.6f, kEdge);
  o->getComponent<engine::MeshRenderer>()->material = glass;
  o->addComponent<engine::BoxCollider>(Vec3(1.f));
}

// Nine rings of twelve points from pole to pole, 108 in all. At the poles the ring shrinks to
// practically one point, so the list holds near duplicates there.
std::vector<Vec3> spherePoints(float r) {
  std::vector<Vec3> pts;
  for (int i = 0; i <= 8; ++i) {
    const float lat = 3.14159265f * (static_cast<float>(i) / 8.f - 0.5f);
    for (int j = 0; j < 12; ++j) {
      const float lon = 2.f * 3.14159265f * static_cast<float>(j) / 12.f;
      pts.emplace_back(r * std::cos(lat) * std::cos(lon), r * std::sin(lat), r * std::cos(lat) * std::sin(lon));
    }
  }
  return pts;
}

// Parts are laid out in the car's own axes with +z forward, and the quarter turn below points that
// along world +x. The wheels are separate objects under the set, not children of the car; the
// vehicle reaches them through each wheel's visual.
GameObject* buildCar(GameObject& set) {
  engine::Scene& s = set.scene();
  GameObject* car = s.createObject("Car", &set);
  // It faces +x: it drives off to the right of the screen.
  car->transform().setPositionAndRotation(Vec3(0.f, 0.75f, 0.f), engine::fromEuler(Vec3(0.f, 90.f, 0.f)));
  auto* body = car->addComponent<engine::Rigidbody>();
  body->setMass(300.f);
  // A centre of mass below the chassis' middle makes the car harder to tip over.
  body->setCenterOfMass(Vec3(0.f, -0.2f, 0.f));
  // The chassis and the open bed (floor and four low sides), each solid.
  auto solidPart = [&](const char* name, Vec3 c, Vec3 size, Vec4 colour) {
    GameObject* o = part(*car, name, c, size, colour);
    o->addComponent<engine::BoxCollider>(Vec3(1.f));
  };
  // The chassis' upper side, at 0.15, is the floor of the bed, and the four sides stand on it up
  // to 0.55. The opening runs from z -1.4 to 0.55 and x -0.65 to 0.65, so it contains the car's
  // origin, which starts straight under the sphere.
  solidPart("Chassis", Vec3(0.f, 0.f, 0.f), Vec3(1.5f, 0.3f, 3.f), kCarBody);
  solidPart("Cab", Vec3(0.f, 0.45f, 1.05f), Vec3(1.4f, 0.6f, 0.8f), kCarBody);
  part(*car, "Window", Vec3(0.f, 0.52f, 1.46f), Vec3(1.2f, 0.35f, 0.02f), Vec4(0.3f, 0.45f, 0.6f, 1.f));
  solidPart("BedBack", Vec3(0.f, 0.35f, -1.45f), Vec3(1.5f, 0.4f, 0.1f), kCarBody);
  solidPart("BedFront", Vec3(0.f, 0.35f, 0.6f), Vec3(1.5f, 0.4f, 0.1f), kCarBody);
  solidPart("BedLeft", Vec3(-0.7f, 0.35f, -0.42f), Vec3(0.1f, 0.4f, 2.05f), kCarBody);
  solidPart("BedRight", Vec3(0.7f, 0.35f, -0.42f), Vec3(0.1f, 0.4f, 2.05f), kCarBody);
  auto* vehicle = car->addComponent<engine::Vehicle>();
  // Wheels 0 and 1 are the front pair and 2 and 3 the rear pair; even numbers sit at negative x.
  for (int i = 0; i < 4; ++i) {
    const bool front = i < 2;
    const float x = (i % 2 == 0) ? -0.8f : 0.8f;
    const float z = front ? 1.0f : -1.0f;
    engine::VehicleWheel w;
    w.mount = Vec3(x, -0.1f, z);
    w.radius = 0.4f;
    w.front = front;
    GameObject* wheel = s.createObject("Wheel", &set);
    GameObject* tyre = part(*wheel, "Tyre", Vec3(0.f), Vec3(0.8f, 0.25f, 0.8f), kTyre, PrimitiveType::Cylinder);
    // The cylinder stands along y, so a quarter turn about z lays it along the axle.
    tyre->transform().setLocalEulerAngles(Vec3(0.f, 0.f, 90.f));
    part(*wheel, "Hub", Vec3(x < 0.f ? -0.13f : 0.13f, 0.f, 0.f), Vec3(0.05f, 0.35f, 0.35f), Vec4(0.8f, 0.8f, 0.85f, 1.f));
    w.visual = wheel;
    vehicle->wheels.push_back(w);
  }
  car->addComponent<HandCarControl>()->car = vehicle;
  return car;
}

}  // namespace

Vec3 ballCubeFaceNormal(int face) {
  // Opposite faces are neighbours that differ only in the lowest bit (2 is +y, 3 is -y).
  // makeBallcubeLayout finds the opposite face with f ^ 1, so this order must stay. An index out
  // of range is clamped: 9 gives -z.
  static const Vec3 n[6] = {{1.f, 0.f, 0.f}, {-1.f, 0.f, 0.f}, {0.f, 1.f, 0.f}, {0.f, -1.f, 0.f}, {0.f, 0.f, 1.f}, {0.f, 0.f, -1.f}};
  return n[std::clamp(face, 0, 5)];
}

BallcubeLayout makeBallcubeLayout(int level, engine::Random& random) {
  BallcubeLayout l;
  l.holeFace = random.range(0, 6);
  // Quarter turns about x and y, plus a slight tilt; turned again while the hole would face down.
  for (int tries = 0; tries < 16; ++tries) {
    l.startEuler = Vec3(90.f * static_cast<float>(random.range(0, 4)) + random.range(-12.f, 12.f),
                        90.f * static_cast<float>(random.range(0, 4)) + random.range(-12.f, 12.f), random.range(-8.f, 8.f));
    const Vec3 down = engine::fromEuler(l.startEuler) * ballCubeFaceNormal(l.holeFace);
    // A y of -0.5 is 60 degrees away from straight down, so a pose is accepted as soon as the hole
    // points at least that far from down.
    if (down.y > -0.5f) break;
    l.startEuler.x += 90.f;
  }
  // Integer division: levels 1 and 2 get none, 3 to 5 get one, and from 12 on it stays at four. A
  // level below 1 counts as 1.
  const int baffles = std::clamp(std::max(level, 1) / 3, 0, 4);
  // Leaving out the hole's face and the one opposite leaves four candidates, which matches the cap
  // of four. They are taken in index order: with the hole in face 2 and two baffles, faces 0 and 1
  // get them.
  for (int f = 0; f < 6 && static_cast<int>(l.baffles.size()) < baffles; ++f)
    if (f != l.holeFace && (f ^ 1) != l.holeFace) l.baffles.push_back(f);
  return l;
}

void BallcubeLevel::Rebuild() {
  engine::Scene& s = scene();
  if (GameObject* old = set_.get()) s.destroy(old);
  s.beginBuild();
  const int level = LevelManager::singleston ? LevelManager::singleston->leveNum() : 1;
  layout_ = makeBallcubeLayout(level, s.random());
  // Drops the handles into the destroyed set before the new pieces are entered.
  view_ = {};
  lostReported_ = false;
  GameObject* set = s.createObject("BallcubeSet");
  set_ = set;

  // The road the car leaves on, and the plinth of the stand.
  GameObject* road = part(*set, "Road", Vec3(20.f, -0.15f, 0.f), Vec3(44.f, 0.3f, 3.2f), kRoad);
  road->addComponent<engine::BoxCollider>(Vec3(1.f));
  road->setTag("Ground");
  for (float x = 0.f; x < 40.f; x += 3.f) part(*set, "Dash", Vec3(x, 0.01f, 0.f), Vec3(1.4f, 0.02f, 0.12f), Vec4(1.f));

  // The glass cube with its ball.
  GameObject* cube = s.createObject("BallCube", set);
  cube->transform().setPositionAndRotation(kBallCubeCentre, engine::fromEuler(layout_.startEuler));
  auto* cubeBody = cube->addComponent<engine::Rigidbody>();
  // Kinematic, so neither gravity nor the ball's weight can turn the cube; it moves only as code
  // poses it.
  cubeBody->setIsKinematic(true);
  cube->addComponent<BallCube>();
  // One double-sided material is shared by all plates and baffles, so that the glass is also drawn
  // when seen from within.
  auto glass = engine::Material::make(kGlass, true);
  glass->doubleSided = true;
  for (int f = 0; f < 6; ++f) buildFace(*cube, f, f == layout_.holeFace, glass, view_);
  buildEdges(*cube);
  for (int f : layout_.baffles) buildBaffle(*cube, f, glass);
  view_.cube = cube;

  // The ball hangs under the set, not under the cube. Turning the cube therefore does not carry it
  // along; it moves by gravity and by contact with the plates.
  GameObject* ball = part(*set, "Ball", kBallCubeCentre, Vec3(2.f * kBallRadius), kBall, PrimitiveType::Sphere);
  ball->setTag("Player");
  ball->addComponent<engine::Rigidbody>()->setMass(0.5f);
  ball->addComponent<engine::SphereCollider>(0.5f);
  view_.ball = ball;

  // The sphere goal on its stand.
  GameObject* sphere = s.createObject("InSphere", set);
  sphere->transform().setPosition(kSphereCentre);
  GameObject* sphereGlass = part(*sphere, "Glass", Vec3(0.f), Vec3(2.f * kSphereRadius), kSphereGlass, PrimitiveType::Sphere);
  sphereGlass->getComponent<engine::MeshRenderer>()->ownMaterial().transparent = true;
  sphere->addComponent<engine::MeshCollider>(spherePoints(kSphereRadius));
  auto* goal = sphere->addComponent<InSphere>();
  // Slightly larger than the drawn glass, so that the ball meets this collider at 0.97. InSphere
  // receives it, the collar and the top plate through its fields, and these must be assigned anew
  // for every set built.
  auto* outer = sphere->addComponent<engine::SphereCollider>(kSphereRadius + 0.02f);
  auto* collar = sphere->addComponent<engine::BoxCollider>(Vec3(0.1f));
  goal->meshColliderOut = outer;
  goal->boxCollider = collar;
  auto* top = sphere->addComponent<engine::BoxCollider>(Vec3(0.8f, 0.05f, 0.8f));
  // A thin flat plate at the crown of the sphere, around world y 3.7.
  top->setCenter(Vec3(0.f, kSphereRadius, 0.f));
  goal->boxColliderUpPlane = top;
  // The burst lives beside the sphere under the set, so hiding the sphere does not hide its
  // particles.
  GameObject* burstObj = s.createObject("SphereBurst", set);
  burstObj->transform().setPosition(kSphereCentre);
  auto* burst = burstObj->addComponent<engine::ParticleSystem>();
  burst->playOnAwake = false;
  burst->duration = 0.4f;
  // No steady stream and no start on its own: once played, the system emits its 60 particles in a
  // single burst.
  burst->rateOverTime = 0.f;
  burst->bursts = {{0.f, 60}};
  burst->startSpeed = {2.f, 5.f};
  burst->startLifetime = {0.5f, 0.9f};
  burst->startSize = {0.1f, 0.25f};
  burst->shape = engine::EmitterShape::Sphere;
  burst->randomColors = {{0.6f, 1.f, 0.9f, 1.f}, {1.f, 1.f, 1.f, 1.f}, {1.f, 0.9f, 0.3f, 1.f}};
  goal->particleSystem = burst;
  // The stand: two posts beside the road and a ring round the sphere.
  for (float z : {-1.9f, 1.9f}) {
    part(*set, "Post", Vec3(0.f, 1.4f, z), Vec3(0.2f, 2.8f, 0.2f), kStand)->addComponent<engine::BoxCollider>(Vec3(1.f));
    // Each arm is centred at z 1.425 and 0.95 long, so it bridges the gap from the sphere's
    // surface at 0.95 to the post at 1.9. The posts stand outside the road, whose half width is
    // 1.6.
    part(*set, "Arm", Vec3(0.f, kSphereCentre.y, z * 0.75f), Vec3(0.12f, 0.12f, 0.95f), kStand);
  }
  part(*set, "Ring", kSphereCentre, Vec3(2.f * kSphereRadius + 0.15f, 0.1f, 2.f * kSphereRadius + 0.15f), kStand,
       PrimitiveType::Cylinder);

  view_.car = buildCar(*set);
  s.endBuild();
}

void BallcubeLevel::Restart() {
  if (LevelManager::singleston) LevelManager::singleston->ReStartLevel();
  Rebuild();
}

void BallcubeLevel::start() {
  // A set that was already built, for instance by an earlier Restart, is kept.
  if (!set_) Rebuild();
}

void BallcubeLevel::update() {
  const GameObject* ball = view_.ball.get();
  const GameStatusManager* gsm = GameStatusManager::singleton;
  if (!ball || lostReported_ || !gsm || !gsm->IfPlay()) return;
  if (ball->transform().position().y < kBallLostY) {
    // Set before the loss is reported and cleared only by Rebuild, so a ball that keeps falling in
    // later frames is not reported again.
    lostReported_ = true;
    if (LevelManager::singleston) LevelManager::singleston->DieDeal();
  }
}

}  // namespace content
