// The animation state hooks, each on a small graph: "Off" (the default) and "On", which carries the
// hook; "Go" leads from one to the other. Entry, each frame and exit are checked per hook.

#include <gtest/gtest.h>

#include <functional>

#include "engine/animation/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "modes/wallmelee/AttackStateMachine.h"
#include "modes/wallmelee/BoolOperator2.h"
#include "modes/wallmelee/ChangeParameEndMachineState.h"
#include "modes/wallmelee/ColumnShootStateMachine.h"
#include "modes/wallmelee/DieStatemachine.h"
#include "modes/wallmelee/DrunkStateMachine.h"
#include "modes/wallmelee/GunParticleSystem.h"
#include "modes/wallmelee/JumpAttackMachine.h"
#include "modes/wallmelee/LongWeapon.h"
#include "modes/wallmelee/ResetTimer.h"
#include "modes/wallmelee/RodBeatAcard.h"
#include "modes/wallmelee/ShootStateMachineAction.h"
#include "modes/wallmelee/WalkingScript.h"
#include "tests/modes/wallmelee/WallFixture.h"

namespace {

/// A character on a two-state graph whose "On" state carries `hook`.
struct HookRig {
  WallFixture f;
  engine::GameObject* o = nullptr;
  engine::Animator* animator = nullptr;

  // The extras run on the character before its animator is added, so the bodies, guns and fighters
  // they bring are already in place when the hook's state is first entered. The graph declares
  // just "Go"; the tests that set or read "JumpAttack", "Left", "Flag", "TouchJump" or "Timer"
  // rely on the animator taking names the graph doesn't list.
  template <class Hook>
  explicit HookRig(const Hook& hook, std::function<void(engine::GameObject&)> extras = {}) {
    auto g = std::make_shared<engine::AnimatorGraph>();
    g->addBool("Go");
    g->addState("Off");
    g->addState("On").addBehaviour(hook);
    g->addTransition("Off", "On").when("Go", true);
    g->addTransition("On", "Off").when("Go", false);
    engine::Scene& s = f.sc();
    s.beginBuild();
    o = s.createObject("Character");
    o->transform().setPosition(engine::Vec3(0.f, 0.f, 0.f));
    if (extras) extras(*o);
    animator = o->addComponent<engine::Animator>(g);
    s.endBuild();
    f.frames(1);  // enters "Off"
  }
  // One frame has to be enough to take the transition, since the callers check the hook's entry
  // effects straight after this returns. The same goes for leave() and the exit effects.
  void enter() {
    animator->setBool("Go", true);
    f.frames(1);
  }
  void leave() {
    animator->setBool("Go", false);
    f.frames(1);
  }
  engine::Vec3 pos() const { return o->transform().position(); }
};

// Hangs a weapon of the given level under the character as a child. In the walking cases below the
// level adds 0.04 units a second per step: level 50 gives 12 + 2 = 14, level 10 gives 12 + 0.4 =
// 12.4.
void rod(engine::GameObject& o, int level) {
  engine::GameObject* r = o.scene().createObject("Rod", &o);
  r->addComponent<LongWeapon>()->LevelNum = level;
}

}  // namespace

