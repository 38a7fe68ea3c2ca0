// The letter race as a whole: the autoplayer's win through the headless runner, a level lost to a
// sign that arrives (taps are no swipes), level 1's tutorial pause holding the signs, and twenty
// losses and restarts back to the scene's baseline.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Headless.h"
#include "content/common/Scaffold.h"
#include "content/letters/LettersPieces.h"
#include "content/letters/LettersRun.h"
#include "content/letters/LettersScene.h"
#include "core/GameStatusManager.h"
#include "engine/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "race/EScript.h"
#include "race/FlatObject.h"
#include "race/SlideeEnviromentMove.h"
#include "tests/app/TestDirs.h"
#include "tests/support/LongRun.h"

using nlohmann::json;

namespace {

constexpr float kFrame = 1.f / 60.f;

// states and stateFrames share their index, so two runs can be compared by the exact frame of a
// change. The end state and the coins come from the closing event.
struct HeadlessRun {
  std::vector<std::string> states;
  std::vector<int> stateFrames;
  int losses = 0;
  int storedLevel = 0;
  int coins = 0;
  std::string endState;
};

// The caller picks the data directory, so a test with two runs can keep their stores apart.
HeadlessRun runHeadless(const std::string& dataDir, int level, float seconds, bool autoplay, const std::string& input) {
  app::Options o;
  o.headless = true;
  o.mode = "letters";
  o.level = level;
  o.seconds = seconds;
  o.autoplay = autoplay;
  o.dataDir = dataDir;
  o.inputFile = input;
  std::ostringstream out, err;
  // An ASSERT cannot be used here, since the function returns a value.
  EXPECT_EQ(app::runHeadless(o, out, err), 0) << err.str();
  HeadlessRun r;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    const json j = json::parse(line);
    if (j["event"] == "state") {
      r.states.push_back(j["value"]);
      r.stateFrames.push_back(j["frame"]);
    }
    if (j["event"] == "report" && j["kind"] == "level_finished") ++r.losses;
    if (j["event"] == "setting" && j["key"] == "Tamblolevelnumkey") r.storedLevel = j["value"];
    if (j["event"] == "end") {
      r.endState = j["state"];
      r.coins = j["coins"];
    }
  }
  return r;
}

// Builds the letter race in process, so that tests can read signs and states between frames, which
// the headless runner's output does not offer. The services are declared first and so outlive the
// scene.
struct Letters {
  engine::MemoryServices services;
  std::unique_ptr<engine::Scene> scene;
  explicit Letters(int level, uint64_t seed = 1, bool autoplay = false) {
    scene = std::make_unique<engine::Scene>(services.services, seed);
    content::buildLettersScene(*scene, {.level = level, .autoplay = autoplay});
  }
  void run(float seconds) {
    // The quotient is cut to whole frames: 0.3 s gives 18, and run(kFrame) gives exactly one.
    for (int i = 0, n = static_cast<int>(seconds / kFrame); i < n; ++i) scene->tick(kFrame);
  }
  GameState state() const { return GameStatusManager::singleton->gameState; }
  // The finger goes down at a in one frame and lifts at b in the next, with no move between, so
  // the whole distance shows up at the lift.
  void stroke(engine::Vec2 a, engine::Vec2 b) {
    scene->input().touchDown(7, a);
    scene->tick(kFrame);
    scene->input().touchUp(7, b);
    scene->tick(kFrame);
  }
  // A stroke of length zero, long enough to start the level but no swipe.
  void tap(engine::Vec2 at = {540.f, 900.f}) { stroke(at, at); }
  /// Objects and bodies of the scene outside the glass tower (whose height is drawn anew each build).
  static bool inTower(const engine::GameObject* o) {
    // The walk starts at the object itself, so the tower's root counts as part of the tower.
    for (const engine::Transform* t = &o->transform(); t; t = t->parent())
      if (t->gameObject().name() == "GlassTower") return true;
    return false;
  }
  size_t objectsOutsideTower() const {
    size_t n = 0;
    // Adds 1 for each object that is not in the tower.
    for (size_t i = 0; i < scene->objectCount(); ++i) n += !inTower(scene->object(i));
    return n;
  }
  size_t bodiesOutsideTower() const {
    size_t n = 0;
    // Counts the components found in the scene, not what the physics world holds at that moment.
    for (engine::Rigidbody* b : scene->findObjectsOfType<engine::Rigidbody>(true)) n += !inTower(&b->gameObject());
    return n;
  }
  int lossReports() const {
    int n = 0;
    for (const auto& r : services.analytics.reports) n += r.kind == engine::AnalyticsReport::Kind::LevelFinished;
    return n;
  }
};

}  // namespace

