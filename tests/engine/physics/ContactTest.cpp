/*
 * Runs small scenes step by step and checks which contact and trigger callbacks reach which
 * objects, and how bodies move when volumes meet, miss or leave. Objects passed to record() write
 * lines such as "a.enter:b" into one shared log, with a leading t on the event for triggers. Tests
 * then search the log directly, or compare of(name), which shows a stay repeated over many steps
 * just once. An object has to be recorded before the steps whose events matter, and the log is
 * cleared where a later phase must be judged alone. Two parameterised suites cover the pair table
 * and the script-driven pushes; the other tests each build one scene.
 */
#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

// Two properties are folded into one value: how the object moves (own body, script-driven body, or
// no body) and whether its collider is a trigger. PairTable::make() takes them apart again.
enum class Kind { Dynamic, Kinematic, Static, DynamicTrigger, KinematicTrigger, StaticTrigger };
const char* kindName(Kind k) {
  switch (k) {
    case Kind::Dynamic: return "Dynamic";
    case Kind::Kinematic: return "Kinematic";
    case Kind::Static: return "Static";
    case Kind::DynamicTrigger: return "DynamicTrigger";
    case Kind::KinematicTrigger: return "KinematicTrigger";
    case Kind::StaticTrigger: return "StaticTrigger";
  }
  // Reached only for a value outside the enum. A new Kind needs its own case above, because these
  // strings become test names and gtest accepts only letters, digits and underscores there.
  return "?";
}

// One row of the table: the two kinds that overlap and the single sort of report both sides must
// get.
struct PairCase {
  Kind a, b;
  const char* reports;  // "collision", "trigger" or "none"
};

class PairTable : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {
 protected:
  // Builds a unit box of the given kind and records it. The two static kinds get no Rigidbody, so
  // the body setup is skipped for them.
  GameObject* make(const std::string& name, Kind k, Vec3 pos) {
    const bool body = k == Kind::Dynamic || k == Kind::Kinematic || k == Kind::DynamicTrigger || k == Kind::KinematicTrigger;
    GameObject* o = box(name, pos, Vec3(1.f), body);
    o->getComponent<Collider>()->setIsTrigger(k == Kind::DynamicTrigger || k == Kind::KinematicTrigger ||
                                              k == Kind::StaticTrigger);
    if (auto* rb = o->getComponent<Rigidbody>()) {
      // Without this a dynamic box would fall during the steps, and the test would take that
      // movement for a push.
      rb->setUseGravity(false);
      rb->setIsKinematic(k == Kind::Kinematic || k == Kind::KinematicTrigger);
    }
    record(o);
    return o;
  }
};

// Each row must match in three ways: collision reports, trigger reports and movement. A solid pair
// must therefore stay free of two-sided trigger reports, and a trigger pair must not be pushed
// apart.
TEST_P(PairTable, ReportsOnlyThePairsThatMeet) {
  const PairCase pc = GetParam();
  GameObject* a = make("a", pc.a, Vec3(0.f));
  GameObject* b = make("b", pc.b, Vec3(0.9f, 0.f, 0.f));  // overlapping by 0.1
  step(3);
  // Held as a std::string so that the comparisons below compare text and not pointers.
  const std::string want = pc.reports;
  auto has = [&](const std::string& s) { return std::find(log.begin(), log.end(), s) != log.end(); };
  EXPECT_EQ(has("a.enter:b") && has("b.enter:a"), want == "collision") << kindName(pc.a) << " vs " << kindName(pc.b);
  EXPECT_EQ(has("a.tenter:b") && has("b.tenter:a"), want == "trigger") << kindName(pc.a) << " vs " << kindName(pc.b);
  if (want == "none") {
    // An empty log also rules out stays, exits and a report to just one of the two objects, which
    // the checks above do not look at.
    EXPECT_TRUE(log.empty());
  }
  // Solid pairs that meet push apart; the others stay where they were.
  const bool pushed = glm::distance(a->transform().position(), Vec3(0.f)) > 1e-3f ||
                      glm::distance(b->transform().position(), Vec3(0.9f, 0.f, 0.f)) > 1e-3f;
  EXPECT_EQ(pushed, want == "collision");
}

