/*
 * Ticks a scene at 50 frames a second and checks an animation state machine from the outside.
 * Parameters set between frames drive the transitions, which show only after the next tick; the
 * current clip then yields root motion, events and hook calls. Many of the tests share one graph
 * with the states Idle, Running, Leap and Special, and each builds its own scene, so only the hook
 * log outlives a test and has to be cleared.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 50.f;

struct AnimFixture {
  // Declared before the scene, which is built from it and so has to be destroyed first.
  MemoryServices services;
  Scene scene{services.services};
  GameObject* make(std::shared_ptr<AnimatorGraph> g, const char* name = "hero") {
    GameObject* o = scene.createObject(name);
    o->addComponent<Animator>(std::move(g));
    return o;
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) scene.tick(kFrame);
  }
};

// No default state is named; characters begin in Idle, the first one added. Special can be reached
// from Idle by Mode or from Running by Forward, while Leap can be entered from any state and is
// left after one full play of its 0.4 s clip.
std::shared_ptr<AnimatorGraph> idleRunGraph() {
  auto g = std::make_shared<AnimatorGraph>();
  g->addBool("Run").addInt("Mode").addFloat("Forward").addTrigger("Jump");
  g->addState("Idle");
  g->addState("Running", {.length = 0.5f, .rootVelocity = {0.f, 0.f, 4.f}});
  g->addState("Leap", {.length = 0.4f, .loop = false});
  g->addState("Special");
  g->addTransition("Idle", "Running").when("Run", true);
  g->addTransition("Running", "Idle").when("Run", false);
  g->addTransition("Idle", "Special").when("Mode", AnimCondition::Mode::Equals, 2.f);
  g->addTransition("Running", "Special").when("Forward", AnimCondition::Mode::Greater, 0.5f);
  g->addAnyTransition("Leap").whenTrigger("Jump");
  g->addTransition("Leap", "Idle").afterExitTime(1.f);
  return g;
}

}  // namespace

TEST(AnimatorTransitions, ParametersMoveTheCharacterThroughTheGraph) {
  struct Case {
    const char* what;
    std::function<void(Animator&)> set;
    const char* expected;
  };
  const Case cases[] = {
      {"nothing set stays in the default state", [](Animator&) {}, "Idle"},
      {"a bool condition", [](Animator& a) { a.setBool("Run", true); }, "Running"},
      {"an int equality", [](Animator& a) { a.setInteger("Mode", 2); }, "Special"},
      {"a float above its threshold, after a bool", [](Animator& a) {
         // Forward is only looked at on the way out of Running, so Run is needed too: one frame
         // takes Idle to Running, the next Running to Special.
         a.setBool("Run", true);
         a.setFloat("Forward", 0.9f);
       }, "Special"},
      {"a float below its threshold", [](Animator& a) {
         a.setBool("Run", true);
         a.setFloat("Forward", 0.3f);
       }, "Running"},
      {"an any-state trigger", [](Animator& a) { a.setTrigger("Jump"); }, "Leap"},
  };
  for (const Case& c : cases) {
    AnimFixture f;
    auto* a = f.make(idleRunGraph())->getComponent<Animator>();
    // The first frame enters the default state, so the parameters are set on a character already
    // in Idle.
    f.run(1);
    EXPECT_TRUE(a->isInState("Idle")) << c.what;
    c.set(*a);
    f.run(3);  // one transition per frame at most
    EXPECT_EQ(a->currentStateInfo().name, c.expected) << c.what;
  }
}

TEST(AnimatorTransitions, TriggerIsSpentAndExitTimeReturnsToIdle) {
  AnimFixture f;
  auto* a = f.make(idleRunGraph())->getComponent<Animator>();
  f.run(1);
  a->setTrigger("Jump");
  f.run(1);
  EXPECT_TRUE(a->isInState("Leap"));
  // Taking the transition uses the trigger up; otherwise the any-state transition could fire
  // again.
  EXPECT_FALSE(a->getBool("Jump"));
  f.run(10);  // 0.2 s of a 0.4 s clip that does not loop
  EXPECT_TRUE(a->isInState("Leap"));
  EXPECT_NEAR(a->currentStateInfo().normalizedTime, 0.5f, 1e-4f);
  // The frame that enters Leap adds no clip time. These 11 frames after the first 10 make 0.42 s,
  // past the end of the 0.4 s clip, where the exit time of 1 lets go.
  f.run(11);
  EXPECT_TRUE(a->isInState("Idle"));
}

TEST(AnimatorTransitions, PlayTakesEffectAtTheNextStepAndUnknownStatesAreIgnored) {
  log::setQuietErrors(true);
  AnimFixture f;
  auto* a = f.make(idleRunGraph())->getComponent<Animator>();
  f.run(1);
  a->play("Special");
  EXPECT_TRUE(a->isInState("Idle"));
  f.run(1);
  EXPECT_TRUE(a->isInState("Special"));
  a->play("NoSuchState");
  f.run(1);
  EXPECT_TRUE(a->isInState("Special"));
  log::clearErrors();
  log::setQuietErrors(false);
}

TEST(AnimatorParameters, DampedFloatApproachesTheTargetSmoothlyAndSettles) {
  AnimFixture f;
  auto* a = f.make(idleRunGraph())->getComponent<Animator>();
  float last = 0.f;
  std::vector<float> seen;
  for (int i = 0; i < 100; ++i) {
    // The damping time is 0.1 s and the step is passed in, so the value moves on with each call
    // and the scene need not tick. Index 10 is the eleventh call, 0.22 s in.
    a->setFloat("Forward", 1.f, 0.1f, kFrame);
    const float v = a->getFloat("Forward");
    EXPECT_GE(v, last);
    EXPECT_LE(v, 1.f);
    last = v;
    seen.push_back(v);
  }
  EXPECT_GT(seen[0], 0.f);
  EXPECT_LT(seen[0], 0.5f);      // not a jump to the target
  EXPECT_GT(seen[10], 0.9f);     // most of the way after two damping times
  EXPECT_NEAR(seen.back(), 1.f, 1e-4f);
  a->setFloat("Forward", 0.25f);  // an undamped write lands at once
  EXPECT_FLOAT_EQ(a->getFloat("Forward"), 0.25f);
}

TEST(AnimatorParameters, UndeclaredNamesAreCreatedAndMismatchedTypesIgnored) {
  AnimFixture f;
  auto* a = f.make(idleRunGraph())->getComponent<Animator>();
  a->setBool("IfWin", true);
  EXPECT_TRUE(a->getBool("IfWin"));
  a->setFloat("Run", 3.f);  // "Run" is a bool
  EXPECT_FALSE(a->getBool("Run"));
  // Reading an unknown name gives 0, whereas the write to "IfWin" above created its parameter.
  EXPECT_EQ(a->getInteger("Missing"), 0);
  a->setFloat("Forward", std::nanf(""));
  EXPECT_FLOAT_EQ(a->getFloat("Forward"), 0.f);
}

namespace {
// Stands in for a character controller: by overriding onAnimatorMove it receives the clip's
// motion, which the animator then no longer applies to the transform.
struct MotorLike : Component {
  Vec3 received{0.f};
  int calls = 0;
  void onAnimatorMove() override {
    ++calls;
    received += getAnimator()->deltaPosition();
  }
  Animator* getAnimator() const { return gameObject().getComponent<Animator>(); }
};
}  // namespace

TEST(AnimatorRootMotion, RunningClipMovesTheObjectAlongItsOwnForward) {
  AnimFixture f;
  GameObject* o = f.make(idleRunGraph());
  // The clip moves along local +z; a yaw of 90 degrees turns that to world +x, so z should stay at
  // 0.
  o->transform().setEulerAngles({0.f, 90.f, 0.f});  // facing +x
  auto* a = o->getComponent<Animator>();
  a->setBool("Run", true);
  f.run(1);  // enters Idle, moves to Running
  // 50 frames are one second at 4 units a second. The frame that switched to Running moved
  // nothing, hence exactly 4.
  f.run(50);
  EXPECT_NEAR(o->transform().position().x, 4.f, 1e-3f);
  EXPECT_NEAR(o->transform().position().z, 0.f, 1e-3f);
  EXPECT_NEAR(a->velocity().x, 4.f, 1e-3f);

  a->setApplyRootMotion(false);
  f.run(10);
  EXPECT_NEAR(o->transform().position().x, 4.f, 1e-3f);
}

TEST(AnimatorRootMotion, AMotionHookTakesTheMotionOverFromTheTransform) {
  AnimFixture f;
  GameObject* o = f.make(idleRunGraph());
  auto* motor = o->addComponent<MotorLike>();
  auto* a = o->getComponent<Animator>();
  a->setBool("Run", true);
  f.run(26);  // 25 frames of running: 0.5 s
  // The hook is called on every frame, also on the first, which has no motion yet. The other 25
  // give 25 * 0.02 * 4 = 2 units.
  EXPECT_EQ(motor->calls, 26);
  EXPECT_NEAR(motor->received.z, 2.f, 1e-3f);
  EXPECT_NEAR(o->transform().position().z, 0.f, 1e-6f);

  f.scene.clock().setTimeScale(0.f);  // paused: still called, with no motion
  f.run(3);
  EXPECT_EQ(motor->calls, 29);
  EXPECT_NEAR(motor->received.z, 2.f, 1e-3f);
}

namespace {
std::vector<std::string> hookLog;

/// Counts its own frames in the state, like a per-character timer.
struct CountingHook : StateBehaviour {
  std::string label;
  int frames = 0;
  void onStateEnter(Animator& a, const AnimStateInfo& s) override {
    // Reset on entering and not on leaving, so the last count can still be read after the state
    // has been left.
    frames = 0;
    hookLog.push_back(a.gameObject().name() + ":" + label + ".enter");
  }
  void onStateUpdate(Animator& a, const AnimStateInfo&) override {
    ++frames;
    // "Timer" is not declared in the graph; this first write creates it. It belongs to the
    // character's animator, so two characters do not disturb each other's value.
    a.setFloat("Timer", static_cast<float>(frames));
    hookLog.push_back(a.gameObject().name() + ":" + label + ".update");
  }
  void onStateExit(Animator& a, const AnimStateInfo&) override {
    hookLog.push_back(a.gameObject().name() + ":" + label + ".exit");
    a.setFloat("Timer", 0.f);
  }
};
}  // namespace

TEST(AnimatorHooks, EnterUpdateExitRunInOrderWithStatePerCharacter) {
  hookLog.clear();
  auto g = idleRunGraph();
  CountingHook idle;
  idle.label = "idle";
  CountingHook run;
  run.label = "run";
  // Idle and Running already exist in this graph. Naming them again attaches the hooks to those
  // states, and the transitions set up before still lead to them.
  g->addState("Idle").addBehaviour(idle);
  g->addState("Running", {.length = 0.5f}).addBehaviour(run);

  AnimFixture f;
  auto* a = f.make(g, "a")->getComponent<Animator>();
  auto* b = f.make(g, "b")->getComponent<Animator>();
  f.run(2);
  a->setBool("Run", true);
  f.run(3);
  // A frame that enters a state runs no update for it. Frame 1 enters Idle, frame 2 updates it,
  // frame 3 takes a from Idle to Running, and frames 4 and 5 update Running. So a counts 2 there
  // and 1 in Idle, while b, in Idle throughout, counts 4. Within a frame a comes before b.
  EXPECT_EQ(hookLog, (std::vector<std::string>{"a:idle.enter", "b:idle.enter", "a:idle.update", "b:idle.update",
                                                "a:idle.exit", "a:run.enter", "b:idle.update", "a:run.update",
                                                "b:idle.update", "a:run.update", "b:idle.update"}));
  EXPECT_EQ(a->findBehaviour<CountingHook>("Running")->frames, 2);
  EXPECT_EQ(b->findBehaviour<CountingHook>("Idle")->frames, 4);
  EXPECT_EQ(a->findBehaviour<CountingHook>("Idle")->frames, 1);
  EXPECT_FLOAT_EQ(b->getFloat("Timer"), 4.f);

  a->setBool("Run", false);
  f.run(1);
  EXPECT_FLOAT_EQ(a->getFloat("Timer"), 0.f);  // cleared on leaving
  f.run(1);
  EXPECT_FLOAT_EQ(a->getFloat("Timer"), 1.f);  // a fresh count after re-entering
}

TEST(AnimatorEvents, EventsFireEachCycleOfALoopingClip) {
  auto g = std::make_shared<AnimatorGraph>();
  int shots = 0;
  std::vector<std::string> names;
  // Event times are fractions of the clip: 0.5 of 0.2 s fires at 0.1 s, then at 0.3, 0.5, 0.7 and
  // 0.9, five times in the second. Each firing calls both the event's own function and the
  // animator's onEvent.
  g->addState("Shooting", {.length = 0.2f, .events = {{0.5f, "Shoot", [&](Animator&) { ++shots; }}}});
  AnimFixture f;
  auto* a = f.make(g)->getComponent<Animator>();
  a->onEvent = [&](Animator&, const AnimEvent& e) { names.push_back(e.name); };
  f.run(50);  // one second: five cycles
  EXPECT_EQ(shots, 5);
  EXPECT_EQ(names.size(), 5u);
  EXPECT_EQ(names[0], "Shoot");
}

TEST(AnimatorRig, AvatarSwitchNotifiesTheFigure) {
  AnimFixture f;
  auto* a = f.make(idleRunGraph())->getComponent<Animator>();
  std::string shown;
  // Called from within setAvatar, without a tick, and after the new name is stored, so the
  // callback already reads "Human".
  a->onAvatarChanged = [&](Animator& an) { shown = an.avatar(); };
  a->setAvatar("Human");
  EXPECT_EQ(shown, "Human");
  EXPECT_EQ(a->avatar(), "Human");
}