TEST(LettersHeadless, AutoplayerWinsLevelThreeIntoTheTowerFromAFreshDataDirectory) {
  TAMBLO_LONG_RUN();
  testing_dirs::TempDir dir;
  const HeadlessRun r = runHeadless(dir.path().string(), 3, 40.f, true, "");
  EXPECT_EQ(r.states, (std::vector<std::string>{"WaitPlay", "Play", "Win", "WinDance", "WinPass"}));
  // The win on level 3 stores level 4 as the next one.
  EXPECT_EQ(r.storedLevel, 4);
  EXPECT_EQ(r.losses, 0);
  // The last row on level 3 is 3 signs: each broke a flat and its coin reached the counter.
  EXPECT_GE(r.coins, 3);
}

TEST(LettersHeadless, TapsAreNoSwipesSoTheFirstSignArrivesAndLosesInTheSameFrame) {
  TAMBLO_LONG_RUN();
  testing_dirs::TempDir dir;
  testing_dirs::writeText(dir / "tap.json", R"([
    {"t": 0.30, "kind": "down", "x": 540, "y": 900},
    {"t": 0.35, "kind": "up", "x": 540, "y": 900}
  ])");
  // The first tap starts the level as in the other file. The later ones include small slips of 20
  // and 30 units, which must still count as taps.
  testing_dirs::writeText(dir / "taps.json", R"([
    {"t": 0.30, "kind": "down", "x": 540, "y": 900},
    {"t": 0.35, "kind": "up", "x": 540, "y": 900},
    {"t": 1.00, "kind": "down", "x": 540, "y": 900},
    {"t": 1.05, "kind": "up", "x": 540, "y": 900},
    {"t": 1.50, "kind": "down", "x": 560, "y": 920},
    {"t": 1.55, "kind": "up", "x": 560, "y": 920},
    {"t": 2.00, "kind": "down", "x": 540, "y": 900},
    {"t": 2.05, "kind": "up", "x": 560, "y": 900},
    {"t": 2.50, "kind": "down", "x": 540, "y": 900},
    {"t": 2.55, "kind": "up", "x": 540, "y": 930}
  ])");
  // Separate directories keep the second run from starting with what the first one stored.
  const HeadlessRun one = runHeadless((dir / "a").string(), 3, 12.f, false, (dir / "tap.json").string());
  EXPECT_EQ(one.states, (std::vector<std::string>{"WaitPlay", "Play", "Lost"}));
  EXPECT_EQ(one.losses, 1);
  const HeadlessRun five = runHeadless((dir / "b").string(), 3, 12.f, false, (dir / "taps.json").string());
  EXPECT_EQ(five.states, one.states);
  EXPECT_EQ(five.losses, 1);
  // Makes sure the third entry exists before it is read.
  ASSERT_EQ(five.stateFrames.size(), 3u);
  // The same loss frame in both runs shows that the extra taps neither delayed nor hastened the
  // sign.
  EXPECT_EQ(five.stateFrames[2], one.stateFrames[2]) << "taps must not move the sign";
}

