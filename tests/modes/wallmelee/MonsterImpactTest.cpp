// A monster hitting a standing wall: every monster is pushed up and aside, only one the fighter knocked
// away (its AttackedObject set) bursts the wall, once, with two extra burst effects at the cube.

#include <gtest/gtest.h>

#include "modes/wallmelee/ProtectieBlock.h"
#include "tests/modes/wallmelee/WallFixture.h"

namespace {

struct ImpactCase {
  const char* what;
  bool marker;    // carries AttackedObject
  bool attacked;  // ... already set
  float z;        // where it starts (the wall's face is at z 9.51)
  float speed;    // toward the wall, units/s (0: resting against it)
  bool bursts;
  bool pushed;
};

}  // namespace

TEST(WallMonsterImpact, OnlyAKnockedMonsterBurstsTheWall) {
  const ImpactCase cases[] = {
      {"knocked away", true, true, 6.f, 8.f, true, true},
      {"resting against it", true, false, 9.22f, 0.f, false, true},
      {"walking into it unattacked", true, false, 8.5f, 3.f, false, true},
      {"without a marker", false, false, 6.f, 8.f, false, false},
  };
  for (const ImpactCase& c : cases) {
    WallFixture f(1, 7);
    Wall* wall = f.wallAt(engine::Vec3(0.f, 0.f, 10.f), 2, 3);  // cubes from z 9.5 to 10.5
    engine::GameObject* m = f.monster(engine::Vec3(0.f, 0.5f, c.z), c.marker);
    if (c.marker) m->getComponent<AttackedObject>()->ifAttacked = c.attacked;
    m->getComponent<engine::Rigidbody>()->setVelocity(engine::Vec3(0.f, 0.f, c.speed));
    float highest = 0.f;
    for (int i = 0; i < 90; ++i) {
      f.frames(1);
      highest = std::max(highest, m->getComponent<engine::Rigidbody>()->velocity().y);
    }
    EXPECT_EQ(wall->IfBlast, c.bursts) << c.what;
    EXPECT_EQ(wall->gameObject().getComponent<AttackedWall>()->ifAttacked, c.bursts) << c.what;
    EXPECT_EQ(highest > 2.f, c.pushed) << c.what << ": highest upward speed " << highest;
  }
}

TEST(WallMonsterImpact, AKnockedMonsterBurstsOnceWithTwoExtraEffects) {
  WallFixture f(1, 2);
  Wall* wall = f.wallAt(engine::Vec3(0.f, 0.f, 10.f), 2, 3);
  f.frames(1);
  int effects = 0, runners = 0;
  auto* rb = f.monster(engine::Vec3(0.f, 0.5f, 7.f))->getComponent<engine::Rigidbody>();
  rb->gameObject().getComponent<AttackedObject>()->ifAttacked = true;
  rb->setVelocity(engine::Vec3(0.f, 0.f, 9.f));
  for (int i = 0; i < 60 && !wall->IfBlast; ++i) f.frames(1);
  ASSERT_TRUE(wall->IfBlast);
  effects = f.count("Blast");
  runners = static_cast<int>(f.sc().findObjectsOfType<RodBeatAi>().size());
  EXPECT_EQ(effects, 6 + 2);
  EXPECT_EQ(runners, 2);
  // More cubes touched afterwards burst nothing more.
  f.frames(30);
  EXPECT_EQ(static_cast<int>(f.sc().findObjectsOfType<RodBeatAi>().size()), runners);
}

TEST(WallMonsterImpact, AMonsterBattedIntoTheWallBeforePlayLeavesItStanding) {
  // WaitPlay: a protective block bats a monster that nobody attacked into the wall.
  WallFixture f(1, 3);
  Wall* wall = f.wallAt(engine::Vec3(0.f, 0.f, 10.f), 3, 3);
  f.sc().beginBuild();
  engine::GameObject* block = f.sc().createObject("Block");
  // Turned so that its right axis points at the wall.
  block->transform().setPositionAndRotation(engine::Vec3(0.f, 0.5f, 6.5f), engine::fromEuler(engine::Vec3(0.f, -90.f, 0.f)));
  block->addComponent<engine::BoxCollider>(engine::Vec3(1.f));
  block->addComponent<ProtectieBlock>();
  f.sc().endBuild();
  engine::GameObject* m = f.monster(engine::Vec3(0.f, 0.5f, 7.6f));
  m->getComponent<engine::Rigidbody>()->setVelocity(engine::Vec3(0.f, 0.f, -2.f));
  bool reachedWall = false;
  for (int i = 0; i < 120; ++i) {
    f.frames(1);
    reachedWall = reachedWall || m->transform().position().z > 8.9f;
  }
  EXPECT_TRUE(reachedWall);
  EXPECT_EQ(f.gsm->gameState, GameState::WaitPlay);
  EXPECT_FALSE(wall->IfBlast);
}
