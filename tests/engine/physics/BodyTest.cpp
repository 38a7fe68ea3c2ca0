#include <cstring>

#include "PhysicsFixture.h"
#include "engine/physics/Joint.h"

using namespace physics_test;

namespace {

constexpr float kDt = 0.02f;

struct ForceCase {
  const char* name;
  ForceMode mode;
  bool torque;
  float expected;  // velocity (or angular velocity) change along x for an input of 10 along x
};

class ForceModes : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, VelocityChangeMatchesTheFormula) {
  const ForceCase fc = GetParam();
  GameObject* o = box("b", Vec3(0.f), Vec3(1.f));
  auto* rb = o->getComponent<Rigidbody>();
  rb->setMass(2.f);
  rb->setUseGravity(false);
  rb->setAngularDrag(0.f);
  rb->setMaxAngularVelocity(1000.f);
  step();  // joins the world
  if (fc.torque)
    rb->addTorque(Vec3(10.f, 0.f, 0.f), fc.mode);
  else
    rb->addForce(Vec3(10.f, 0.f, 0.f), fc.mode);
  auto read = [&] { return fc.torque ? rb->angularVelocity().x : rb->velocity().x; };
  EXPECT_EQ(read(), 0.f) << "every mode waits for the next physics step";
  step();
  EXPECT_NEAR(read(), fc.expected, 1e-4f);
  step();  // continuous modes act for one step only
  EXPECT_NEAR(read(), fc.expected, 1e-4f);
}

// Unit box of 2 kg: inertia about x = m (1 + 1) / 12 = 1/3.
INSTANTIATE_TEST_SUITE_P(
    Physics, ForceModes,
    ::testing::Values(ForceCase{"Force", ForceMode::Force, false, 10.f / 2.f * kDt},
                      ForceCase{"Acceleration", ForceMode::Acceleration, false, 10.f * kDt},
                      ForceCase{"Impulse", ForceMode::Impulse, false, 10.f / 2.f},
                      ForceCase{"VelocityChange", ForceMode::VelocityChange, false, 10.f},
                      ForceCase{"TorqueForce", ForceMode::Force, true, 10.f * 3.f * kDt},
                      ForceCase{"TorqueAcceleration", ForceMode::Acceleration, true, 10.f * kDt},
                      ForceCase{"TorqueImpulse", ForceMode::Impulse, true, 10.f * 3.f},
                      ForceCase{"TorqueVelocityChange", ForceMode::VelocityChange, true, 10.f}),
    [](const auto& info) { return std::string(info.param.name); });

// Sets the body's velocity in every physics step, as the character motor does.
struct VelocitySetter : Component {
  Vec3 v{0.f, 0.f, 4.f};
  void fixedUpdate() override { gameObject().getComponent<Rigidbody>()->setVelocity(v); }
};

