// Drawn steps: the height measure, the lifetime, the contact report and the lift inside a trigger
// step, and the jump step's one jump per second.

#include <gtest/gtest.h>

#include "drawing/DrawStep.h"
#include "drawing/JumpDrawStep.h"
#include "drawing/RayDealStep.h"
#include "engine/physics/Collision.h"
#include "race/RaceFixture.h"

using engine::Vec3;

namespace {

engine::GameObject* bareStep(engine::Scene& s, Vec3 at, Vec3 scale) {
  engine::GameObject* o = s.createObject("Step");
  o->setTag("Stair");
  o->transform().setPosition(at);
  o->transform().setLocalScale(scale);
  o->addComponent<engine::MeshRenderer>(engine::PrimitiveType::Box);
  return o;
}

TEST(DrawStep, HeightIsTheBoxHeightTimesTheDepthScale) {
  RaceFixture r(false);
  auto* step = bareStep(r.scene(), Vec3(0.f), Vec3(0.9f, 0.16f, 0.3f))->addComponent<DrawStep>();
  EXPECT_FLOAT_EQ(step->obgHeight, 0.3f);  // the z scale, not the y scale
  EXPECT_EQ(step->sizeSolidBall, Vec3(1.f));
}

TEST(DrawStep, VanishesAfterItsLifetime) {
  RaceFixture r(false);
  engine::GameObject* o = bareStep(r.scene(), Vec3(0.f), Vec3(1.f));
  o->addComponent<DrawStep>();  // default lifetime 0.5 s
  engine::Handle<engine::GameObject> h(o);
  r.frames(24);
  EXPECT_TRUE(h);
  r.frames(3);
  EXPECT_FALSE(h);
}

struct ReportCase {
  Vec3 racer;
  bool reported;
};
class StepReport : public ::testing::TestWithParam<ReportCase> {};

TEST_P(StepReport, ReportsItsTopOnlyToARacerBelowAndBehind) {
  RaceFixture r;
  auto* step = bareStep(r.scene(), Vec3(0.f, 1.f, 3.f), Vec3(1.f, 1.f, 0.2f))->addComponent<DrawStep>();
  r.runner->transform().setPosition(GetParam().racer);
  engine::Collision c;
  c.gameObject = r.runner;
  r.racer->colliderStairPositionList.clear();
  step->onCollisionStay(c);
  if (GetParam().reported) {
    ASSERT_EQ(r.racer->colliderStairPositionList.size(), 1u);
    EXPECT_EQ(r.racer->colliderStairPositionList[0], Vec3(0.f, 1.1f, 3.f));
  } else {
    EXPECT_TRUE(r.racer->colliderStairPositionList.empty());
  }
}

// obgHeight = 0.2: the bound is y < 1.1 and z < 3, both strict.
INSTANTIATE_TEST_SUITE_P(Bounds, StepReport,
                         ::testing::Values(ReportCase{{0.f, 1.f, 2.9f}, true}, ReportCase{{0.f, 1.1f, 2.9f}, false},
                                           ReportCase{{0.f, 1.f, 3.f}, false}, ReportCase{{0.f, 0.f, 3.5f}, false}));

TEST(DrawStep, TriggerStepLiftsARacerInsideItButNotOneAlreadyPast) {
  RaceFixture r;
  r.body->setUseGravity(false);
  r.body->setIsKinematic(true);
  engine::GameObject* o = bareStep(r.scene(), Vec3(0.f, 0.3f, 0.4f), Vec3(1.f, 1.f, 1.f));
  o->addComponent<engine::BoxCollider>(Vec3(1.f))->setIsTrigger(true);
  o->addComponent<DrawStep>()->destroyDelayTime = 10.f;
  r.frames(5);
  const float y = r.pos().y;
  EXPECT_GT(y, 0.1f);        // pulled up toward the step's top
  EXPECT_LT(y, 0.3f + 0.5f);  // but never past the height where the pull stops
  EXPECT_GT(r.pos().z, 0.f);  // and toward the step

  RaceFixture past;
  past.body->setUseGravity(false);
  past.body->setIsKinematic(true);
  engine::GameObject* behind = bareStep(past.scene(), Vec3(0.f, 0.3f, -0.3f), Vec3(1.f));
  behind->addComponent<engine::BoxCollider>(Vec3(1.f))->setIsTrigger(true);
  behind->addComponent<DrawStep>()->destroyDelayTime = 10.f;
  past.frames(5);
  EXPECT_EQ(past.pos(), Vec3(0.f));
}

TEST(JumpDrawStep, GivesOneJumpPerSecondWhoeverEnters) {
  RaceFixture a;
  engine::GameObject* zone = a.scene().createObject("Zone");
  zone->transform().setPosition(Vec3(0.f, 0.6f, 1.5f));
  zone->addComponent<engine::BoxCollider>(Vec3(2.f, 1.f, 1.f))->setIsTrigger(true);
  auto* jump = zone->addComponent<JumpDrawStep>();
  a.play();
  float top = 0.f;
  for (int i = 0; i < 30; ++i) {
    a.frame();
    top = std::max(top, a.body->velocity().y);
  }
  EXPECT_GT(top, 0.8f * a.motor->m_JumpPower);
  const float cool = jump->coolTime;
  EXPECT_GT(cool, 0.f);
  // A second racer entering within the second: no jump, no new cool-down.
  engine::Collider* other = a.block("Other", Vec3(0.f, 0.6f, 1.5f), Vec3(0.2f))->getComponent<engine::Collider>();
  other->gameObject().setTag("AiPlayer");
  jump->onTriggerEnter(*other);
  EXPECT_EQ(jump->coolTime, cool);
}

}  // namespace

namespace {

TEST(RayDealStep, GravityComesBackOnlyWhenTheWayAheadIsClear) {
  RaceFixture r;
  auto* ray = r.runner->addComponent<RayDealStep>();
  ray->CollisionLayer = 1u << content::kObstacleLayer;
  ray->HeightOffset = 0.05f;  // the ray runs 0.35 above the feet
  engine::GameObject* wall = r.block("Wall", Vec3(0.f, 0.5f, 0.8f), Vec3(4.f, 1.f, 0.2f), content::kObstacleLayer);
  r.frame();
  r.body->setUseGravity(false);  // something ahead and past the resume time: nothing changes
  r.frame();
  EXPECT_FALSE(r.body->useGravity());
  ray->resumeTime = 1e9f;  // before the resume time, gravity comes back although the way is blocked
  r.frame();
  EXPECT_TRUE(r.body->useGravity());
  r.scene().destroyNow(wall);
  ray->resumeTime = 0.f;
  r.body->setUseGravity(false);
  r.frame();
  EXPECT_TRUE(r.body->useGravity());  // nothing ahead: on again
}

}  // namespace
