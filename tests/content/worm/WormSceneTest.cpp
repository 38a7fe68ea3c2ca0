// The whole worm level, headless: the bot's win through the flight to the win screen, a worm never
// steered losing at the middle lane's plates on every level, the restart by Return, and twenty losses
// and restarts leaving the scene as it began.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/worm/WormLayout.h"
#include "content/worm/WormScene.h"
#include "content/worm/WormTower.h"
#include "core/GameStatusManager.h"
#include "core/LevelManager.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "modes/worm/BodySeg2.h"
#include "modes/worm/SnakeHeadSegment.h"
#include "modes/worm/WormBodyManager.h"
#include "race/CreateFlatByScript.h"
#include "race/FlatObject.h"
#include "support/LongRun.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// Managers are reached through static singletons, so a WormScene must be alive whenever the state
// is read, and one has to be gone before the next is built. The services are declared before the
// scene, so the scene is destroyed first.
struct WormScene {
  engine::MemoryServices services;
  std::unique_ptr<engine::Scene> scene;
  WormScene(int level, uint64_t seed, bool autoplay) {
    scene = std::make_unique<engine::Scene>(services.services, seed);
    content::SceneSettings settings;
    settings.level = level;
    settings.autoplay = autoplay;
    content::buildWormScene(*scene, settings);
  }
  GameState state() const { return GameStatusManager::singleton->gameState; }
  // Counts finished-level reports without looking at whether they were won. That equals the losses
  // because a win sends no such report. The list belongs to the services, not to a round, so the
  // count keeps growing across restarts.
  int losses() const {
    int n = 0;
    for (const auto& r : services.analytics.reports) n += r.kind == engine::AnalyticsReport::Kind::LevelFinished;
    return n;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) scene->tick(kFrame);
  }
  // The press and the release get a tick of their own, so the scene sees the finger down before it
  // sees it lifted. A tap therefore costs two frames of game time.
  void tap() {
    scene->input().touchDown(0, {540.f, 900.f});
    frames(1);
    scene->input().touchUp(0, {540.f, 900.f});
    frames(1);
  }
  void pressReturn() {
    scene->input().keyPress("Return");
    frames(1);
    scene->input().keyRelease("Return");
    frames(1);
  }
  /// Runs until the state leaves Play (at most `seconds`).
  void playOut(float seconds) {
    // The time limit becomes a frame count, about 1200 frames for 20 seconds. Running out of time
    // is not signalled here, which is why callers check for Lost afterwards.
    for (int i = 0; i < static_cast<int>(seconds / kFrame) && state() == GameState::Play; ++i) frames(1);
  }
  /// Live objects and bodies outside the glass tower (whose flat count is drawn anew each level).
  std::pair<int, int> live() {
    int objects = 0, bodies = 0;
    for (size_t i = 0; i < scene->objectCount(); ++i) {
      engine::GameObject* o = scene->object(i);
      // An object already marked for destruction can still be in the scene's list; counting it
      // would make the total depend on when cleanup happens.
      if (o->isDestroying()) continue;
      bool inTower = false;
      // The walk starts at the object's own transform and climbs to the root, so the tower itself
      // is left out together with everything beneath it.
      for (engine::Transform* t = &o->transform(); t && !inTower; t = t->parent()) inTower = t->gameObject().name() == "GlassTower";
      if (inTower) continue;
      ++objects;
      bodies += o->getComponent<engine::Rigidbody>() != nullptr;
    }
    return {objects, bodies};
  }
};

}  // namespace

// Plays with autoplay on and no input from the test, recording the state each time it differs from
// the last one seen. A state held for many frames thus appears once in the path, while a skipped
// or repeated state would break the comparison.
TEST(WormScene, TheBotWinsLevelOneThroughTheFlightToTheWinScreen) {
  TAMBLO_LONG_RUN();
  WormScene w(1, 1, true);
  std::vector<GameState> path{w.state()};
  // The limit is 90 seconds of frames (5400). Stopping on Lost as well ends a failed run early,
  // and the path then shows where it went wrong.
  for (int i = 0; i < 90 * 60 && w.state() != GameState::WinPass && w.state() != GameState::Lost; ++i) {
    w.frames(1);
    if (w.state() != path.back()) path.push_back(w.state());
  }
  EXPECT_EQ(path, (std::vector<GameState>{GameState::WaitPlay, GameState::Play, GameState::Win, GameState::WinDance,
                                          GameState::WinPass}));
  EXPECT_EQ(LevelManager::singleston->leveNum(), 2);
  EXPECT_EQ(w.losses(), 0);
}

TEST(WormScene, ATapWithoutSteeringLosesOnceAndReturnPlaysTheLevelAgain) {
  WormScene w(1, 2, false);
  w.frames(30);
  w.tap();
  EXPECT_EQ(w.state(), GameState::Play);
  w.playOut(20.f);
  EXPECT_EQ(w.state(), GameState::Lost);
  // A further second after the loss shows that the death is handled once: a second report during
  // these frames would make the count 2.
  w.frames(60);
  EXPECT_EQ(w.losses(), 1);
  EXPECT_EQ(LevelManager::singleston->leveNum(), 1);
  w.pressReturn();
  EXPECT_EQ(w.state(), GameState::WaitPlay);
  WormBodyManager* worm = WormBodyManager::singleton;
  const auto list = worm->GetBodySeg2List();
  // After the restart the body list must hold a single segment, whatever the worm had gathered or
  // lost in the round before.
  ASSERT_EQ(list.size(), 1u);
  engine::GameObject* head = worm->WormHead.get();
  // The head must be back at the start position it recorded itself; the small tolerance leaves
  // room for the physics of the frames already run.
  EXPECT_NEAR(glm::length(head->transform().position() - head->getComponent<SnakeHeadSegment>()->initPosition), 0.f, 0.05f);
  w.frames(20);
  w.tap();
  EXPECT_EQ(w.state(), GameState::Play);
  // Half a second of play must carry the head beyond z = 1, which shows that the restarted worm
  // really moves and that the state has not merely changed to Play.
  w.frames(30);
  EXPECT_GT(head->transform().position().z, 1.f);
}