TEST_F(PhysicsTest, AddedVelocityJoinsTheVelocityTheStepsScriptsSet) {
  GameObject* o = box("b", Vec3(0.f), Vec3(1.f));
  auto* rb = o->getComponent<Rigidbody>();
  rb->setUseGravity(false);
  auto* motor = o->addComponent<VelocitySetter>();
  step();
  // A knock-back between steps (a trigger callback, a frame hook): the motor's write in the next
  // step does not replace it.
  rb->addForce(Vec3(8.f, 4.f, 0.f), ForceMode::VelocityChange);
  rb->addForce(Vec3(0.f, 2.f, 0.f), ForceMode::Impulse);  // 1 kg: 2 more upwards
  rb->addForceAtPosition(Vec3(0.f, 0.f, 1.f), rb->worldCenterOfMass(), ForceMode::VelocityChange);
  Physics::syncTransforms(scene);  // a query between steps applies nothing
  EXPECT_EQ(rb->velocity(), Vec3(0.f, 0.f, 4.f));
  step();
  EXPECT_NEAR(glm::distance(rb->velocity(), Vec3(8.f, 6.f, 5.f)), 0.f, 1e-4f);
  EXPECT_NEAR(o->transform().position().x, 8.f * kDt, 1e-4f) << "applied before the step moved the body";
  step();  // taken once: the motor's velocity alone again
  EXPECT_NEAR(glm::distance(rb->velocity(), Vec3(0.f, 0.f, 4.f)), 0.f, 1e-4f);

  // A direct write still acts at once; a change added after it in the same hook joins it.
  motor->setEnabled(false);
  rb->setVelocity(Vec3(1.f, 0.f, 0.f));
  EXPECT_EQ(rb->velocity(), Vec3(1.f, 0.f, 0.f));
  rb->addForce(Vec3(0.f, 3.f, 0.f), ForceMode::VelocityChange);
  step();
  EXPECT_NEAR(glm::distance(rb->velocity(), Vec3(1.f, 3.f, 0.f)), 0.f, 1e-4f);

  // Frozen axes and kinematic bodies drop what they cannot take.
  rb->setConstraints(RigidbodyConstraints::FreezePositionY);
  rb->addForce(Vec3(0.f, 5.f, 2.f), ForceMode::VelocityChange);
  step();
  EXPECT_NEAR(glm::distance(rb->velocity(), Vec3(1.f, 0.f, 2.f)), 0.f, 1e-4f);
  rb->addForce(Vec3(9.f, 0.f, 0.f), ForceMode::Impulse);
  rb->setIsKinematic(true);
  rb->setIsKinematic(false);
  step();
  EXPECT_EQ(rb->velocity(), Vec3(0.f));
}

TEST_F(PhysicsTest, FrozenRotationHoldsAgainstForcesAndScriptedSpin) {
  ground();
  GameObject* o = box("b", Vec3(0.f, 0.5f, 0.f));
  auto* rb = o->getComponent<Rigidbody>();
  rb->setFreezeRotation(true);
  step();
  rb->addForceAtPosition(Vec3(0.f, 0.f, 50.f), Vec3(0.5f, 0.9f, 0.f), ForceMode::Impulse);
  rb->setAngularVelocity(Vec3(3.f, 3.f, 3.f));
  EXPECT_EQ(rb->angularVelocity(), Vec3(0.f));
  step(30);
  EXPECT_LT(angleBetween(o->transform().rotation(), kIdentity), 1e-3f);
  EXPECT_GT(o->transform().position().z, 1.f);  // the push still moved it

  // One axis frozen: turning about y is blocked, about x is not.
  rb->setConstraints(RigidbodyConstraints::FreezeRotationY);
  rb->setAngularVelocity(Vec3(1.f, 2.f, 0.f));
  EXPECT_EQ(rb->angularVelocity(), Vec3(1.f, 0.f, 0.f));
}

TEST_F(PhysicsTest, MaxAngularVelocityCapsSpin) {
  GameObject* o = sphere("s", Vec3(0.f));
  auto* rb = o->getComponent<Rigidbody>();
  rb->setUseGravity(false);
  step();
  rb->addTorque(Vec3(0.f, 1000.f, 0.f), ForceMode::VelocityChange);
  step();
  EXPECT_NEAR(glm::length(rb->angularVelocity()), 7.f, 1e-3f);
}

TEST_F(PhysicsTest, TeleportKeepsVelocityButForgetsTheOldPose) {
  ground();
  GameObject* o = box("b", Vec3(0.f, 0.5f, 0.f));
  auto* rb = o->getComponent<Rigidbody>();
  step(10);
  rb->setVelocity(Vec3(1.f, 0.f, 0.f));
  o->transform().setPosition(Vec3(20.f, 5.f, 0.f));
  EXPECT_EQ(rb->position(), Vec3(20.f, 5.f, 0.f));
  step();
  EXPECT_NEAR(o->transform().position().x, 20.02f, 1e-3f);
  EXPECT_LT(o->transform().position().y, 5.f);
  EXPECT_GT(o->transform().position().y, 4.9f);
}

