/*
 * Runs the spine scene in process through its flow of waiting, playing, losing or winning, and
 * restarting. A small harness builds the scene from the registry, feeds it touches and keys, and
 * polls the probe after each frame to log state changes. The tests compare that log with the
 * analytics reports, the stored level and the end screen. Several checks reach UI objects through
 * singletons, so they need a scene that is already built and still alive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/common/SceneRegistry.h"
#include "core/EndSHowUi.h"
#include "core/GameStatusManager.h"
#include "core/LevelManager.h"
#include "core/LevelShow.h"
#include "core/TapStartShow.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/Widgets.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

using Kind = engine::AnalyticsReport::Kind;

namespace {

/// The spine scene built through the registry, with the state's name recorded at each change.
struct SpineRun {
  // Declared before the scene so that it is destroyed after it.
  engine::MemoryServices services;
  engine::Scene scene{services.services};
  content::SceneProbe probe;
  std::vector<std::string> states;

  explicit SpineRun(int level = 0) {
    const content::SceneEntry* entry = content::findScene("spine");
    EXPECT_NE(entry, nullptr);
    content::SceneSettings settings;
    settings.level = level;
    // The probe is usable once build has returned, and the first state is logged at once so that
    // states.back() is valid in frames().
    probe = entry->build(scene, settings);
    states.push_back(probe.state());
  }
  // The state is compared once per frame, so two changes within one frame would be logged as the
  // last one alone.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      scene.tick(1.f / 60.f);
      if (probe.state() != states.back()) states.push_back(probe.state());
    }
  }
  // Holds the finger for two frames and then runs two more after the lift: four frames in all,
  // which matters when counting against the 0.2 s lock-out.
  void tap(engine::Vec2 p = {540.f, 700.f}) {
    scene.input().touchDown(0, p);
    frames(2);
    scene.input().touchUp(0, p);
    frames(2);
  }
  void key(const char* k) {
    scene.input().keyPress(k);
    frames(1);
    scene.input().keyRelease(k);
    frames(1);
  }
  int reports(Kind kind) const {
    int n = 0;
    // The comparison adds 1 for each report of the wanted kind.
    for (const auto& r : services.analytics.reports) n += r.kind == kind;
    return n;
  }
  bool nextShown() const { return EndSHowUi::singleton->nextObj->activeInHierarchy(); }
};

}  // namespace

TEST(SpineScene, LossAndRestartWalkTheWholeFlow) {
  SpineRun run;
  run.frames(3);
  EXPECT_EQ(run.probe.state(), "WaitPlay");
  // One start is reported when the scene begins and another at the tap that starts play, hence 1
  // here and 2 after the tap.
  EXPECT_EQ(run.reports(Kind::LevelStarted), 1);
  run.tap();
  EXPECT_EQ(run.probe.state(), "Play");
  EXPECT_EQ(run.reports(Kind::LevelStarted), 2);
  run.key("L");
  EXPECT_EQ(run.probe.state(), "Lost");
  EXPECT_EQ(run.reports(Kind::LevelFinished), 1);
  EXPECT_TRUE(run.nextShown());
  run.key("Return");
  EXPECT_EQ(run.probe.state(), "WaitPlay");
  EXPECT_FALSE(run.nextShown());
  // A tap right after the restart is inside the lock-out and does not start the level.
  run.tap();
  EXPECT_EQ(run.probe.state(), "WaitPlay");
  // 15 frames are 0.25 s, longer than the 0.2 s lock-out even without the frames already spent.
  run.frames(15);
  run.tap();
  EXPECT_EQ(run.probe.state(), "Play");
  EXPECT_EQ(run.states, (std::vector<std::string>{"WaitPlay", "Play", "Lost", "WaitPlay", "Play"}));
  // The scene start and the two accepted taps make three; neither the restart nor the locked tap
  // adds one.
  EXPECT_EQ(run.reports(Kind::LevelStarted), 3);
}

TEST(SpineScene, WinRaisesTheStoredLevel) {
  SpineRun run(4);
  run.frames(2);
  run.key("W");  // not while waiting
  EXPECT_EQ(run.probe.state(), "WaitPlay");
  run.tap();
  run.key("W");
  EXPECT_EQ(run.probe.state(), "WinPass");
  // A win on level 4 moves the level on to 5, and the restart below keeps it there.
  EXPECT_EQ(run.probe.level(), 5);
  EXPECT_TRUE(run.nextShown());
  // LevelFinished is reported for a loss, not for a win.
  EXPECT_EQ(run.reports(Kind::LevelFinished), 0);
  run.key("Return");
  EXPECT_EQ(run.probe.state(), "WaitPlay");
  EXPECT_EQ(run.probe.level(), 5);
  EXPECT_EQ(run.probe.coins(), 0);
}

TEST(SpineScene, TappingNextAfterALossRestarts) {
  SpineRun run;
  run.frames(2);
  run.tap();
  run.key("L");
  ASSERT_EQ(run.probe.state(), "Lost");
  engine::GameObject* face = EndSHowUi::singleton->nextObj->findChild("Face");
  ASSERT_NE(face, nullptr);
  // The button's position is taken from its laid-out rectangle, so the tap still hits it if the
  // layout moves.
  const engine::Vec2 centre = face->getComponent<engine::UiRect>()->screenRect().center();
  run.tap(centre);
  EXPECT_EQ(run.probe.state(), "WaitPlay");
  EXPECT_EQ(run.reports(Kind::LevelStarted), 2);  // the tap on the button started nothing
  EXPECT_TRUE(TapStartShow::singleton->gameObject().activeSelf());
}

// The restart from the end screen locks tap-to-start for 0.2 s whichever way Next was pressed; a
// mouse release over the button must not cancel that lock when the press is polled afterwards.
TEST(SpineScene, RestartKeepsItsTapLockForMouseFingerAndReturn) {
  for (const std::string way : {"mouse", "finger", "Return"}) {
    SCOPED_TRACE(way);
    // A fresh scene for each way of pressing, so no lock or state carries over.
    SpineRun run;
    run.frames(2);
    run.tap();
    run.key("L");
    ASSERT_EQ(run.probe.state(), "Lost");
    const engine::Vec2 next =
        EndSHowUi::singleton->nextObj->findChild("Face")->getComponent<engine::UiRect>()->screenRect().center();
    if (way == "mouse") {
      run.scene.input().mouseDown(next);
      run.frames(2);
      run.scene.input().mouseUp(next);
      // One frame after the release instead of tap()'s two leaves more of the lock for the tap
      // that follows.
      run.frames(1);
    } else if (way == "finger") {
      run.scene.input().touchDown(0, next);
      run.frames(2);
      run.scene.input().touchUp(0, next);
      run.frames(1);
    } else {
      run.key("Return");
    }
    ASSERT_EQ(run.probe.state(), "WaitPlay");
    run.scene.input().touchDown(0, {540.f, 700.f});  // well inside the lock
    run.frames(2);
    run.scene.input().touchUp(0, {540.f, 700.f});
    run.frames(1);
    EXPECT_EQ(run.probe.state(), "WaitPlay");
    // With the three frames of the refused tap, these 12 make 15 frames, or 0.25 s since the
    // restart was seen.
    run.frames(12);  // past 0.2 s
    run.tap();
    EXPECT_EQ(run.probe.state(), "Play");
  }
}

TEST(SpineScene, FreshStoreShowsLevelOneAndTwoAtTheEnd) {
  SpineRun run;
  run.frames(2);
  run.tap();
  run.key("L");
  // Read after the loss, when the end screen is up: a fresh store stands at level 1, so the bar
  // runs from 1 to 2.
  const LevelShow& show = *LevelShow::singleton;
  EXPECT_EQ(show.nowLevel->getComponentInChildren<engine::UiText>()->text, "1");
  EXPECT_EQ(show.nextLevel->getComponentInChildren<engine::UiText>()->text, "2");
  EXPECT_TRUE(show.slider->gameObject().activeInHierarchy());
}