TEST(LettersScene, LevelOnesTutorialPauseHoldsTheSignsUntilASwipe) {
  TAMBLO_LONG_RUN();
  Letters l(1);
  l.run(0.3f);
  l.tap();
  ASSERT_EQ(l.state(), GameState::Play);
  // Steps one frame at a time until the tutorial stops play, for at most 200 frames, so the
  // heights below are read right at the pause.
  for (int i = 0; i < 200 && l.state() == GameState::Play; ++i) l.run(kFrame);
  ASSERT_EQ(l.state(), GameState::DirectPlay);
  std::vector<float> heights;
  for (EScript* e : l.scene->findObjectsOfType<EScript>()) heights.push_back(e->height);
  l.run(3.f);
  EXPECT_EQ(l.state(), GameState::DirectPlay);
  std::vector<float> after;
  for (EScript* e : l.scene->findObjectsOfType<EScript>()) after.push_back(e->height);
  // Compares for exact equality, so a sign that moves, appears or disappears during the three
  // seconds fails the test.
  EXPECT_EQ(after, heights);
  // The sign with the lowest Enum is the one the swipe has to answer.
  EScript* front = EScript::GetMinEnum(*l.scene);
  ASSERT_NE(front, nullptr);
  const EDirect way = front->directEnum;
  const engine::Vec2 from{540.f, 900.f};
  // Screen y grows upwards here, so Up is a positive y. The stroke of 200 is far longer than the
  // slips of up to 30 that pass as taps.
  const engine::Vec2 d = way == EDirect::Up ? engine::Vec2(0.f, 200.f)
                         : way == EDirect::Down ? engine::Vec2(0.f, -200.f)
                         : way == EDirect::Left ? engine::Vec2(-200.f, 0.f)
                                                : engine::Vec2(200.f, 0.f);
  l.stroke(from, from + d);
  l.run(kFrame);
  EXPECT_EQ(l.state(), GameState::Play);
  // The right swipe does two things: it lets play go on and it marks the front sign as hit.
  EXPECT_TRUE(front->ifBlast);
}

TEST(LettersScene, TwentyLossesAndRestartsComeBackToTheBaseline) {
  TAMBLO_LONG_RUN();
  Letters l(5, 3);
  l.run(0.3f);
  // The baseline is taken 18 frames in, the same time that each restart below is given, so both
  // are measured at the same point.
  const size_t objects = l.objectsOutsideTower();
  const size_t bodies = l.bodiesOutsideTower();
  const size_t signs = l.scene->findObjectsOfType<EScript>(true).size();
  for (int i = 0; i < 20; ++i) {
    l.tap();
    ASSERT_EQ(l.state(), GameState::Play) << "restart " << i;
    // Counting from here checks each round by itself: exactly one new loss, whatever came before.
    const int before = l.lossReports();
    // Up to 900 frames, or 15 s, for an unanswered sign to arrive.
    for (int f = 0; f < 900 && l.state() != GameState::Lost; ++f) l.run(kFrame);
    ASSERT_EQ(l.state(), GameState::Lost) << "restart " << i;
    EXPECT_EQ(l.lossReports() - before, 1);
    // Restarts through the scene's registered action, without a tap or a key; the assert also
    // fails if that action is not available.
    ASSERT_TRUE(l.scene->runAction(content::kRestartAction));
    l.run(0.3f);
    ASSERT_EQ(l.state(), GameState::WaitPlay);
    EXPECT_EQ(l.objectsOutsideTower(), objects) << "restart " << i;
    EXPECT_EQ(l.bodiesOutsideTower(), bodies);
    EXPECT_EQ(l.scene->findObjectsOfType<EScript>(true).size(), signs);
    // The sign counter starts again with each level: just the first sign has been made while
    // waiting for the tap.
    EXPECT_EQ(l.scene->findObjectOfType<content::LettersRun>()->made(), 1);
  }
}