TEST_F(PhysicsTest, FastSphereDoesNotTunnelThroughAThinWall) {
  for (CollisionDetectionMode mode : {CollisionDetectionMode::Continuous, CollisionDetectionMode::Discrete}) {
    MemoryServices s;
    Scene sc(s.services);
    GameObject* wall = sc.createObject("wall");
    wall->transform().setPosition(Vec3(0.f, 0.f, 5.f));
    wall->addComponent<BoxCollider>(Vec3(4.f, 4.f, 0.1f));
    GameObject* ball = sc.createObject("ball");
    ball->addComponent<SphereCollider>(0.1f);
    auto* rb = ball->addComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setCollisionDetectionMode(mode);
    rb->setVelocity(Vec3(0.f, 0.f, 30.f));
    for (int i = 0; i < 30; ++i) sc.tick(0.02f);
    if (mode == CollisionDetectionMode::Continuous)
      EXPECT_LT(ball->transform().position().z, 5.f) << "continuous detection stops it at the wall";
    else
      EXPECT_GT(ball->transform().position().z, 5.f) << "without it the 0.6-unit steps skip the wall";
  }
}

// Same scene, seed and inputs twice: bit-identical poses after 1,000 steps.
std::vector<float> runPile(uint64_t seed) {
  MemoryServices s;
  Scene sc(s.services, seed);
  GameObject* g = sc.createObject("ground");
  g->transform().setPosition(Vec3(0.f, -0.5f, 0.f));
  g->addComponent<BoxCollider>(Vec3(30.f, 1.f, 30.f));
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 24; ++i) {
    GameObject* o = sc.createObject(std::to_string(i));
    o->transform().setPosition(Vec3(sc.random().range(-2.f, 2.f), 0.6f + i * 1.1f, sc.random().range(-2.f, 2.f)));
    o->transform().setEulerAngles(Vec3(0.f, sc.random().range(0.f, 90.f), 0.f));
    if (i % 3 == 0)
      o->addComponent<SphereCollider>(0.5f);
    else
      o->addComponent<BoxCollider>(Vec3(1.f));
    bodies.push_back(o->addComponent<Rigidbody>());
  }
  for (int step = 0; step < 1000; ++step) {
    if (step % 50 == 0) {
      Rigidbody* rb = bodies[static_cast<size_t>(sc.random().range(0, 24))];
      rb->addForce(Vec3(sc.random().range(-5.f, 5.f), 4.f, sc.random().range(-5.f, 5.f)), ForceMode::Impulse);
    }
    sc.tick(0.02f);
  }
  std::vector<float> out;
  for (Rigidbody* rb : bodies) {
    const Vec3 p = rb->transform().position();
    const Quat q = rb->transform().rotation();
    out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
  }
  return out;
}

// A body without volumes (a shard whose colliders were taken away) meets nothing: it moves like a
// body with a volume out in the open, takes pushes and drag, and joins the world's contacts again
// when it gets a volume or a joint.
TEST_F(PhysicsTest, BodyWithoutVolumesMovesLikeOneInTheOpenAndMeetsAgainOnceItHasOne) {
  GameObject* bare = scene.createObject("bare");
  bare->transform().setPosition(Vec3(0.f, 50.f, 0.f));
  auto* a = bare->addComponent<Rigidbody>();
  GameObject* twin = sphere("twin", Vec3(20.f, 50.f, 0.f), 0.2f);
  auto* b = twin->getComponent<Rigidbody>();
  for (Rigidbody* rb : {a, b}) {
    rb->setDrag(0.5f);
    rb->setAngularDrag(0.3f);
    rb->setMaxAngularVelocity(100.f);
  }
  step();
  for (Rigidbody* rb : {a, b}) {
    rb->setVelocity(Vec3(1.f, 6.f, -2.f));
    rb->setAngularVelocity(Vec3(0.f, 5.f, 0.f));
    rb->addForce(Vec3(0.f, 0.f, 40.f));
  }
  for (int i = 0; i < 50; ++i) {
    step();
    ASSERT_NEAR(glm::distance(bare->transform().position() + Vec3(20.f, 0.f, 0.f), twin->transform().position()), 0.f, 1e-3f)
        << "step " << i;
    ASSERT_NEAR(a->velocity().y, b->velocity().y, 1e-3f);
    ASSERT_NEAR(a->angularVelocity().y, b->angularVelocity().y, 1e-3f);
  }
  EXPECT_LT(a->velocity().y, 0.f);  // gravity took over
  EXPECT_GT(angleBetween(bare->transform().rotation(), engine::kIdentity), 10.f);  // it spun

  // A volume: it lands on the ground like any box.
  ground();
  bare->transform().setPosition(Vec3(0.f, 2.f, 0.f));
  bare->addComponent<BoxCollider>(Vec3(1.f));
  step(150);
  EXPECT_NEAR(bare->transform().position().y, 0.5f, 0.05f);

  // A joint: a bare body hung from a fixed one stays at its distance.
  GameObject* hook = box("hook", Vec3(-6.f, 8.f, 0.f), Vec3(0.5f));
  hook->getComponent<Rigidbody>()->setIsKinematic(true);
  GameObject* weight = scene.createObject("weight");
  weight->transform().setPosition(Vec3(-6.f, 6.f, 0.f));
  auto* w = weight->addComponent<Rigidbody>();
  step();
  hook->addComponent<FixedJoint>()->setConnectedBody(w);
  step(50);
  EXPECT_NEAR(weight->transform().position().y, 6.f, 0.05f);
}

