#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

// Along +z from the origin: a trigger at 2, an IgnoreRaycast box at 4, a box on layer 8 at 6, a
// default box at 8.
class Queries : public PhysicsTest {
 protected:
  void SetUp() override {
    box("trigger", Vec3(0.f, 0.f, 2.f), Vec3(1.f), false)->getComponent<Collider>()->setIsTrigger(true);
    box("ignored", Vec3(0.f, 0.f, 4.f), Vec3(1.f), false)->setLayer(kIgnoreRaycastLayer);
    box("eight", Vec3(0.f, 0.f, 6.f), Vec3(1.f), false)->setLayer(8);
    box("plain", Vec3(0.f, 0.f, 8.f), Vec3(1.f), false);
  }
  std::string rayName(uint32_t mask, bool triggers, float maxDistance = 20.f) {
    RaycastHit hit;
    if (!Physics::raycast(scene, Ray{Vec3(0.f), kForward}, maxDistance, hit, mask, triggers)) return "none";
    return hit.gameObject->name();
  }
};

TEST_F(Queries, RayHonoursMasksAndTriggers) {
  EXPECT_EQ(rayName(kDefaultRaycastLayers, false), "eight");
  EXPECT_EQ(rayName(kDefaultRaycastLayers, true), "trigger");
  EXPECT_EQ(rayName(kAllLayers, false), "ignored");
  EXPECT_EQ(rayName(1u << 0, false), "plain");
  EXPECT_EQ(rayName(1u << 0, false, 7.f), "none");
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast(scene, Ray{Vec3(0.f), kForward}, 20.f, hit));
  EXPECT_NEAR(hit.distance, 5.5f, 1e-4f);
  EXPECT_NEAR(hit.point.z, 5.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1.f, 1e-4f);
  EXPECT_EQ(hit.rigidbody, nullptr);
  const auto all = Physics::raycastAll(scene, Ray{Vec3(0.f), kForward}, 20.f, kAllLayers, true);
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0].gameObject->name(), "trigger");
  EXPECT_EQ(all[3].gameObject->name(), "plain");
}

TEST_F(Queries, RayStartingInsideAColliderDoesNotHitIt) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast(scene, Ray{Vec3(0.f, 0.f, 6.f), kForward}, 20.f, hit));
  EXPECT_EQ(hit.gameObject->name(), "plain");
}

TEST_F(Queries, SphereSweepSeesWhatOverlapsItsStart) {
  RaycastHit hit;
  // Starts overlapping the layer-8 box: a hit at distance 0, not the box behind it.
  ASSERT_TRUE(Physics::sphereCast(scene, Ray{Vec3(0.f, 0.f, 5.f), kForward}, 0.6f, 20.f, hit));
  EXPECT_EQ(hit.gameObject->name(), "eight");
  EXPECT_EQ(hit.distance, 0.f);
  // Off to the side the sweep meets the plain box's face: travel = 7.5 - radius.
  ASSERT_TRUE(Physics::sphereCast(scene, Ray{Vec3(0.f, 0.f, 6.7f), kForward}, 0.25f, 20.f, hit, 1u << 0));
  EXPECT_EQ(hit.gameObject->name(), "plain");
  EXPECT_NEAR(hit.distance, 0.55f, 1e-3f);
  // A sweep passing beside everything misses.
  EXPECT_FALSE(Physics::sphereCast(scene, Ray{Vec3(2.f, 0.f, 0.f), kForward}, 0.4f, 20.f, hit, kAllLayers, true));
}

TEST_F(Queries, BoxOverlapHonoursMasksAndTriggers) {
  auto names = [&](uint32_t mask, bool triggers) {
    std::vector<std::string> out;
    for (Collider* c : Physics::overlapBox(scene, Vec3(0.f, 0.f, 4.f), Vec3(0.5f, 0.5f, 2.2f), kIdentity, mask, triggers))
      out.push_back(c->gameObject().name());
    return out;
  };
  EXPECT_EQ(names(kAllLayers, false), (std::vector<std::string>{"ignored", "eight"}));
  EXPECT_EQ(names(kAllLayers, true), (std::vector<std::string>{"trigger", "ignored", "eight"}));
  EXPECT_EQ(names(kDefaultRaycastLayers, false), (std::vector<std::string>{"eight"}));
  EXPECT_EQ(Physics::overlapSphere(scene, Vec3(0.f, 3.f, 0.f), 1.f).size(), 0u);
}