// Test names are built as a_b, for example Static_Dynamic, and gtest requires them to be unique,
// so the same ordered pair cannot be listed twice.
INSTANTIATE_TEST_SUITE_P(
    Physics, PairTable,
    ::testing::Values(PairCase{Kind::Dynamic, Kind::Dynamic, "collision"},
                      PairCase{Kind::Dynamic, Kind::Kinematic, "collision"},
                      PairCase{Kind::Static, Kind::Dynamic, "collision"},
                      PairCase{Kind::Kinematic, Kind::Kinematic, "none"},
                      PairCase{Kind::Kinematic, Kind::Static, "none"},
                      PairCase{Kind::Static, Kind::Static, "none"},
                      PairCase{Kind::StaticTrigger, Kind::Dynamic, "trigger"},
                      PairCase{Kind::StaticTrigger, Kind::Kinematic, "trigger"},
                      PairCase{Kind::StaticTrigger, Kind::Static, "none"},
                      PairCase{Kind::StaticTrigger, Kind::StaticTrigger, "none"},
                      PairCase{Kind::KinematicTrigger, Kind::Static, "trigger"},
                      PairCase{Kind::DynamicTrigger, Kind::Static, "trigger"},
                      PairCase{Kind::KinematicTrigger, Kind::StaticTrigger, "trigger"},
                      PairCase{Kind::DynamicTrigger, Kind::Dynamic, "trigger"}),
    [](const auto& info) { return std::string(kindName(info.param.a)) + "_" + kindName(info.param.b); });

TEST_F(PhysicsTest, NearMissReportsNothing) {
  record(box("wall", Vec3(0.f), Vec3(1.f), false));
  GameObject* s = sphere("ball", Vec3(-3.f, 1.05f, 0.f), 0.5f);  // passes 5 cm above the box
  record(s);
  auto* rb = s->getComponent<Rigidbody>();
  rb->setUseGravity(false);
  rb->setVelocity(Vec3(5.f, 0.f, 0.f));
  // 60 steps of 0.02 s at 5 units/s carry the ball 6 units, from x = -3 to about 3, so it crosses
  // the whole box.
  step(60);
  EXPECT_GT(s->transform().position().x, 2.f);
  EXPECT_NEAR(s->transform().position().y, 1.05f, 1e-4f);
  EXPECT_TRUE(log.empty());
}

TEST_F(PhysicsTest, DroppedBoxRestsOnTheGroundAtItsHalfHeight) {
  ground();
  GameObject* b = box("crate", Vec3(0.f, 3.f, 0.f), Vec3(1.f, 0.6f, 1.f));
  step(150);
  // The ground's top lies at y = 0, so a box 0.6 high comes to rest with its centre at 0.3.
  EXPECT_NEAR(b->transform().position().y, 0.3f, 0.01f);
  EXPECT_LT(glm::length(b->getComponent<Rigidbody>()->velocity()), 0.01f);
  EXPECT_LT(angleBetween(b->transform().rotation(), kIdentity), 0.5f);
}

TEST_F(PhysicsTest, ContactBeginsPersistsAndEndsOnBothObjects) {
  record(ground());
  GameObject* b = box("crate", Vec3(0.f, 1.f, 0.f));
  record(b);
  step(60);   // falls, lands and rests
  b->transform().setPosition(Vec3(0.f, 5.f, 0.f));  // lifted away by script
  // Moving the transform keeps the velocity, so it is zeroed to start the lifted crate from rest.
  b->getComponent<Rigidbody>()->setVelocity(Vec3(0.f));
  step(2);
  EXPECT_EQ(of("crate"), (std::vector<std::string>{"crate.enter:ground", "crate.stay:ground", "crate.exit:ground"}));
  EXPECT_EQ(of("ground"), (std::vector<std::string>{"ground.enter:crate", "ground.stay:crate", "ground.exit:crate"}));
  // Exactly one begin and one end, even while resting (no flicker).
  EXPECT_EQ(std::count(log.begin(), log.end(), "crate.enter:ground"), 1);
}

TEST_F(PhysicsTest, TriggerEntersStaysAndExitsOverAScriptedPassThrough) {
  GameObject* gate = box("gate", Vec3(0.f), Vec3(1.f), false);
  gate->getComponent<Collider>()->setIsTrigger(true);
  record(gate);
  GameObject* mover = sphere("mover", Vec3(-3.f, 0.f, 0.f), 0.25f);
  mover->getComponent<Rigidbody>()->setIsKinematic(true);
  record(mover);
  for (int i = 0; i < 60; ++i) {  // 6 units in 60 steps
    // movePosition() takes effect in the physics step, so each target is followed by one step. The
    // last target is x = 3, well clear of the gate, which leaves room for the exit.
    mover->getComponent<Rigidbody>()->movePosition(Vec3(-3.f + 0.1f * (i + 1), 0.f, 0.f));
    step();
  }
  EXPECT_EQ(of("gate"), (std::vector<std::string>{"gate.tenter:mover", "gate.tstay:mover", "gate.texit:mover"}));
  EXPECT_EQ(of("mover"), (std::vector<std::string>{"mover.tenter:gate", "mover.tstay:gate", "mover.texit:gate"}));
  // Inside while the sphere overlaps the box: x in (-0.75, 0.75), 15 steps at 0.1 per step.
  const auto stays = std::count(log.begin(), log.end(), "gate.tstay:mover");
  // The half width 0.5 plus the radius 0.25 gives the 0.75 limit, and the centres from -0.7 to 0.7
  // are the 15 overlapping steps. The first brings the enter, so the bounds allow for a step more
  // or less at the edges.
  EXPECT_GE(stays, 12);
  EXPECT_LE(stays, 16);
}