// Bodies allowed to rest (the loose cubes of a burst wall) fall asleep soon after they settle, wake
// when pushed; the others never sleep.
TEST_F(PhysicsTest, BodiesAllowedToRestSleepSoonAfterSettlingAndWakeWhenPushed) {
  ground();
  GameObject* resting = box("resting", Vec3(0.f, 2.f, 0.f));
  GameObject* awake = box("awake", Vec3(3.f, 2.f, 0.f));
  auto* r = resting->getComponent<Rigidbody>();
  auto* a = awake->getComponent<Rigidbody>();
  r->setSleepAllowed(true);
  int landed = -1, slept = -1;
  for (int i = 0; i < 200 && slept < 0; ++i) {
    step();
    if (landed < 0 && resting->transform().position().y < 0.51f) landed = i;
    if (r->isSleeping()) slept = i;
  }
  ASSERT_GE(landed, 0);
  ASSERT_GE(slept, 0) << "never slept";
  EXPECT_LT((slept - landed) * kDt, 1.5f) << "asleep " << (slept - landed) * kDt << " s after landing";
  EXPECT_FALSE(a->isSleeping());
  const Vec3 before = resting->transform().position();
  r->addForce(Vec3(0.f, 0.f, 5.f), ForceMode::VelocityChange);
  step(10);
  EXPECT_FALSE(r->isSleeping());
  EXPECT_GT(resting->transform().position().z, before.z + 0.3f);
}

TEST(PhysicsDeterminism, SameSeedGivesBitIdenticalPosesAfter1000Steps) {
  const std::vector<float> a = runPile(7), b = runPile(7);
  ASSERT_EQ(a.size(), b.size());
  EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
  EXPECT_NE(runPile(8), a);  // the seed matters, so the comparison is not vacuous
}

}  // namespace

namespace {

TEST_F(PhysicsTest, CenterOfMassCanMoveWithoutMovingTheObject) {
  GameObject* o = box("b", Vec3(0.f, 5.f, 0.f), Vec3(1.f, 2.f, 1.f));
  auto* rb = o->getComponent<Rigidbody>();
  rb->setUseGravity(false);
  step();
  EXPECT_EQ(rb->centerOfMass(), Vec3(0.f));
  for (int i = 0; i < 5; ++i) {  // set every frame
    rb->setCenterOfMass(Vec3(0.f, -0.2f * i, 0.f));
    step();
  }
  EXPECT_NEAR(glm::distance(o->transform().position(), Vec3(0.f, 5.f, 0.f)), 0.f, 1e-4f);
  EXPECT_NEAR(rb->worldCenterOfMass().y, 4.2f, 1e-4f);
  // A push through the centre of mass moves without turning.
  rb->addForceAtPosition(Vec3(3.f, 0.f, 0.f), rb->worldCenterOfMass(), ForceMode::Impulse);
  step(10);
  EXPECT_LT(angleBetween(o->transform().rotation(), kIdentity), 1e-3f);
  EXPECT_GT(o->transform().position().x, 0.5f);
}

}  // namespace
