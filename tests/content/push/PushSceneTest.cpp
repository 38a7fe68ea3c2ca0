// The push scene as a whole: the course planned from the level number, the autoplayed first level
// won, a run without strokes lost at the first gap, and twenty losses and restarts in one scene that
// each bring the objects, the bodies, the size and the drawing start back to their start.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/common/Scaffold.h"
#include "content/push/PushCourse.h"
#include "content/push/PushScene.h"
#include "core/GameStatusManager.h"
#include "core/LevelManager.h"
#include "drawing/MouseDraw.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "modes/pushbounce/CubeFloor.h"
#include "modes/pushbounce/PlayerLevel.h"
#include "support/LongRun.h"

namespace {

using Kind = content::PushItem::Kind;

// Runs the whole push scene headless, one tick at a time, and logs the game state as it goes. The
// services are declared before the scene, so they outlive it when members are destroyed in reverse
// order. The state is sampled once after each tick and stored only when it differs from the last
// entry, so a state entered and left within one tick would not show in the list.
struct PushRun {
  engine::MemoryServices services;
  std::unique_ptr<engine::Scene> scene;
  std::vector<GameState> states;

  PushRun(int level, uint64_t seed, bool autoplay) {
    scene = std::make_unique<engine::Scene>(services.services, seed);
    content::SceneSettings settings;
    settings.level = level;
    settings.autoplay = autoplay;
    content::buildPushScene(*scene, settings);
    // The log starts with the state the build leaves behind, which also means frame() can read
    // states.back() without meeting an empty list.
    states.push_back(GameStatusManager::singleton->gameState);
  }
  void frame() {
    scene->tick(1.f / 60.f);
    const GameState s = GameStatusManager::singleton->gameState;
    if (s != states.back()) states.push_back(s);
  }
  /// Frames until the state is `until` or `seconds` pass; true when reached.
  bool runUntil(GameState until, float seconds) {
    // The time limit becomes a tick count: 20 seconds gives 1200 ticks. A tick always comes before
    // the check, so a limit of zero returns false even if the state is already held.
    for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
      frame();
      if (GameStatusManager::singleton->gameState == until) return true;
    }
    return false;
  }
  // Press and release each get a tick of their own, so the scene sees the finger down for one
  // frame before it lifts.
  void tap() {
    scene->input().touchDown(0, {540.f, 700.f});
    frame();
    scene->input().touchUp(0, {540.f, 700.f});
    frame();
  }
  // Each LevelFinished report counts as one loss; the autoplayed win below expects zero of them.
  int losses() const {
    int n = 0;
    for (const auto& r : services.analytics.reports) n += r.kind == engine::AnalyticsReport::Kind::LevelFinished;
    return n;
  }
  int level() const { return LevelManager::singleston->leveNum(); }
  size_t bodies() const { return scene->findObjectsOfType<engine::Rigidbody>(true).size(); }
  content::PushCourse& course() const { return *scene->findObjectOfType<content::PushCourse>(); }
  engine::GameObject& character() const { return *scene->find("Player"); }
};

int countKind(const content::PushFloorPlan& f, Kind k) {
  int n = 0;
  for (const auto& i : f.items) n += i.kind == k;
  return n;
}

}  // namespace

// Every row is planned with five seeds, so the floor and wall counts, and whether traps and pads
// occur, must depend on the level alone.
TEST(PushCourse, PlanGrowsWithTheLevelAndKeepsEveryWallPassable) {
  struct Row {
    int level, floors, walls;
    bool traps, pads;
  };
  for (const Row& row : {Row{1, 3, 1, false, false}, Row{2, 4, 1, true, false}, Row{3, 4, 2, true, false},
                         Row{4, 5, 2, true, true}, Row{9, 7, 4, true, true}, Row{10, 8, 4, true, true},
                         Row{20, 8, 4, true, true}}) {
    for (uint64_t seed = 1; seed <= 5; ++seed) {
      engine::Random random(seed);
      const content::PushPlan plan = content::planPushCourse(row.level, random);
      ASSERT_EQ(static_cast<int>(plan.floors.size()), row.floors + 1) << row.level;  // and the win floor
      int walls = 0, traps = 0, pads = 0;
      // Stops one short of the end: the last entry is the win floor, whose two walls must stay out
      // of the tally, and floors[i + 1] must exist. Level 1 has four entries, so i runs from 0 to
      // 2.
      for (size_t i = 0; i + 1 < plan.floors.size(); ++i) {
        const auto& f = plan.floors[i];
        walls += countKind(f, Kind::Wall);
        traps += countKind(f, Kind::Trap);
        pads += countKind(f, Kind::Pad);
        EXPECT_GT(f.farZ, 0.f);
        EXPECT_GT(plan.floors[i + 1].nearZ - f.farZ, 1.f) << "a gap after every floor";
        EXPECT_GE(plan.floors[i + 1].topY, f.topY) << "rising heights";
      }
      EXPECT_EQ(walls, row.walls) << row.level;
      EXPECT_EQ(traps > 0, row.traps) << row.level;
      EXPECT_EQ(pads > 0, row.pads) << row.level;
      EXPECT_FALSE(plan.floors.front().padGap) << "the first gap always needs a stroke";
      const auto& win = plan.floors.back();
      EXPECT_TRUE(win.win);
      EXPECT_EQ(countKind(win, Kind::Wall), 2);
      EXPECT_GT(plan.centreZ, win.nearZ);
      EXPECT_LT(plan.centreZ, win.farZ);
      // Taking the lane's pickups, a player meets every wall before the win floor at 0.9 or more.
      ASSERT_EQ(static_cast<int>(plan.sizeAtWalls.size()), row.walls + 2);
      // Sizes are in tenths, so 9 means 0.9. Only the first row.walls entries are bounded here;
      // the list also has two more, as many as the win floor has walls.
      for (int w = 0; w < row.walls; ++w) EXPECT_GE(plan.sizeAtWalls[static_cast<size_t>(w)], 9) << row.level;
    }
  }
  // Levels above 10 keep level 10's length; the seed varies the details.
  engine::Random a(3), b(3);
  // Two generators with the same seed, one for each plan, so that draws made for one course cannot
  // shift the other and only the level differs.
  EXPECT_EQ(content::planPushCourse(17, b).floors.size(), content::planPushCourse(10, a).floors.size());
  engine::Random d(3), e(4);
  EXPECT_NE(content::planPushCourse(5, d).floors.back().nearZ, content::planPushCourse(5, e).floors.back().nearZ);
}

