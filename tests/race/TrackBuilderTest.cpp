// The track builder: the level table, the first piece by level, random other kinds attached at the
// highest pile of the piece before, the podium once past the track length, progress and the restart.

#include <gtest/gtest.h>

#include <set>

#include "core/LevelShow.h"
#include "engine/Log.h"
#include "engine/render/Renderer.h"
#include "race/BagManager.h"
#include "race/BulletPile.h"
#include "race/EnviromentMove.h"
#include "race/PlayerAcard.h"
#include "race/RaceTestFixture.h"
#include "race/SlideeEnviromentMove.h"

using engine::Vec3;

namespace {

// Stamps each built piece with the index of the template it came from, so kinds() can tell pieces
// apart. The podium template adds no Kind.
struct Kind : engine::Component {
  int kind = -1;
};

constexpr float kPieceLength = 8.f;
constexpr float kPodiumDepth = 6.f;

// Everything the track needs, templates included, is in place before the constructor runs its one
// frame, because that frame already builds the first two pieces. A test that changes levelLong or
// the racer's position therefore affects only what is built later.
struct TrackTest {
  RaceFixture f;
  EnviromentMove* track = nullptr;
  engine::GameObject* player = nullptr;
  LevelShow* show = nullptr;

  /// `count` kinds; kinds listed in `jumping` carry a "JumpForceHight" child.
  explicit TrackTest(int level, int count = 4, uint64_t seed = 7, std::vector<int> jumping = {})
      : f(level, seed) {
    engine::Scene& s = f.s();
    show = s.createObject("LevelShow")->addComponent<LevelShow>();
    player = s.createObject("Player");
    player->setTag("Player");
    player->addComponent<PlayerAcard>();
    s.createObject("Bag", player)->addComponent<BagManager>();
    auto* parent = s.createObject("Obstacles");
    track = s.createObject("Track")->addComponent<EnviromentMove>();
    track->obstacleParent = parent;
    for (int k = 0; k < count; ++k) {
      const bool jump = std::find(jumping.begin(), jumping.end(), k) != jumping.end();
      // k and jump are captured by value because the template runs when a piece is built, after
      // this loop has ended.
      track->obstacles.push_back(s.addTemplate({"Piece" + std::to_string(k), [k, jump](engine::GameObject& root) {
        root.addComponent<Kind>()->kind = k;
        auto& sc = root.scene();
        // A low pile halfway and the highest at the far end, where the next piece attaches.
        sc.createObject("Pile", &root)->addComponent<BulletPile>();
        root.findChild("Pile")->transform().setLocalPosition({0.f, 0.5f, kPieceLength / 2.f});
        auto* end = sc.createObject("EndPile", &root);
        end->addComponent<BulletPile>();
        end->transform().setLocalPosition({0.f, 1.f, kPieceLength});
        if (jump) sc.createObject("JumpForceHight", &root);
      }}));
    }
    track->podiumObstacle = s.addTemplate({"Podium", [](engine::GameObject& root) {
      root.setTag("WinPodium");
      auto* cuboid = root.scene().createObject("CuboidOriginal", &root);
      // Depth is the largest of the three scales, so the widest extent measured on the podium is 6
      // and its near edge lies 3 before its origin.
      cuboid->transform().setLocalScale({4.f, 1.f, kPodiumDepth});
      cuboid->addComponent<engine::MeshRenderer>(engine::PrimitiveType::Box);
    }});
    f.frame();
    player->transform().setPosition(Vec3(0.f));
  }

  std::vector<engine::GameObject*> pieces() const {
    std::vector<engine::GameObject*> out;
    for (auto& h : track->ostaclesList)
      if (h) out.push_back(h.get());
    return out;
  }
  // Kinds in build order; an object without a Kind is left out, so the result can be shorter than
  // pieces().
  std::vector<int> kinds() const {
    std::vector<int> out;
    for (auto* p : pieces())
      if (auto* k = p->getComponent<Kind>()) out.push_back(k->kind);
    return out;
  }
  /// Walks the player onto the newest piece and waits past the builder's 1 s spacing.
  void advance() {
    // Four frames of 0.3 s make 1.2 s. A new piece lands about 10.3 further along z, out of reach
    // of the racer, so one call adds at most one piece.
    player->transform().setPosition({0.f, 0.f, track->nowObstacles->transform().position().z});
    for (int i = 0; i < 4; ++i) f.frame(0.3f);
  }
};

}  // namespace