TEST(WormScene, TwentyLossesAndRestartsLeaveTheSceneAsItBegan) {
  TAMBLO_LONG_RUN();
  WormScene w(3, 5, false);
  w.frames(2);
  // The baseline is taken before the first tap, with the scene waiting to play. The comparison in
  // the loop is made in that same state, so an object or body left behind by a round shows up as a
  // difference.
  const auto baseline = w.live();
  for (int round = 0; round < 20; ++round) {
    w.frames(15);
    w.tap();
    ASSERT_EQ(w.state(), GameState::Play) << round;
    w.playOut(30.f);
    ASSERT_EQ(w.state(), GameState::Lost) << round;
    w.frames(5);
    w.pressReturn();
    w.frames(60);  // the last plate's glint (a short effect at the scene's root) has gone by then
    ASSERT_EQ(w.state(), GameState::WaitPlay);
    EXPECT_EQ(w.live(), baseline) << "after restart " << round + 1;
  }
  // The scene and its services last through all the rounds, so the reports add up: twenty rounds
  // with one loss each.
  EXPECT_EQ(w.losses(), 20);
}

TEST(WormScene, AWormNeverSteeredLosesBeforeTheFinishOnEveryLevel) {
  TAMBLO_LONG_RUN();
  for (int level = 1; level <= content::kWormLayouts; ++level) {
    WormScene w(level, 1, false);
    w.frames(20);
    w.tap();
    w.playOut(90.f);
    EXPECT_EQ(w.state(), GameState::Lost) << "level " << level;
    // The layout is built anew for the same level to learn where the finish lies. This works
    // because a level number gives the same layout each time.
    EXPECT_LT(WormBodyManager::singleton->WormHead->transform().position().z, content::makeWormLayout(level).finishZ);
  }
}

TEST(WormScene, TheTowerStandsWithinAFewFramesWithItsFlatsInOrderAndNoneOfItsVolumes) {
  WormScene w(20, 3, false);
  w.frames(1);
  auto* tower = w.scene->findObjectOfType<content::WormTower>();
  ASSERT_NE(tower, nullptr);
  // After one frame the tower already knows how many flats it will have, although it has not
  // placed them all. The count is kept to check the finished tower against.
  const int count = tower->flatCount();
  EXPECT_GE(count, 100 + 20) << "as many flats as the race builds on this level";
  EXPECT_FALSE(tower->complete()) << "the track's frame does not build the tower too";
  w.frames(20);
  ASSERT_TRUE(tower->complete());
  std::vector<FlatObject*> flats;
  for (engine::Transform* c : tower->transform().children())
    if (auto* f = c->gameObject().getComponent<FlatObject>()) flats.push_back(f);
  // Looks at direct children only, in child order. The size check comes first because the loop
  // below indexes the list up to the count.
  ASSERT_EQ(static_cast<int>(flats.size()), count);
  for (int i = 0; i < count; ++i) {
    EXPECT_EQ(flats[i]->flatNo, i);
    // Positions are compared relative to the tower, so the check holds wherever the level places
    // it.
    const engine::Vec3 at = flats[i]->transform().position() - tower->transform().position();
    EXPECT_NEAR(glm::length(at - CreateFlatByScript::FlatOffset(i, count)), 0.f, 1e-3f);
  }
  EXPECT_TRUE(tower->gameObject().getComponentsInChildren<engine::Collider>(true).empty());
  EXPECT_TRUE(tower->gameObject().getComponentsInChildren<engine::Rigidbody>(true).empty());
}

TEST(WormLayout, LevelsGrowLongerAndThickerAndAlwaysLeaveALaneOpen) {
  const content::WormLayout first = content::makeWormLayout(1), last = content::makeWormLayout(20);
  EXPECT_GT(last.finishZ, first.finishZ * 2.f);
  auto glass = [](const content::WormLayout& l) {
    int n = 0;
    for (const auto& p : l.pieces) n += p.kind == content::WormPiece::Kind::Plate || p.kind == content::WormPiece::Kind::Pane;
    return n;
  };
  // Counts plates and panes together; the last level compared must have more than twice the glass
  // of the first.
  EXPECT_GT(glass(last), 2 * glass(first));
  // Runs on to level 25, past the level 20 used for the comparison above, so the lane rules are
  // checked on later levels too.
  for (int level = 1; level <= 25; ++level) {
    const content::WormLayout l = content::makeWormLayout(level);
    EXPECT_EQ(l.pieces.size(), content::makeWormLayout(level).pieces.size());  // the same level, the same layout
    // The first piece in the middle lane is a plate, before any pick-up there.
    for (const auto& p : l.pieces)
      if (p.lane == 1) {
        EXPECT_EQ(p.kind, content::WormPiece::Kind::Plate) << "level " << level;
        break;
      }
    // No row of panes closes all three lanes.
    for (const auto& p : l.pieces) {
      if (p.kind != content::WormPiece::Kind::Pane) continue;
      int lanes = 0;
      // A row is the set of panes whose z is exactly equal, with no tolerance, so panes of one row
      // must be given the identical value. The pane counts itself: a row of two gives 2, which
      // still leaves a lane open.
      for (const auto& q : l.pieces) lanes += q.kind == content::WormPiece::Kind::Pane && q.z == p.z;
      EXPECT_LT(lanes, content::kWormLanes);
    }
  }
}
