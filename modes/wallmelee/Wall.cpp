#include "modes/wallmelee/Wall.h"

#include "engine/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "modes/wallmelee/RodBeatAi.h"
#include "modes/wallmelee/WallCubeOne.h"

namespace {
// Where a runner lands relative to the wall (its own axes) and the push that throws it (world axes,
// newtons over one physics step).
constexpr float kReleaseSideMax = 1.f;
constexpr float kReleaseAheadMin = 10.f, kReleaseAheadMax = 20.f;
constexpr float kThrowSideMax = 10.f;
constexpr float kThrowUpMin = 100.f, kThrowUpMax = 200.f;
constexpr float kThrowForwardMin = 500.f, kThrowForwardMax = 600.f;
}  // namespace

void Wall::Blast(const engine::Template*) {
  if (IfBlast) return;
  IfBlast = true;
  for (WallCubeOne* cube : gameObject().getComponentsInChildren<WallCubeOne>(true))
    scene().destroy(&cube->gameObject(), kCubeLifetime);
  BlastEveryCubeDeal();
}

void Wall::BlastEveryCube() {
  if (!IfBlast) BlastEveryCubeDeal();
}

void Wall::BlastEveryCubeDeal() {
  if (GetAiPlayerNum() >= 1) {
    RandownCreatePlayer();
  } else {
    CreateGoodPlayer();
  }
  IfBlast = true;
  for (WallCubeOne* cube : gameObject().getComponentsInChildren<WallCubeOne>(true)) {
    cube->BlastMe();
    // The standing wall holds its cubes in one kinematic body; burst, each is light and loose, and flies apart.
    engine::Rigidbody* body = cube->gameObject().getComponent<engine::Rigidbody>();
    if (!body) body = cube->gameObject().addComponent<engine::Rigidbody>();
    body->setMass(kLooseCubeMass);
    body->setIsKinematic(false);
    // Slow, chunky pieces that settle in heaps: no sweeps needed, and a settled heap may rest.
    body->setCollisionDetectionMode(engine::CollisionDetectionMode::Discrete);
    body->setSleepAllowed(true);
    engine::Random& r = scene().random();
    const engine::Vec3 kick(r.range(-kCubeKickSide, kCubeKickSide), r.range(kCubeKickUpMin, kCubeKickUpMax),
                            r.range(kCubeKickForwardMin, kCubeKickForwardMax));
    body->setVelocity(transform().rotation() * kick);
    scene().destroy(&cube->gameObject(), kCubeLifetime);
  }
}

int Wall::GetAiPlayerNum() const { return static_cast<int>(scene().findObjectsOfType<RodBeatAi>().size()); }

void Wall::RandownCreatePlayer() {
  if (scene().random().range(0, 2) == 1) {
    CreateBadPlayer();
  } else {
    CreateGoodPlayer();
  }
}

void Wall::CreateGoodPlayer() {
  CreateAiPlayer(aiPlayer);
  CreateAiPlayer(aiPlayer);
}

void Wall::CreateBadPlayer() { CreateAiPlayer(badPlayer); }

void Wall::CreateAiPlayer(const engine::Template* player) {
  if (!player) return;
  engine::Scene& s = scene();
  engine::GameObject* runner = s.instantiate(*player, transform().position(), engine::kIdentity, &transform());
  runner->transform().setLocalPosition(
      engine::Vec3(s.random().range(0.f, kReleaseSideMax), 0.f, s.random().range(kReleaseAheadMin, kReleaseAheadMax)));
  if (auto* body = runner->getComponent<engine::Rigidbody>()) {
    body->addForce(engine::Vec3(s.random().range(0.f, kThrowSideMax), s.random().range(kThrowUpMin, kThrowUpMax),
                                s.random().range(kThrowForwardMin, kThrowForwardMax)),
                   engine::ForceMode::Force);
  }
}
