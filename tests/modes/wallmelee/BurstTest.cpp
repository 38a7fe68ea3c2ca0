// Wall bursts: the runners a burst releases (where and how hard they are thrown), a wall bursting
// only once, its cubes and effects going away on time, and the burst effect's growth staying bounded.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/modes/wallmelee/WallFixture.h"

namespace {

std::vector<engine::GameObject*> runnersOf(Wall& wall) {
  std::vector<engine::GameObject*> out;
  for (engine::Transform* c : wall.transform().children())
    if (!c->gameObject().getComponent<WallCubeOne>()) out.push_back(&c->gameObject());
  return out;
}

}  // namespace

TEST(WallBurst, FirstBurstThrowsTwoFriendlyRunnersAheadOfTheWall) {
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    WallFixture f(1, seed);
    Wall* wall = f.wallAt(engine::Vec3(0.f, 6.f, 0.f));  // in the air: the runners fly free
    f.frames(1);
    wall->BlastEveryCube();
    std::vector<engine::GameObject*> runners = runnersOf(*wall);
    ASSERT_EQ(runners.size(), 2u) << "seed " << seed;
    for (engine::GameObject* r : runners) {
      EXPECT_NE(r->getComponent<RodBeatAi>(), nullptr);
      const engine::Vec3 p = r->transform().localPosition();
      EXPECT_GE(p.x, 0.f);
      EXPECT_LE(p.x, 1.f);
      EXPECT_EQ(p.y, 0.f);
      EXPECT_GE(p.z, 10.f);
      EXPECT_LE(p.z, 20.f);
    }
    // The throw acts over the next physics step: (0..10, 100..200, 500..600) N on 1 kg for 0.02 s.
    f.sc().tick(0.02f);
    for (engine::GameObject* r : runners) {
      const engine::Vec3 v = r->getComponent<engine::Rigidbody>()->velocity();
      EXPECT_GE(v.x, -1e-3f);
      EXPECT_LE(v.x, 0.2f + 1e-3f);
      EXPECT_GE(v.y, 2.f - 0.2f - 1e-3f);  // gravity takes 0.196 in the step
      EXPECT_LE(v.y, 4.f + 1e-3f);
      EXPECT_GE(v.z, 10.f - 1e-3f);
      EXPECT_LE(v.z, 12.f + 1e-3f);
    }
  }
}

TEST(WallBurst, LaterBurstsReleaseOneFoeOrTwoFriendsOnAnEvenDraw) {
  int foes = 0, friends = 0;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    WallFixture f(1, seed);
    f.wallAt(engine::Vec3(0.f, 6.f, 0.f))->BlastEveryCube();  // a friendly runner is about now
    Wall* second = f.wallAt(engine::Vec3(0.f, 6.f, 40.f));
    second->BlastEveryCube();
    std::vector<engine::GameObject*> runners = runnersOf(*second);
    ASSERT_TRUE(runners.size() == 1 || runners.size() == 2);
    if (runners.size() == 1) {
      EXPECT_EQ(runners[0]->getComponent<RodBeatAi>(), nullptr);
      ++foes;
    } else {
      for (auto* r : runners) EXPECT_NE(r->getComponent<RodBeatAi>(), nullptr);
      ++friends;
    }
  }
  EXPECT_GE(foes, 10);
  EXPECT_GE(friends, 10);
}

TEST(WallBurst, ASecondHitDoesNothing) {
  WallFixture f(1, 3);
  Wall* wall = f.wallAt(engine::Vec3(0.f, 0.f, 10.f));
  f.frames(1);
  wall->BlastEveryCube();
  const size_t runners = runnersOf(*wall).size();
  const int effects = f.count("Blast");
  EXPECT_EQ(effects, 6);  // one per cube
  EXPECT_TRUE(wall->GetIfBlast());
  wall->BlastEveryCube();
  wall->Blast(nullptr);
  EXPECT_EQ(runnersOf(*wall).size(), runners);
  EXPECT_EQ(f.count("Blast"), effects);
}