TEST(WallStateHooks, MovementHooksMoveForwardOnlyInPlay) {
  // The factory hides the hook's type behind one signature, so cases with different hooks fit in
  // one table and every case and state pair gets a fresh rig. `speed` is in units per second. The
  // jump attack keeps its 12 even with a level 50 rod, unlike walking.
  struct Case {
    const char* what;
    std::function<std::unique_ptr<HookRig>()> make;
    float speed;
  };
  const Case cases[] = {
      {"walking, no rod", [] { return std::make_unique<HookRig>(WalkingScript{}); }, 12.f},
      {"walking, rod level 50", [] { return std::make_unique<HookRig>(WalkingScript{}, [](engine::GameObject& o) { rod(o, 50); }); }, 14.f},
      {"walking, rod level 10", [] { return std::make_unique<HookRig>(WalkingScript{}, [](engine::GameObject& o) { rod(o, 10); }); }, 12.4f},
      {"jump attack, rod level 50", [] { return std::make_unique<HookRig>(JumpAttackMachine{}, [](engine::GameObject& o) { rod(o, 50); }); }, 12.f},
  };
  for (const Case& c : cases) {
    for (GameState state : {GameState::WaitPlay, GameState::Play, GameState::Win}) {
      std::unique_ptr<HookRig> rig = c.make();
      // Turned away from the default heading, so a hook that pushed along world z instead of the
      // character's own forward would show up in moved.z.
      rig->o->transform().setRotation(engine::fromEuler(engine::Vec3(0.f, 90.f, 0.f)));  // facing +x
      rig->f.gsm->gameState = state;
      rig->enter();
      // Taken after the entry frame, so the distance covers exactly the 60 frames that follow.
      // Those make one second, which is why it can be compared with the speed directly.
      const engine::Vec3 start = rig->pos();
      rig->f.frames(60);
      const engine::Vec3 moved = rig->pos() - start;
      const float expected = state == GameState::Play ? c.speed : 0.f;
      EXPECT_NEAR(moved.x, expected, 1e-3f) << c.what << ", state " << static_cast<int>(state);
      EXPECT_NEAR(moved.z, 0.f, 1e-3f) << c.what;
    }
  }
}

TEST(WallStateHooks, LeavingTheJumpAttackClearsIt) {
  HookRig rig{JumpAttackMachine{}};
  // Raised before the state is entered and still true three frames in, so the false read after
  // leave() can only come from the exit, not from entry or a frame update.
  rig.animator->setBool("JumpAttack", true);
  rig.enter();
  rig.f.frames(3);
  EXPECT_TRUE(rig.animator->getBool("JumpAttack"));
  rig.leave();
  EXPECT_FALSE(rig.animator->getBool("JumpAttack"));
}

TEST(WallStateHooks, DieHookStartsTheFightersDelayedLoss) {
  HookRig rig{DieStatemachine{}, [](engine::GameObject& o) { o.addComponent<RodBeatAcard>(); }};
  rig.f.gsm->gameState = GameState::Play;
  rig.enter();
  // The two waits bracket the delay: play still runs 1.35 seconds after the entry frame, and the
  // loss has landed by 1.45. A change to the delay in either direction past these marks fails one
  // of the two checks.
  rig.f.seconds(1.35f);
  EXPECT_EQ(rig.f.gsm->gameState, GameState::Play);
  rig.f.seconds(0.1f);
  EXPECT_EQ(rig.f.gsm->gameState, GameState::Lost);
  EXPECT_EQ(rig.f.sc().clock().timeScale(), 0.f);
  ASSERT_EQ(rig.f.services.analytics.reports.size(), 2u);  // started (scene), finished
  const engine::AnalyticsReport& r = rig.f.services.analytics.reports.back();
  EXPECT_EQ(r.kind, engine::AnalyticsReport::Kind::LevelFinished);
  EXPECT_FALSE(r.won);
  EXPECT_EQ(r.score, 50.f);
  EXPECT_EQ(r.level, "1");
  // The test itself doesn't set this parameter; it is raised as a result of entering the state.
  EXPECT_TRUE(rig.animator->getBool("Die"));
}

TEST(WallStateHooks, DieHookWithoutAFighterDoesNothing) {
  HookRig rig{DieStatemachine{}};
  rig.f.gsm->gameState = GameState::Play;
  rig.enter();
  rig.f.seconds(2.f);
  EXPECT_EQ(rig.f.gsm->gameState, GameState::Play);
  EXPECT_EQ(rig.f.services.analytics.reports.size(), 1u);
  // Two seconds is longer than the delay in the test above, and an empty sequence list also rules
  // out a loss that is still waiting to happen. The single report is the one the scene sends at
  // its start.
  EXPECT_EQ(rig.f.sc().runningSequences(), 0u);
}