// A child trigger without its own Rigidbody belongs to the parent's body. Both child and body hear
// about the post, while the post is told of the sensor, the object that holds the collider, and
// not of the cart.
TEST_F(PhysicsTest, TriggerOnAChildOfAMovingBodyReportsToChildAndBody) {
  GameObject* post = box("post", Vec3(0.f, 0.f, 0.f), Vec3(0.5f), false);
  record(post);
  GameObject* cart = box("cart", Vec3(-4.f, 2.f, 0.f));
  record(cart);
  GameObject* sensor = scene.createObject("sensor", cart);
  // Puts the sensor at y = 0.5, spanning 0.1 to 0.9, so it sweeps through the post, whose top is
  // at 0.25. The cart's own underside is at 1.5 and never touches the post.
  sensor->transform().setLocalPosition(Vec3(0.f, -1.5f, 0.f));
  sensor->addComponent<SphereCollider>(0.4f)->setIsTrigger(true);
  record(sensor);
  auto* rb = cart->getComponent<Rigidbody>();
  rb->setUseGravity(false);
  rb->setVelocity(Vec3(4.f, 0.f, 0.f));
  step(100);
  EXPECT_EQ(sensor->getComponent<Collider>()->attachedRigidbody(), rb);
  EXPECT_NEAR(sensor->transform().position().x, cart->transform().position().x, 1e-4f);
  EXPECT_EQ(of("sensor"), (std::vector<std::string>{"sensor.tenter:post", "sensor.tstay:post", "sensor.texit:post"}));
  EXPECT_EQ(of("cart"), (std::vector<std::string>{"cart.tenter:post", "cart.tstay:post", "cart.texit:post"}));
  EXPECT_EQ(of("post"), (std::vector<std::string>{"post.tenter:sensor", "post.tstay:sensor", "post.texit:sensor"}));
}

struct PushCase {
  const char* name;
  bool kinematicBody;  // else a static collider moved through its transform
};
class ScriptPush : public PhysicsTest, public ::testing::WithParamInterface<PushCase> {};

// Both variants move the pusher through its transform, so the physics side has to turn plain
// position writes into a push, with or without a body.
TEST_P(ScriptPush, MovedVolumePushesADynamicBox) {
  ground();
  GameObject* target = box("target", Vec3(0.f, 0.5f, 0.f));
  GameObject* pusher = box("pusher", Vec3(-2.f, 0.5f, 0.f), Vec3(1.f), GetParam().kinematicBody);
  if (GetParam().kinematicBody) pusher->getComponent<Rigidbody>()->setIsKinematic(true);
  step(10);
  for (int i = 0; i < 50; ++i) {  // 2 units/s for 1 s
    pusher->transform().setPosition(Vec3(-2.f + 0.04f * (i + 1), 0.5f, 0.f));
    step();
  }
  EXPECT_GT(target->transform().position().x, 0.5f);
  // The pusher ends at x = 0, and two unit boxes that just touch have centres 1 apart; 0.95
  // tolerates 0.05 of penetration.
  EXPECT_GT(target->transform().position().x - pusher->transform().position().x, 0.95f);  // not overlapping
}