TEST(LettersScene, EverySignsFlightIntoTheTowerTakesAboutTwoSeconds) {
  TAMBLO_LONG_RUN();
  Letters l(6, 2, true);
  // Pairs each flying sign with its launch time. The handle turns false once the object is
  // destroyed, and that is how the end of a flight is noticed.
  std::vector<std::pair<engine::Handle<engine::GameObject>, float>> flying;
  std::vector<float> flights;
  // Ends at the win, or after 3600 frames if there is none, in which case the state check below
  // fails.
  for (int i = 0; i < 60 * 60 && l.state() != GameState::WinPass; ++i) {
    l.run(kFrame);
    const float now = l.scene->clock().time();
    // A sign stays in flight for many frames, so it is added only if its object is not in the list
    // yet; otherwise its launch time would be recorded again and again.
    for (EScript* e : l.scene->findObjectsOfType<EScript>())
      if (e->ifFlyToFlat && e->targetFlat &&
          std::none_of(flying.begin(), flying.end(), [e](const auto& f) { return f.first.get() == &e->gameObject(); }))
        flying.emplace_back(&e->gameObject(), now);
    // erase returns the next element, so the iterator is advanced by hand for living signs alone;
    // stepping after an erase would skip one.
    for (auto it = flying.begin(); it != flying.end();) {
      if (it->first) {
        ++it;
        continue;
      }
      // Start and end are both seen just after a tick, so the measured time is off by about a
      // frame, well within the 0.1 s allowed below.
      flights.push_back(now - it->second);
      it = flying.erase(it);
    }
  }
  EXPECT_EQ(l.state(), GameState::WinPass);
  // Without a minimum count the loop below would pass even if no flight had been recorded.
  ASSERT_GE(flights.size(), static_cast<size_t>(content::winRowSigns(6)));
  for (float f : flights) EXPECT_NEAR(f, 2.f, 0.1f);
}

TEST(LettersLevels, SignPaceRowAndRunUpFollowTheLevel) {
  struct Row {
    int level;
    float interval;
    int rowSigns;
    float runSeconds;
  };
  // Interval and run time change evenly over the 19 steps from level 1 to 20 and then stay put.
  // Level 4 is 3 steps in: 2.5 - 3 * 1.3 / 19 is about 2.29 s, and 20 + 3 * 25 / 19 about 23.9 s.
  // Level 33 has level 20's values, but its row still grows, from 8 signs to 11. For level 1, 20 s
  // at 4.2 per second is 84, so its run-up is 84 - 6.75 = 77.25.
  for (const Row& r : {Row{1, 2.5f, 3, 20.f}, Row{4, 2.5f - 3.f * 1.3f / 19.f, 4, 20.f + 3.f * 25.f / 19.f},
                       Row{20, 1.2f, 8, 45.f}, Row{33, 1.2f, 11, 45.f}}) {
    EXPECT_NEAR(content::signInterval(r.level), r.interval, 1e-4f) << "level " << r.level;
    EXPECT_EQ(content::winRowSigns(r.level), r.rowSigns) << "level " << r.level;
    // From the start to the podium's win volume at the runner's pace of 4.2 per second.
    EXPECT_NEAR((content::runUpLength(r.level) + 6.75f) / 4.2f, r.runSeconds, 1e-3f) << "level " << r.level;
  }
}

TEST(LettersScene, TheFirstSignHangsBeforeTheTapAndOneMoreComesEachIntervalOfPlay) {
  Letters l(20);
  l.run(1.f);
  auto* run = l.scene->findObjectOfType<content::LettersRun>();
  // A full second of waiting has added no sign, so the interval counts during play alone.
  EXPECT_EQ(run->made(), 1);
  l.tap();
  // At level 20 the interval is 1.2 s, so this plays about 3.7 s: signs come at 1.2, 2.4 and 3.6
  // s, which makes four with the first. The extra 0.1 s keeps the third one clear of rounding.
  l.run(3.f * content::signInterval(20) + 0.1f);
  EXPECT_EQ(run->made(), 4);
  // Numbers start at 1, and the front sign holds 1 even after more signs have joined behind it.
  for (EScript* e : l.scene->findObjectsOfType<EScript>()) EXPECT_GE(e->Enum, 1);
  EXPECT_NE(EScript::GetMinEnum(*l.scene), nullptr);
  EXPECT_EQ(EScript::GetMinEnum(*l.scene)->Enum, 1);
}