TEST(WallStateHooks, DrunkHookHoldsTheBodyWhileItPlays) {
  HookRig rig{DrunkStateMachine{}, [](engine::GameObject& o) { o.addComponent<engine::Rigidbody>(); }};
  auto* rb = rig.o->getComponent<engine::Rigidbody>();
  EXPECT_FALSE(rb->isKinematic());
  rig.enter();
  EXPECT_TRUE(rb->isKinematic());
  rig.leave();
  EXPECT_FALSE(rb->isKinematic());
}

// The hook has to remember x on entry and put back that one axis on exit. Here x goes 1, 2.5 and
// back to 1, while the height of 0.7 and the forward 5 reached during the state are kept.
TEST(WallStateHooks, ChangeParameRestoresOnlyTheSidewaysDrift) {
  ChangeParameEndMachineState hook;
  hook.inputParame = "Left";
  HookRig rig{hook};
  rig.o->transform().setPosition(engine::Vec3(1.f, 0.f, 2.f));
  rig.enter();
  // Set after entry, so clearing the parameter on entry alone would not pass the last check.
  rig.animator->setBool("Left", true);
  rig.o->transform().setPosition(engine::Vec3(2.5f, 0.7f, 5.f));  // drifted aside, moved forward and up
  rig.leave();
  EXPECT_EQ(rig.pos(), engine::Vec3(1.f, 0.7f, 5.f));
  EXPECT_FALSE(rig.animator->getBool("Left"));
}

TEST(WallStateHooks, ShootingHooksFireTheGunWhenThereIsOne) {
  // The gun sits on a child object, so the hooks must search below the character. Its particle
  // system doesn't play on awake, which means that playing after enter() is the hook's doing.
  auto gun = [](engine::GameObject& o) {
    engine::GameObject* g = o.scene().createObject("Gun", &o);
    g->addComponent<engine::ParticleSystem>()->playOnAwake = false;
    g->addComponent<GunParticleSystem>();
  };
  {
    HookRig rig{ColumnShootStateMachine{}, gun};
    auto* flash = rig.o->getComponentInChildren<engine::ParticleSystem>();
    EXPECT_FALSE(flash->isPlaying());
    rig.enter();
    EXPECT_TRUE(flash->isPlaying());
  }
  {
    HookRig rig{ShootStateMachineAction{}, gun};
    rig.animator->setBool("TouchJump", true);
    rig.enter();
    EXPECT_TRUE(rig.o->getComponentInChildren<engine::ParticleSystem>()->isPlaying());
    // Firing happens on entry, but the parameter must survive until the exit clears it.
    EXPECT_TRUE(rig.animator->getBool("TouchJump"));
    rig.leave();
    EXPECT_FALSE(rig.animator->getBool("TouchJump"));
  }
  {
    HookRig rig{ShootStateMachineAction{}};  // no gun: only the parameter
    rig.animator->setBool("TouchJump", true);
    rig.enter();
    rig.leave();
    EXPECT_FALSE(rig.animator->getBool("TouchJump"));
  }
}

TEST(WallStateHooks, BoolOperatorHoldsTheOppositeOfItsStatus) {
  for (bool status : {false, true}) {
    BoolOperator2 hook;
    hook.boolName = "Flag";
    hook.status = status;
    HookRig rig{hook};
    // Starts the flag at the value the hook must overturn, so the first check can't pass by
    // accident. With status false the flag goes from false to true, with status true from true to
    // false.
    rig.animator->setBool("Flag", status);
    rig.enter();
    EXPECT_EQ(rig.animator->getBool("Flag"), !status);
    rig.animator->setBool("Flag", status);  // someone else sets it back
    // A single further frame must correct the flag again, so writing it on entry alone is not
    // enough.
    rig.f.frames(1);
    EXPECT_EQ(rig.animator->getBool("Flag"), !status);
  }
}