TEST(TrackTable, LevelsKindsAndLengths) {
  struct Row {
    int level, templates, kinds;
    float length;
  };
  // Kinds are the smaller of level and template count: level 15 with 8 templates gives 8. From
  // level 4 on, the lengths fit 40 plus 10 per kind, so level 6 with 4 templates expects 80, not
  // 100. Level 3 with enough templates expects 60, while level 5 cut to 3 kinds expects 70.
  const Row rows[] = {{1, 8, 1, 30.f}, {2, 8, 2, 30.f}, {3, 8, 3, 60.f},  {4, 8, 4, 80.f},  {5, 8, 5, 90.f},
                      {6, 8, 6, 100.f}, {8, 8, 8, 120.f}, {15, 8, 8, 120.f}, {6, 4, 4, 80.f}, {5, 3, 3, 70.f}};
  TrackTest t(1);
  for (const Row& r : rows) {
    const auto plan = t.track->PlanForLevel(r.level, r.templates);
    EXPECT_EQ(plan.kinds, r.kinds) << "level " << r.level;
    EXPECT_FLOAT_EQ(plan.length, r.length) << "level " << r.level;
  }
  SlideeEnviromentMove slide;
  EXPECT_FLOAT_EQ(slide.levelLong, 1.f);
  EXPECT_FLOAT_EQ(slide.PlanForLevel(1, 8).length, 3.f);
  EXPECT_FLOAT_EQ(slide.PlanForLevel(2, 8).length, 30.f);
}

TEST(Track, LevelOneRepeatsTheFirstKind) {
  TrackTest t(1);
  // Pieces sit 10.3 apart, so the third advance would put the racer at 30.9, beyond level one's
  // length of 30.
  t.track->levelLong = 1000.f;  // no podium in the way
  for (int i = 0; i < 5; ++i) t.advance();
  const auto kinds = t.kinds();
  ASSERT_GE(kinds.size(), 5u);
  for (int k : kinds) EXPECT_EQ(k, 0);
}