TEST(PushScene, AutoplayedLevelOneIsWonAndStoresLevelTwo) {
  TAMBLO_LONG_RUN();
  PushRun run(1, 1, true);
  ASSERT_TRUE(run.runUntil(GameState::WinPass, 60.f));
  // The exact list rules out a detour: a run that was lost and started again before winning would
  // fail here.
  EXPECT_EQ(run.states, (std::vector<GameState>{GameState::WaitPlay, GameState::Play, GameState::WinPass}));
  EXPECT_EQ(run.losses(), 0);
  EXPECT_EQ(run.level(), 2);
}

TEST(PushScene, ATapWithoutStrokesIsLostAtTheFirstGap) {
  PushRun run(1, 2, false);
  // Twenty idle frames come before the tap, and the expected states then show WaitPlay leading
  // straight to Play.
  for (int i = 0; i < 20; ++i) run.frame();
  run.tap();
  ASSERT_TRUE(run.runUntil(GameState::Lost, 20.f));
  EXPECT_EQ(run.states, (std::vector<GameState>{GameState::WaitPlay, GameState::Play, GameState::Lost}));
  // It fell into the gap after the first floor (still moving on as it falls).
  const auto& floors = run.course().plan().floors;
  // Read on the very tick that first shows Lost, before the extra frames below can move the
  // character further. The 4 units past the next floor's near edge allow for its forward travel
  // during the fall.
  const engine::Vec3 at = run.character().transform().position();
  EXPECT_LE(at.y, -5.f);
  EXPECT_GT(at.z, floors[0].farZ);
  EXPECT_LT(at.z, floors[1].nearZ + 4.f);
  // Two more seconds in the lost state, so a loss reported again on later frames would push the
  // count above one.
  for (int i = 0; i < 120; ++i) run.frame();
  EXPECT_EQ(run.losses(), 1);
  EXPECT_EQ(run.level(), 1);
}

TEST(PushScene, TwentyLossesAndRestartsComeBackToTheStart) {
  TAMBLO_LONG_RUN();
  PushRun run(2, 5, false);
  // The baseline is taken after one tick, just as each cycle ticks once after the restart before
  // it compares.
  run.frame();
  const size_t objects = run.scene->objectCount();
  const size_t bodies = run.bodies();
  // Fetched once and used through all twenty cycles, so this test needs a restart to reset the
  // component in place and not replace it.
  auto* size = run.character().getComponent<PlayerLevel>();
  for (int cycle = 0; cycle < 20; ++cycle) {
    for (int i = 0; i < 20; ++i) run.frame();
    run.tap();
    ASSERT_TRUE(run.runUntil(GameState::Lost, 20.f)) << cycle;
    // Odd cycles set the flag and even ones leave it alone, so the check below proves that the
    // restart clears it.
    if (cycle % 2) size->ifWinFloor = true;  // as if it had touched the win floor before it fell
    ASSERT_TRUE(run.scene->runAction(content::kRestartAction));
    run.frame();
    ASSERT_EQ(GameStatusManager::singleton->gameState, GameState::WaitPlay);
    EXPECT_EQ(run.scene->objectCount(), objects) << cycle;
    EXPECT_EQ(run.bodies(), bodies) << cycle;
    EXPECT_EQ(size->levelTenths, 6);
    EXPECT_FALSE(size->ifWinFloor);
    // Drawing must begin again from the first floor's own start object. The pointers themselves
    // are compared, so an equal-looking object on another floor would not do.
    auto* first = run.course().floorTops.front()->getComponentInParent<CubeFloor>();
    EXPECT_EQ(MouseDraw::singleTon->startObject.get(), first->startObject.get());
    EXPECT_NEAR(run.character().transform().position().z, content::kPushStartZ, 0.01f);
    // Reports pile up across restarts because the services live as long as the run: 1 after cycle
    // 0, 20 after cycle 19.
    EXPECT_EQ(run.losses(), cycle + 1);
  }
  EXPECT_EQ(run.level(), 2);
}