TEST(WallBurst, StandingCubesHoldStillBurstOnesFallApartAndGoAfterTenSeconds) {
  WallFixture f(1, 2);
  Wall* wall = f.wallAt(engine::Vec3(0.f, 0.f, 10.f));
  f.frames(2);  // past the first physics step
  std::vector<WallCubeOne*> cubes = wall->gameObject().getComponentsInChildren<WallCubeOne>();
  ASSERT_EQ(cubes.size(), 6u);
  for (WallCubeOne* c : cubes) {
    EXPECT_TRUE(c->gameObject().compareTag("Wall"));
    const engine::Rigidbody* holder = c->gameObject().getComponent<engine::BoxCollider>()->attachedRigidbody();
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(holder->isKinematic());
    EXPECT_EQ(&holder->gameObject(), &wall->gameObject());  // one body holds the standing wall
  }
  wall->BlastEveryCube();
  f.frames(2);
  for (WallCubeOne* c : cubes) {
    const engine::Rigidbody* own = c->gameObject().getComponent<engine::BoxCollider>()->attachedRigidbody();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(&own->gameObject(), &c->gameObject());
    EXPECT_FALSE(own->isKinematic());
    EXPECT_GT(glm::length(own->velocity()), 0.5f);  // thrown out of the wall
  }
  f.seconds(0.15f);
  EXPECT_EQ(f.count("Blast"), 6);  // the effects live 0.2 s
  f.seconds(0.1f);
  EXPECT_EQ(f.count("Blast"), 0);
  f.seconds(9.6f);
  EXPECT_EQ(f.live<WallCubeOne>(), 6);
  f.seconds(0.2f);
  EXPECT_EQ(f.live<WallCubeOne>(), 0);
  EXPECT_NE(wall->gameObject().getComponent<Wall>(), nullptr);  // the wall itself stays
}

TEST(WallBurst, BurstEffectGrowsToItsCapAndNoFurther) {
  struct Case {
    engine::Vec3 start;
    float speed;
  };
  // The usual slab, a large speed, a slab with no width (it can never widen), and one already wide.
  const Case cases[] = {{{0.3f, 0.1f, 1.f}, 1.f}, {{0.3f, 0.1f, 1.f}, 3.f}, {{0.f, 0.1f, 1.f}, 1.f}, {{25.f, 1.f, 1.f}, 1.f}};
  for (const Case& c : cases) {
    WallFixture f;
    f.gsm->StopGame();  // the effect's 0.2 s never pass: it keeps running frame after frame
    f.sc().beginBuild();
    engine::GameObject* o = f.sc().createObject("Slab");
    o->transform().setLocalScale(c.start);
    auto* b = o->addComponent<BlastScript>();
    b->blastSpeed = c.speed;
    f.sc().endBuild();
    EXPECT_TRUE(b->ifBlast);
    for (int i = 0; i < 600; ++i) {
      f.sc().tick(WallFixture::kFrame);
      const engine::Vec3 s = o->transform().localScale();
      ASSERT_TRUE(std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z)) << "frame " << i;
      ASSERT_LE(s.x, std::max(c.start.x, BlastScript::kMaxScale));
      ASSERT_LE(s.y, BlastScript::kMaxScale);
      ASSERT_LE(s.z, 1.f);
    }
    const engine::Vec3 s = o->transform().localScale();
    if (c.start.x > 0.f && c.start.x < 20.f) {
      EXPECT_FLOAT_EQ(s.x, BlastScript::kMaxScale);
    }
    EXPECT_FLOAT_EQ(s.y, BlastScript::kMaxScale);
    EXPECT_TRUE(std::isfinite(b->blastSpeed));
  }
}

TEST(WallBurst, BurstEffectFlattensInDepthWhileItSpreads) {
  WallFixture f;
  f.sc().beginBuild();
  engine::GameObject* o = f.sc().createObject("Slab");
  o->transform().setLocalScale(engine::Vec3(0.3f, 0.1f, 1.f));
  o->addComponent<BlastScript>();
  f.sc().endBuild();
  f.frames(1);
  // One frame at speed 1: (0.3, 0.6, 0.1).
  const engine::Vec3 s = o->transform().localScale();
  EXPECT_NEAR(s.x, 0.3f, 1e-6f);
  EXPECT_NEAR(s.y, 0.6f, 1e-6f);
  EXPECT_NEAR(s.z, 0.1f, 1e-6f);
  EXPECT_NEAR(o->getComponent<BlastScript>()->blastSpeed, 1.1f, 1e-6f);
}