// With two kinds, a piece that must differ from the one before has a single choice, which makes
// the random pick predictable: 1, 0, 1, 0.
TEST(Track, LevelTwoStartsWithTheSecondKindAndAlternates) {
  TrackTest t(2);
  t.track->levelLong = 1000.f;
  for (int i = 0; i < 6; ++i) t.advance();
  const auto kinds = t.kinds();
  ASSERT_GE(kinds.size(), 6u);
  for (size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(kinds[i], i % 2 == 0 ? 1 : 0) << "piece " << i;
}

// Level 20 has no template of its own among 4, so the first piece depends on the seed. Asking for
// 3 different firsts over 24 seeds leaves room for one kind never coming up.
TEST(Track, LevelAboveTheTemplateCountStartsAtRandom) {
  std::set<int> firsts;
  for (uint64_t seed = 1; seed <= 24; ++seed) {
    TrackTest t(20, 4, seed);
    const auto kinds = t.kinds();
    ASSERT_FALSE(kinds.empty());
    firsts.insert(kinds.front());
    EXPECT_EQ(t.track->levelNumOfObstacles, 4);
  }
  EXPECT_GE(firsts.size(), 3u);
}

TEST(Track, NextPieceAttachesAtTheHighestPile) {
  // Level one uses kind 0 alone, so listing 0 as jumping puts the raise on the first piece.
  // Expected are y 5.8 and z 10.3; attaching at the halfway pile instead would give z 6.3.
  TrackTest t(1, 4, 7, {0});
  // The first frame already built the second piece: the racer stands at the first piece's origin.
  const auto ps = t.pieces();
  ASSERT_EQ(ps.size(), 2u);
  EXPECT_EQ(ps[0]->transform().position(), Vec3(0.f));
  // Highest pile at (0, 1, 8); raised 5 by "JumpForceHight", lowered 0.2, moved 2.3 along z.
  const Vec3 p = ps[1]->transform().position();
  EXPECT_NEAR(p.y, 1.f + 5.f - 0.2f, 1e-5f);
  EXPECT_NEAR(p.z, kPieceLength + 2.3f, 1e-5f);
  EXPECT_EQ(ps[1]->transform().parent(), &t.track->obstacleParent->transform());
}

TEST(Track, RacerTakingTheEndPileDoesNotMoveTheNextPiece) {
  TrackTest t(1);
  engine::GameObject* newest = t.track->nowObstacles.get();
  // Worked out before the pile is collected. If the builder looked only at piles still there, the
  // halfway one would win and the next piece would land 4 too near and 0.5 too low.
  const Vec3 expected = newest->transform().position() + Vec3(0.f, 1.f - 0.2f, kPieceLength + 2.3f);
  newest->findChild("EndPile")->getComponent<BulletPile>()->Collect(*t.player);
  t.advance();
  EXPECT_LT(glm::distance(t.track->nowObstacles->transform().position(), expected), 1e-4f);
}

TEST(Track, NoNewPieceWhileTheRacerIsThreeAndAHalfShort) {
  TrackTest t(1);
  const size_t before = t.pieces().size();
  const float z = t.track->nowObstacles->transform().position().z;
  t.player->transform().setPosition({0.f, 0.f, z - 3.5f});
  // These 3.6 s use up the 1 s spacing, so distance alone holds the piece back. That is also why a
  // single frame is enough once the racer is 3 short.
  for (int i = 0; i < 12; ++i) t.f.frame(0.3f);
  EXPECT_EQ(t.pieces().size(), before);
  t.player->transform().setPosition({0.f, 0.f, z - 3.f});
  t.f.frame(0.3f);
  EXPECT_EQ(t.pieces().size(), before + 1);
}

TEST(Track, AtMostOnePiecePerSecond) {
  TrackTest t(1);
  t.player->transform().setPosition({0.f, 0.f, 500.f});  // past everything, but below...
  t.track->levelLong = 1000.f;                           // ...the track length
  // About 1.17 s, room for one more piece on top of the two from the constructor. At z 500 the
  // racer is beyond each new piece, so only the spacing limits the count.
  for (int i = 0; i < 70; ++i) t.f.frame(1.f / 60.f);
  // The first frame's piece, then one per second.
  EXPECT_EQ(t.pieces().size(), 3u);
}

TEST(Track, OnePodiumPerRunAndProgressOneAtItsNearEdge) {
  TrackTest t(1);
  t.player->transform().setPosition({0.f, 0.f, 31.f});
  for (int i = 0; i < 10; ++i) t.f.frame(0.3f);
  engine::GameObject* podium = t.track->nowObstacles.get();
  ASSERT_TRUE(podium->compareTag("WinPodium"));
  EXPECT_FLOAT_EQ(EnviromentMove::getMaxMeshFilterWidth(podium), kPodiumDepth);
  const size_t count = t.pieces().size();
  // A second request must change nothing: neither the piece count nor the current piece.
  t.track->CreateNextPodium();
  EXPECT_EQ(t.pieces().size(), count);
  EXPECT_EQ(t.track->nowObstacles.get(), podium);

  // Once the podium stands, progress is measured against this edge and no longer against the track
  // length, so half the distance reads 0.5.
  const float edge = podium->transform().position().z - kPodiumDepth / 2.f;
  t.player->transform().setPosition({0.f, 0.f, edge});
  t.f.frame();
  EXPECT_NEAR(t.track->Progress(), 1.f, 1e-5f);
  t.player->transform().setPosition({0.f, 0.f, edge / 2.f});
  t.f.frame();
  EXPECT_NEAR(t.track->Progress(), 0.5f, 1e-5f);
}

// Level one is 30 long, so z 16 gives 16 / 32 = 0.5, with the racer still too early for the
// podium.
TEST(Track, ProgressBeforeThePodiumIsDistanceOverLengthPlusTwo) {
  TrackTest t(1);
  t.player->transform().setPosition({0.f, 0.f, 16.f});
  t.f.frame();
  EXPECT_NEAR(t.track->Progress(), 16.f / 32.f, 1e-5f);
}

TEST(Track, ResetAfterAWinBuildsTheNextLevel) {
  TrackTest t(1);
  for (int i = 0; i < 3; ++i) t.advance();
  t.f.gsm->gameState = GameState::WinPass;
  t.f.levels->setLeveNum(2);
  // Handles turn false when their object is destroyed, where raw pointers would dangle. They are
  // checked with no frame in between, so ResetLevel itself must remove the old pieces.
  std::vector<engine::Handle<engine::GameObject>> old;
  for (auto* p : t.pieces()) old.emplace_back(p);
  t.track->ResetLevel();
  for (auto& h : old) EXPECT_FALSE(h);
  EXPECT_EQ(t.f.gsm->gameState, GameState::WaitPlay);
  EXPECT_EQ(t.track->levelNumOfObstacles, 2);
  const auto kinds = t.kinds();
  // One piece only, as no frame has run since the reset to add the second.
  ASSERT_EQ(kinds.size(), 1u);
  EXPECT_EQ(kinds[0], 1);
  EXPECT_EQ(t.player->transform().position(), Vec3(0.f));
}

TEST(Track, TooFewTemplatesIsReportedAndStillBuilds) {
  engine::log::clearErrors();
  // Set before the fixture is built, since the shortage is reported during its construction. Quiet
  // errors are still recorded, which the search below relies on.
  engine::log::setQuietErrors(true);
  TrackTest t(3, 2);
  const auto& errors = engine::log::errors();
  EXPECT_NE(std::find(errors.begin(), errors.end(), EnviromentMove::kShortageError), errors.end());
  for (int i = 0; i < 4; ++i) t.advance();
  for (int k : t.kinds()) EXPECT_LT(k, 2);
  // The log state is shared by the whole test program, so it is put back here. The checks above
  // are EXPECTs, which do not return early and skip this.
  engine::log::setQuietErrors(false);
  engine::log::clearErrors();
}