INSTANTIATE_TEST_SUITE_P(Physics, ScriptPush,
                         ::testing::Values(PushCase{"Kinematic", true}, PushCase{"Static", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, DestroyedObjectReportsExitBeforeRemoval) {
  record(ground());
  GameObject* b = box("crate", Vec3(0.f, 0.5f, 0.f));
  record(b);
  step(5);
  ASSERT_FALSE(of("crate").empty());
  // Drops the enter and stay lines, so the exits found below can only come from the destruction.
  log.clear();
  scene.destroy(b);
  step();
  EXPECT_NE(std::find(log.begin(), log.end(), "crate.exit:ground"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "ground.exit:crate"), log.end());
  EXPECT_EQ(scene.find("crate"), nullptr);
  log.clear();
  step(5);
  EXPECT_TRUE(log.empty());
  // Crate and ground were the only possible pair here, so a count above zero would mean a pair
  // outlived its object.
  EXPECT_EQ(scene.system<PhysicsWorld>().activePairCount(), 0u);
}

// Destroys its own object at once from inside the contact callback.
struct SelfDestruct : Component {
  // The object goes away while contact callbacks are still being delivered, unlike scene.destroy()
  // in the test above.
  void onCollisionEnter(const Collision&) override { scene().destroyNow(&gameObject()); }
};

TEST_F(PhysicsTest, ObjectDestroyedAtOnceInsideACallbackGetsNoMoreCallbacks) {
  record(ground());
  GameObject* b = box("crate", Vec3(0.f, 0.6f, 0.f));
  // Added before the recorder so that it runs first. In the opposite order the recorder would log
  // "crate.enter:ground" and the zero count below would fail.
  b->addComponent<SelfDestruct>();
  record(b);
  GameObject* other = box("other", Vec3(3.f, 0.6f, 0.f));
  // A second crate, landing at the same time, shows that the remaining contacts still get their
  // callbacks after the first one is gone.
  record(other);
  step(30);
  EXPECT_EQ(scene.find("crate"), nullptr);
  // The ground heard the end of the contact; the crate's recorder, after the destroyer, heard nothing.
  EXPECT_NE(std::find(log.begin(), log.end(), "ground.exit:crate"), log.end());
  // rfind with position 0 matches only at the start of the line, so the ground's own
  // "ground.exit:crate" is not counted.
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& s) { return s.rfind("crate.", 0) == 0; }), 0);
  EXPECT_NE(std::find(log.begin(), log.end(), "other.stay:ground"), log.end());
}

// No step runs in this test: queries have to see activation changes by themselves, and the scale
// change after syncTransforms().
TEST_F(PhysicsTest, DeactivatedObjectLeavesTheWorldAndComesBack) {
  ground();
  GameObject* wall = box("wall", Vec3(0.f, 1.f, 5.f), Vec3(4.f, 2.f, 1.f), false);
  Ray ray{Vec3(0.f, 1.f, 0.f), kForward};
  EXPECT_TRUE(Physics::raycast(scene, ray, 10.f));
  wall->setActive(false);
  EXPECT_FALSE(Physics::raycast(scene, ray, 10.f));
  wall->setActive(true);
  EXPECT_TRUE(Physics::raycast(scene, ray, 10.f));
  // Scaling the object scales its collider.
  wall->transform().setLocalScale(Vec3(1.f, 1.f, 4.f));  // now 4 deep: front face at z = 3
  Physics::syncTransforms(scene);
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast(scene, ray, 10.f, hit));
  EXPECT_NEAR(hit.distance, 3.f, 1e-3f);
}

TEST_F(PhysicsTest, IgnoredLayerPairsPassThroughEachOther) {
  GameObject* g = ground();
  g->setLayer(9);
  GameObject* b = box("ghost", Vec3(0.f, 2.f, 0.f));
  b->setLayer(8);
  GameObject* c = box("solid", Vec3(3.f, 2.f, 0.f));
  Physics::ignoreLayerCollision(scene, 8, 9);
  // Asked with the layers swapped, because the setting has to hold in both orders.
  EXPECT_TRUE(Physics::getIgnoreLayerCollision(scene, 9, 8));
  step(60);
  EXPECT_LT(b->transform().position().y, -1.f);
  // The box on the default layer still lands, so ignoring one pair of layers did not switch off
  // the ground for others.
  EXPECT_NEAR(c->transform().position().y, 0.5f, 0.01f);
}

}  // namespace

namespace {

TEST_F(PhysicsTest, ObjectsMadeAndDestroyedBetweenStepsLeaveNoTrace) {
  ground();
  for (int i = 0; i < 3; ++i) {
    GameObject* o = box("brief", Vec3(0.f, 0.5f, 0.f));
    // A second collider on the same object, so the removal has to cope with several volumes that
    // no step has seen yet.
    o->addComponent<SphereCollider>(0.3f)->setIsTrigger(true);
    scene.destroy(o);
    GameObject* child = box("child", Vec3(2.f, 0.5f, 0.f), Vec3(1.f), false);
    GameObject* parent = box("parent", Vec3(2.f, 2.f, 0.f));
    child->transform().setParent(&parent->transform());
    // Removes only the body component; the parent object, its collider and the child stay in the
    // scene.
    scene.destroy(parent->getComponent<Rigidbody>());
    scene.tick(0.01f);  // no physics step in this frame
    step(2);
  }
  EXPECT_EQ(scene.find("brief"), nullptr);
  // The child collider went back to being static once the parent's body was removed.
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast(scene, Ray{Vec3(2.f, 5.f, 0.f), kDown}, 10.f, hit));
  // A hit on a collider that belongs to no body carries a null rigidbody.
  EXPECT_EQ(hit.rigidbody, nullptr);
}

}  // namespace