TEST_F(Queries, BoundsInABoxHonourMasksAndTriggers) {
  auto any = [&](Vec3 lo, Vec3 hi, uint32_t mask, bool triggers) { return Physics::anyBoundsInBox(scene, lo, hi, mask, triggers); };
  // Round the trigger at z = 2 only: seen when triggers count.
  EXPECT_FALSE(any(Vec3(-0.2f, -0.2f, 1.8f), Vec3(0.2f, 0.2f, 2.2f), kAllLayers, false));
  EXPECT_TRUE(any(Vec3(-0.2f, -0.2f, 1.8f), Vec3(0.2f, 0.2f, 2.2f), kAllLayers, true));
  // Between the boxes at 4 and 6 (their faces at 4.5 and 5.5): nothing; reaching into the one at 6:
  // only its layer answers. Corners may come in either order.
  EXPECT_FALSE(any(Vec3(-1.f, -1.f, 4.7f), Vec3(1.f, 1.f, 5.3f), kAllLayers, true));
  EXPECT_TRUE(any(Vec3(1.f, 1.f, 5.8f), Vec3(-1.f, -1.f, 5.f), 1u << 8, false));
  EXPECT_FALSE(any(Vec3(-1.f, -1.f, 5.f), Vec3(1.f, 1.f, 5.8f), 1u << 0, false));
  // Whatever a ray from inside the box can hit, the box sees first.
  const Vec3 lo(-0.3f, -0.3f, 6.8f), hi(0.3f, 0.3f, 7.9f);
  EXPECT_TRUE(Physics::raycast(scene, Ray{Vec3(0.f, 0.f, 6.9f), kForward}, 1.f, 1u << 0));
  EXPECT_TRUE(any(lo, hi, 1u << 0, false));
  // A body added since the last step counts; bad corners find nothing.
  box("late", Vec3(0.f, 10.f, 0.f));
  EXPECT_TRUE(any(Vec3(-0.1f, 9.9f, -0.1f), Vec3(0.1f, 10.1f, 0.1f), kAllLayers, false));
  EXPECT_FALSE(any(Vec3(std::nanf("")), Vec3(1.f), kAllLayers, true));
}

TEST_F(Queries, ChildCollidersOfABodyAnswerWithTheirOwnLayer) {
  GameObject* cart = box("cart", Vec3(5.f, 0.f, 0.f));
  cart->getComponent<Rigidbody>()->setUseGravity(false);
  GameObject* wing = scene.createObject("wing", cart);
  wing->transform().setLocalPosition(Vec3(0.f, 0.f, 2.f));
  wing->addComponent<BoxCollider>(Vec3(1.f));
  wing->setLayer(kIgnoreRaycastLayer);
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast(scene, Ray{Vec3(5.f, 5.f, 2.f), kDown}, 10.f, hit, kAllLayers));
  EXPECT_EQ(hit.gameObject, wing);
  EXPECT_EQ(hit.rigidbody, cart->getComponent<Rigidbody>());
  EXPECT_FALSE(Physics::raycast(scene, Ray{Vec3(5.f, 5.f, 2.f), kDown}, 10.f));
  ASSERT_TRUE(Physics::raycast(scene, Ray{Vec3(5.f, 5.f, 0.f), kDown}, 10.f, hit));
  EXPECT_EQ(hit.gameObject, cart);
}

TEST_F(Queries, BadInputFindsNothing) {
  RaycastHit hit;
  const float nan = std::nanf("");
  EXPECT_FALSE(Physics::raycast(scene, Ray{Vec3(nan), kForward}, 20.f, hit));
  EXPECT_FALSE(Physics::raycast(scene, Ray{Vec3(0.f), Vec3(0.f)}, 20.f, hit));
  EXPECT_FALSE(Physics::raycast(scene, Ray{Vec3(0.f), kForward}, -1.f, hit));
  EXPECT_FALSE(Physics::sphereCast(scene, Ray{Vec3(0.f), kForward}, -1.f, 20.f, hit));
  EXPECT_TRUE(Physics::overlapBox(scene, Vec3(nan), Vec3(1.f)).empty());
}

}  // namespace

namespace {

TEST_F(PhysicsTest, BodyFollowsScriptChangesToItsChildrenAndScale) {
  GameObject* cart = box("cart", Vec3(0.f, 0.f, 0.f));
  auto* rb = cart->getComponent<Rigidbody>();
  rb->setUseGravity(false);
  GameObject* arm = scene.createObject("arm", cart);
  arm->addComponent<BoxCollider>(Vec3(1.f));
  arm->transform().setLocalPosition(Vec3(3.f, 0.f, 0.f));
  step();
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast(scene, Ray{Vec3(3.f, 5.f, 0.f), kDown}, 10.f, hit));
  EXPECT_EQ(hit.gameObject, arm);
  arm->transform().setLocalPosition(Vec3(-3.f, 0.f, 0.f));  // moved against its body
  cart->transform().setLocalScale(Vec3(2.f));                // and the whole body scaled
  step();
  EXPECT_FALSE(Physics::raycast(scene, Ray{Vec3(3.f, 5.f, 0.f), kDown}, 10.f, hit));
  ASSERT_TRUE(Physics::raycast(scene, Ray{Vec3(-6.f, 5.f, 0.f), kDown}, 10.f, hit));
  EXPECT_EQ(hit.gameObject, arm);
  EXPECT_NEAR(hit.point.y, 1.f, 1e-3f);  // a unit box at scale 2
  EXPECT_EQ(hit.rigidbody, rb);
  // Re-parented away from the body, the arm becomes static.
  arm->transform().setParent(nullptr);
  step();
  ASSERT_TRUE(Physics::raycast(scene, Ray{Vec3(-6.f, 5.f, 0.f), kDown}, 10.f, hit));
  EXPECT_EQ(hit.rigidbody, nullptr);
}

}  // namespace
