#include "PhysicsFixture.h"
#include "engine/physics/Joint.h"

using namespace physics_test;

namespace {

TEST_F(PhysicsTest, FixedJointHoldsItsBodiesTogether) {
  ground();
  GameObject* a = box("a", Vec3(0.f, 3.f, 0.f));
  GameObject* b = box("b", Vec3(1.5f, 3.5f, 0.f), Vec3(0.5f));
  a->addComponent<FixedJoint>()->setConnectedBody(b->getComponent<Rigidbody>());
  const float start = glm::distance(a->transform().position(), b->transform().position());
  const Quat rel = glm::inverse(a->transform().rotation()) * b->transform().rotation();
  float worst = 0.f;
  for (int i = 0; i < 150; ++i) {
    step();
    worst = std::max(worst, std::fabs(glm::distance(a->transform().position(), b->transform().position()) - start));
  }
  EXPECT_LT(worst, 0.06f);  // a joint gives a little when the pair lands
  EXPECT_NEAR(glm::distance(a->transform().position(), b->transform().position()), start, 0.01f);
  EXPECT_LT(angleBetween(glm::inverse(a->transform().rotation()) * b->transform().rotation(), rel), 2.f);
  EXPECT_LT(a->transform().position().y, 1.5f);  // it fell and landed, as one piece
}

TEST_F(PhysicsTest, ConfigurableJointFollowsItsConnectedBodyWhenSwapped) {
  // A pendulum bob held at fixed distance by locked linear axes, free to swing.
  GameObject* bob = sphere("bob", Vec3(0.f, 5.f, 0.f), 0.25f);
  GameObject* first = box("first", Vec3(0.f, 7.f, 0.f), Vec3(0.5f));
  GameObject* second = box("second", Vec3(10.f, 7.f, 0.f), Vec3(0.5f));
  first->getComponent<Rigidbody>()->setIsKinematic(true);
  second->getComponent<Rigidbody>()->setIsKinematic(true);
  auto* joint = bob->addComponent<ConfigurableJoint>();
  joint->setAnchor(Vec3(0.f, 2.f, 0.f));  // at the first holder
  joint->setLinearMotion(ConfigurableJointMotion::Locked, ConfigurableJointMotion::Locked,
                         ConfigurableJointMotion::Locked);
  joint->setConnectedBody(first->getComponent<Rigidbody>());
  step(50);
  EXPECT_TRUE(joint->active());
  EXPECT_NEAR(glm::distance(bob->transform().position(), first->transform().position()), 2.f, 0.02f);

  // Swapped to the second holder: the joint point now rides with the second holder.
  auto pivot = [&] { return bob->transform().transformPoint(Vec3(0.f, 2.f, 0.f)); };
  joint->setConnectedBody(second->getComponent<Rigidbody>());
  step();
  const Vec3 offset = pivot() - second->transform().position();
  for (int i = 0; i < 50; ++i) {
    second->getComponent<Rigidbody>()->movePosition(second->transform().position() + Vec3(0.f, 0.f, 0.02f));
    step();
    EXPECT_LT(glm::length(pivot() - second->transform().position() - offset), 0.05f);
  }
  EXPECT_NEAR(second->transform().position().z, 1.f, 1e-3f);
  EXPECT_GT(pivot().z, 0.9f);

  // To none: the joint point is held to the world where it is.
  joint->setConnectedBody(nullptr);
  step();
  const Vec3 held = pivot();
  step(50);
  EXPECT_LT(glm::distance(pivot(), held), 0.03f);

  // Destroying the joint lets the bob fall.
  scene.destroy(joint);
  const float y = bob->transform().position().y;
  step(25);
  EXPECT_LT(bob->transform().position().y, y - 1.f);
}

TEST_F(PhysicsTest, JointToADestroyedBodyHoldsToTheWorld) {
  GameObject* bob = sphere("bob", Vec3(0.f, 5.f, 0.f), 0.25f);
  GameObject* holder = box("holder", Vec3(0.f, 6.f, 0.f), Vec3(0.5f));
  holder->getComponent<Rigidbody>()->setIsKinematic(true);
  bob->addComponent<FixedJoint>()->setConnectedBody(holder->getComponent<Rigidbody>());
  step(5);
  scene.destroy(holder);
  step(50);
  EXPECT_NEAR(bob->transform().position().y, 5.f, 0.02f);
}

}  // namespace