TEST(WallStateHooks, ResetTimerCountsEachVisitFromZero) {
  ResetTimer hook;
  hook.timerName = "Timer";
  HookRig rig{hook};
  rig.enter();  // the entry frame counts nothing
  // Frames are a sixtieth of a second: 30 of them give 0.5, and the 6 of the second visit give
  // 0.1. Had the first visit's time been carried over, the second would read 0.6.
  rig.f.frames(30);
  EXPECT_NEAR(rig.animator->getFloat("Timer"), 0.5f, 1e-4f);
  rig.leave();
  EXPECT_EQ(rig.animator->getFloat("Timer"), 0.f);
  rig.enter();
  rig.f.frames(6);
  EXPECT_NEAR(rig.animator->getFloat("Timer"), 0.1f, 1e-4f);
  // The hook's own counter, reached through the animator's state, must agree with the parameter it
  // publishes.
  EXPECT_NEAR(rig.animator->findBehaviour<ResetTimer>("On")->time, 0.1f, 1e-4f);
}

TEST(WallStateHooks, AttackHookSwapsRigsAndRunsOnUnlessDeadOrWinning) {
  struct Case {
    const char* what;
    const char* setOnExit;  // parameter set true as the attack ends (or none)
    const char* after;      // state a second later
    size_t finished;        // level-finished reports
  };
  // Plain end expects "Running" although the graph sends "Attack" to "Idle" and gives "Idle" no
  // way back there, so the attack hook itself must start the run. With "Die" or "IfWin" set it
  // must hold back, or it would pull the fighter out of the death or victory state.
  const Case cases[] = {{"plain end", nullptr, "Running", 0}, {"into death", "Die", "Die", 1}, {"into the win", "IfWin", "Victory", 0}};
  for (const Case& c : cases) {
    WallFixture f;
    auto g = std::make_shared<engine::AnimatorGraph>();
    for (const char* b : {"Attack", "Die", "IfWin"}) g->addBool(b);
    g->addState("Running");
    g->addState("Attack").addBehaviour(AttackStateMachine{});
    g->addState("Die", {.loop = false}).addBehaviour(DieStatemachine{});
    g->addState("Victory");
    g->addState("Idle");
    g->addTransition("Running", "Attack").when("Attack", true);
    g->addTransition("Attack", "Idle").when("Attack", false);
    g->addAnyTransition("Die").when("Die", true);
    // Death and victory can be entered from any state, so they stay reachable whichever state the
    // attack hands over to.
    g->addAnyTransition("Victory").when("IfWin", true);
    f.sc().beginBuild();
    engine::GameObject* o = f.sc().createObject("Fighter");
    auto* a = o->addComponent<engine::Animator>(g);
    o->addComponent<RodBeatAcard>();
    f.sc().endBuild();
    f.gsm->gameState = GameState::Play;
    f.frames(1);
    a->setBool("Attack", true);
    f.frames(2);
    ASSERT_TRUE(a->isInState("Attack")) << c.what;
    EXPECT_EQ(a->avatar(), "Humanoid");
    a->setBool("Attack", false);
    // Set between the same two frames as the end of the attack, so the exiting hook can already
    // see that the fighter is dying or winning.
    if (c.setOnExit) a->setBool(c.setOnExit, true);
    f.frames(1);
    EXPECT_EQ(a->avatar(), "Tamblo") << c.what;
    // Long enough for the death state's delayed loss to be reported, which gives the one finished
    // report expected in that case.
    f.seconds(2.f);
    EXPECT_TRUE(a->isInState(c.after)) << c.what << ": in " << a->currentStateInfo().name;
    size_t finished = 0;
    // Counts by kind, because the list also holds the scene's own start report.
    for (const auto& r : f.services.analytics.reports) finished += r.kind == engine::AnalyticsReport::Kind::LevelFinished;
    EXPECT_EQ(finished, c.finished) << c.what;
  }
}
