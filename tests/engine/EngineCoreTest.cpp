/*
 * Exercises the scene core: object and component lifetime, hook order, game time, lookups by type,
 * random ranges, the error log and world rotation. The scene tests each build their own Fixture,
 * step frames through tick and read the counters that small probe components raise in their hooks.
 * Plain destroy takes effect at the end of a frame and destroyNow at once, so checks are placed on
 * both sides of a tick. Handles or counters outside the component are read where the target may
 * already be gone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

// Counts its own hook calls. A test that needs the update count after the component is destroyed
// points updatesSeen at a variable of its own.
struct Counter : Component {
  int updates = 0, fixed = 0, starts = 0;
  int* updatesSeen = nullptr;  // outlives the component
  void start() override { ++starts; }
  void update() override {
    ++updates;
    if (updatesSeen) ++*updatesSeen;
  }
  void fixedUpdate() override { ++fixed; }
};

/// Destroys `victim` in its first update and records whether the victim is still found afterwards.
struct Destroyer : Component {
  GameObject* victim = nullptr;
  bool stillFound = false, stillUsable = false;
  void update() override {
    if (!victim) return;
    scene().destroy(victim);
    // Asked within the same update, right after the destroy call: the victim is already marked as
    // destroying, yet it must still be found by name and keep its components.
    stillFound = scene().find("victim") == victim;
    stillUsable = victim->isDestroying() && victim->getComponent<Counter>() != nullptr;
    // Forgets the victim, since it is gone after this frame and a later update must not touch it.
    victim = nullptr;
  }
};

struct Base : Component {};
struct Derived : Base {};
// An interface a component takes on beside its component base: lookups by it land past the
// component part of the object.
struct Touchable {
  virtual ~Touchable() = default;
  int touches = 0;
};
struct Button : Component, Touchable {};
// Each N makes a type of its own, so one lookup by Base has to deal with many concrete classes.
template <int N>
struct Numbered : Base {};
// The comma fold runs left to right, so components are attached in rising N and the highest one
// ends up last.
template <int... N>
void addNumbered(GameObject& o, std::integer_sequence<int, N...>) {
  (o.addComponent<Numbered<N>>(), ...);
}

/// Switches another component on from its own start (an activation in the middle of the starts).
struct Enabler : Component {
  Component* other = nullptr;
  void start() override { other->setEnabled(true); }
};

// The services are declared before the scene because the scene is built from them; members are
// destroyed in reverse, so the scene goes first.
struct Fixture {
  MemoryServices services;
  Scene scene{services.services};
  void frames(int n, float dt = 1.f / 60.f) {
    for (int i = 0; i < n; ++i) scene.tick(dt);
  }
};

}  // namespace

TEST(EngineCore, DestroyedObjectStaysListedAndUpdatedUntilTheFrameEnds) {
  Fixture f;
  // The destroyer's object is created first so that its update runs before the victim's in the
  // same frame.
  auto* d = f.scene.createObject("killer")->addComponent<Destroyer>();
  GameObject* victim = f.scene.createObject("victim");
  int victimUpdates = 0;
  victim->addComponent<Counter>()->updatesSeen = &victimUpdates;  // updates after the destroyer
  d->victim = victim;
  Handle<GameObject> h(victim);
  f.frames(1);
  EXPECT_TRUE(d->stillFound);
  EXPECT_TRUE(d->stillUsable);
  EXPECT_EQ(victimUpdates, 1);  // destroyed earlier in the frame, it still got its update
  EXPECT_FALSE(h);
  EXPECT_EQ(f.scene.find("victim"), nullptr);
}

TEST(EngineCore, DelayedDestructionCountsScaledGameTime) {
  Fixture f;
  Handle<GameObject> h(f.scene.createObject("later"));
  f.scene.destroy(h.get(), 1.f);
  f.scene.clock().setTimeScale(0.5f);
  f.frames(100, 0.0195f);  // 1.95 s real, 0.975 s game
  EXPECT_TRUE(h);
  // At scale zero the 100 frames add no game time, so the object stays at 0.975 s of its 1 s
  // delay.
  f.scene.clock().setTimeScale(0.f);
  f.frames(100);
  EXPECT_TRUE(h);
  f.scene.clock().setTimeScale(1.f);
  // Two frames of 1/60 s at full scale add about 0.033 s, which takes 0.975 past the 1 s delay.
  f.frames(2);
  EXPECT_FALSE(h);
}

TEST(EngineCore, HandlesReadNoneOnceTheTargetIsRemoved) {
  Fixture f;
  GameObject* parent = f.scene.createObject("parent");
  GameObject* child = f.scene.createObject("child", parent);
  Handle<Counter> childComponent(child->addComponent<Counter>());
  Handle<GameObject> childObject(child);
  Handle<Counter> own(parent->addComponent<Counter>());
  f.scene.destroy(own.get());  // one component, at the end of the frame
  EXPECT_TRUE(own);
  f.frames(1);
  EXPECT_FALSE(own);
  // Destroying one component leaves its object, and so the child below it, in place.
  EXPECT_TRUE(childComponent);
  f.scene.destroyNow(parent);  // at once, with its children
  EXPECT_FALSE(childObject);
  EXPECT_FALSE(childComponent);
  EXPECT_EQ(f.scene.find("child"), nullptr);
  f.frames(1);
  EXPECT_EQ(f.scene.objectCount(), 0u);
}

TEST(EngineCore, SequencesStopWithTheirObjectAndHoldWhileInactive) {
  Fixture f;
  GameObject* a = f.scene.createObject("a");
  GameObject* b = f.scene.createObject("b");
  int aFired = 0, bFired = 0;
  a->addComponent<Counter>()->after(0.1f, [&] { ++aFired; });
  b->addComponent<Counter>()->startSequence(Sequence().wait(0.1f).then([&] { ++bFired; }).wait(0.1f).then([&] {
    ++bFired;
  }));
  f.scene.destroy(a);
  // Three frames make 0.05 s, half of the first 0.1 s wait, so neither sequence has fired when b
  // is switched off.
  f.frames(3);
  b->setActive(false);  // the sequence stops with the object
  f.frames(60);
  b->setActive(true);
  // Another full second, far longer than both waits together: switching the object on again must
  // not resume the sequence.
  f.frames(60);
  EXPECT_EQ(aFired, 0);
  EXPECT_EQ(bFired, 0);
  EXPECT_EQ(f.scene.runningSequences(), 0u);
}

TEST(EngineCore, TimeScaleZeroStopsGameTimeAndPhysicsStepsButNotFrames) {
  Fixture f;
  auto* c = f.scene.createObject("c")->addComponent<Counter>();
  // Frames of 0.02 s give one fixed step each here, which makes the step counts below exact.
  f.frames(5, 0.02f);
  EXPECT_EQ(c->fixed, 5);
  f.scene.clock().setTimeScale(0.f);
  const float before = f.scene.clock().time();
  f.frames(50, 0.02f);
  EXPECT_EQ(c->fixed, 5);
  // Updates go on at scale zero: 5 frames before and 50 after give 55, and 55 times 0.02 s gives
  // the 1.1 s of unscaled time.
  EXPECT_EQ(c->updates, 55);
  EXPECT_FLOAT_EQ(f.scene.clock().time(), before);
  EXPECT_FLOAT_EQ(f.scene.clock().deltaTime(), 0.f);
  EXPECT_NEAR(f.scene.clock().unscaledTime(), 1.1f, 1e-4f);
  EXPECT_EQ(f.scene.clock().frameCount(), 55u);
  f.scene.clock().setTimeScale(1.f);
  f.frames(1, 0.02f);
  // One step for the one new frame; the paused time must not be made up for with extra steps.
  EXPECT_EQ(c->fixed, 6);
}

TEST(EngineCore, DisabledComponentsStartWhenSwitchedOnWhoeverSwitchesThem) {
  Fixture f;
  GameObject* o = f.scene.createObject("o");
  auto* late = o->addComponent<Counter>();
  // Switched off before the first frame, so start has not run yet and has to wait.
  late->setEnabled(false);
  auto* early = o->addComponent<Counter>();
  early->setEnabled(false);
  f.frames(20);  // many passes over the waiting components
  EXPECT_EQ(late->starts + early->starts, 0);
  late->setEnabled(true);
  f.frames(1);
  EXPECT_EQ(late->starts, 1);
  // The start and the first update both fall in the first frame after switching on.
  EXPECT_EQ(late->updates, 1);
  // Switched on from another component's start, in the same pass.
  auto* enabler = f.scene.createObject("e")->addComponent<Enabler>();
  enabler->other = early;
  // Two frames leave it open whether the start comes in the running pass or in the next frame;
  // hence one exact start but at least one update.
  f.frames(2);
  EXPECT_EQ(early->starts, 1);
  EXPECT_GE(early->updates, 1);
}

TEST(EngineCore, InactiveObjectsGetNoHooksAndStartWaitsForActivation) {
  Fixture f;
  GameObject* parent = f.scene.createObject("parent");
  auto* c = f.scene.createObject("child", parent)->addComponent<Counter>();
  // The child itself stays active; it is the inactive parent that must hold back its hooks.
  parent->setActive(false);
  f.frames(3, 0.02f);
  EXPECT_EQ(c->starts + c->updates + c->fixed, 0);
  parent->setActive(true);
  f.frames(1, 0.02f);
  EXPECT_EQ(c->starts, 1);
  EXPECT_EQ(c->updates, 1);
}

TEST(EngineCore, LookupsSeeDerivedClassesAndSkipInactiveUnlessAsked) {
  Fixture f;
  GameObject* root = f.scene.createObject("root");
  GameObject* hidden = f.scene.createObject("hidden", root);
  auto* d = hidden->addComponent<Derived>();
  hidden->setActive(false);
  EXPECT_EQ(root->getComponentInChildren<Base>(), nullptr);
  EXPECT_EQ(root->getComponentInChildren<Base>(true), d);
  EXPECT_TRUE(f.scene.findObjectsOfType<Base>().empty());
  EXPECT_EQ(f.scene.findObjectsOfType<Base>(true).size(), 1u);
  EXPECT_EQ(f.scene.find("hidden"), nullptr);
  // Unlike the scene's find, findChild also returns inactive objects.
  EXPECT_EQ(root->findChild("hidden"), hidden);
  hidden->setActive(true);
  EXPECT_EQ(f.scene.findObjectOfType<Base>(), d);
  // The search upwards begins at the object itself, since the component sits on hidden and not on
  // its parent.
  EXPECT_EQ(hidden->getComponentInParent<Base>(), d);
}

TEST(EngineCore, LookupsByTypeAnswerAlikeFirstAndWhenRemembered) {
  Fixture f;
  GameObject* o = f.scene.createObject("o");
  auto* counter = o->addComponent<Counter>();
  auto* derived = o->addComponent<Derived>();
  auto* button = o->addComponent<Button>();
  for (int pass = 0; pass < 3; ++pass) {  // the first pass asks, the later ones are remembered
    EXPECT_EQ(o->getComponent<Base>(), derived);
    EXPECT_EQ(o->getComponent<Derived>(), derived);
    EXPECT_EQ(o->getComponent<Counter>(), counter);
    // The cast gives the address of the Touchable part, which is the one the lookup has to return.
    EXPECT_EQ(o->getComponent<Touchable>(), static_cast<Touchable*>(button));
    EXPECT_EQ(o->getComponent<Button>(), button);
    EXPECT_EQ(o->getComponents<Component>().size(), 3u);
    EXPECT_EQ(componentCast<Derived>(static_cast<Component*>(counter)), nullptr);
    EXPECT_EQ(componentCast<const Base>(static_cast<const Component*>(derived)), derived);
    EXPECT_EQ(componentCast<Base>(static_cast<Component*>(nullptr)), nullptr);
  }
  // Writing through the interface and reading through the button proves that the pointer lands on
  // the right part of the object.
  o->getComponent<Touchable>()->touches = 2;
  EXPECT_EQ(button->touches, 2);
  // Many concrete types through one lookup (the remembered answers outgrow their first room).
  GameObject* many = f.scene.createObject("many");
  addNumbered(*many, std::make_integer_sequence<int, 40>{});
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(f.scene.findObjectsOfType<Touchable>().size(), 1u);
    // The 40 numbered components plus the Derived on the first object.
    EXPECT_EQ(f.scene.findObjectsOfType<Base>().size(), 41u);
    EXPECT_EQ(many->getComponent<Numbered<39>>(), many->components().back().get());
  }
}

TEST(EngineCore, RandomRangesFollowTheGameRules) {
  Random r(42);
  bool sawLow = false, sawHighMinusOne = false;
  // Whole numbers leave the upper bound out, so range(3, 7) gives 3 to 6, while floats may reach
  // theirs. With 5000 draws, missing either 3 or 6 by chance is practically impossible.
  for (int i = 0; i < 5000; ++i) {
    const int n = r.range(3, 7);
    ASSERT_GE(n, 3);
    ASSERT_LT(n, 7);
    sawLow |= n == 3;
    sawHighMinusOne |= n == 6;
    const float x = r.range(-1.f, 1.f);
    ASSERT_GE(x, -1.f);
    ASSERT_LE(x, 1.f);
    const float v = r.value();
    ASSERT_GE(v, 0.f);
    ASSERT_LE(v, 1.f);
  }
  EXPECT_TRUE(sawLow && sawHighMinusOne);
  EXPECT_EQ(r.range(5, 5), 5);  // empty range: the lower bound
  EXPECT_EQ(r.range(2.f, 2.f), 2.f);
  // Equal seeds must give equal sequences.
  Random a(7), b(7);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.next(), b.next());
}

TEST(EngineCore, ErrorsAreKeptWhileTheLogIsSwitchedOff) {
  log::setQuietErrors(true);
  // The error list is shared by the whole process, so entries left by earlier tests are cleared
  // before counting.
  log::clearErrors();
  log::setEnabled(false);
  log::info("dropped");
  log::error("Out of the numObstacles,pls check!");
  log::setEnabled(true);
  log::setQuietErrors(false);
  ASSERT_EQ(log::errors().size(), 1u);
  EXPECT_EQ(log::errors().front(), "Out of the numObstacles,pls check!");
  log::clearErrors();
}

TEST(EngineCore, WorldRotationFollowsEveryChangeUpTheChain) {
  Fixture f;
  GameObject* a = f.scene.createObject("a");
  GameObject* b = f.scene.createObject("b", a);
  GameObject* c = f.scene.createObject("c", b);
  GameObject* other = f.scene.createObject("other");
  c->transform().setLocalRotation(angleAxis(30.f, kUp));
  // Each change comes after a read, so a stale cached world rotation would show.
  const std::vector<std::function<void()>> changes = {
      [&] { a->transform().setLocalRotation(angleAxis(40.f, Vec3(1.f, 0.f, 0.f))); },
      [&] { b->transform().rotate(Vec3(0.f, 0.f, 25.f)); },
      [&] { a->transform().setPositionAndRotation(Vec3(1.f), angleAxis(-70.f, kUp)); },
      [&] { b->transform().setParent(&other->transform(), false); },
      [&] { other->transform().setRotation(angleAxis(15.f, Vec3(0.f, 0.f, 1.f))); },
      [&] { c->transform().setParent(nullptr, true); },
  };
  for (size_t i = 0; i < changes.size(); ++i) {
    (void)c->transform().rotation();
    changes[i]();
    // Rebuilds the world rotation from local ones alone, multiplying each parent on the left on
    // the way up; for c under b under a this gives a * b * c.
    Quat expected = c->transform().localRotation();
    for (Transform* t = c->transform().parent(); t; t = t->parent()) expected = glm::normalize(t->localRotation() * expected);
    const Quat got = c->transform().rotation();
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::fabs(glm::dot(got, expected)), 1.f, 1e-5f) << "change " << i;
  }
}

TEST(EngineCore, AttachedComponentCountGrowsWithEveryAttach) {
  Fixture f;
  const uint64_t start = f.scene.componentsAttached();
  GameObject* o = f.scene.createObject("o");
  o->addComponent<Counter>();
  GameObject* hidden = f.scene.createObject("hidden");
  hidden->setActive(false);
  hidden->addComponent<Base>();  // inactive objects count too: lookups that include them see it
  f.scene.destroyNow(o);
  f.frames(1);
  // Two attaches count as 2 even though one object has been destroyed since: the count does not go
  // down.
  EXPECT_EQ(f.scene.componentsAttached() - start, 2u);
}
