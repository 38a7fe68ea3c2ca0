// The block field: the fit test and contact distances, the approach and the join, the waiting column,
// the level set-up's draws and tags, the restart in one frame, and the computer field's turns.

#include <gtest/gtest.h>

#include <set>

#include "tests/modes/blockstack/BlockFieldFixture.h"

using engine::Vec3;

namespace {

// Steps blocks by hand and checks what each step leaves behind. The first tests put loose blocks
// in a bare scene and call the angle, fit and distance rules directly, with no frames run. The
// later ones build a whole field through BlockFieldFixture, run a frame so that it starts, call
// play() and compare positions, types, tags and glow. That first frame sets up the starting blocks
// and draws the queue, so a test that wants another pose sets it afterwards.
struct AngleCase {
  Vec3 a, b;
  bool same;
};

TEST(BlockAngles, SameAngleComparesEachAxisWrapped) {
  // The rows bracket the tolerance: a wrapped difference of 0.0005 is still the same angle and
  // 0.002 is not. -90 against 270 differs by a whole turn and so is equal.
  const AngleCase cases[] = {
      {Vec3(0.f), Vec3(0.f), true},
      {Vec3(0.f, 360.f, 0.f), Vec3(0.f), true},               // a full turn
      {Vec3(0.f, 359.9995f, 0.f), Vec3(0.f), true},           // a full turn read back a hair short
      {Vec3(0.f, 0.0005f, 0.f), Vec3(0.f, 360.f, 0.f), true},
      {Vec3(0.f, 180.0004f, 0.f), Vec3(0.f, -180.f, 0.f), true},
      {Vec3(720.f, -90.f, 0.f), Vec3(0.f, 270.f, 0.f), true},
      {Vec3(0.f, 90.f, 0.f), Vec3(0.f), false},
      {Vec3(0.f, 0.f, 0.002f), Vec3(0.f), false},
      {Vec3(0.f, 359.99f, 0.f), Vec3(0.f), false},
  };
  for (const AngleCase& c : cases)
    EXPECT_EQ(TetrisCube::IfSameAngel(c.a, c.b), c.same) << c.a.x << "," << c.a.y << "," << c.a.z << " vs " << c.b.y;
}

struct FitCase {
  const char* base;
  const char* far;
  float yaw;
  bool fits;
};

struct DistanceCase {
  const char* base;
  float baseLength;
  const char* far;
  float farLength;
  float distance;
};

// services stands before scene because members are built in declaration order and the scene is
// constructed from it.
struct LooseBlocks : ::testing::Test {
  engine::MemoryServices services;
  engine::Scene scene{services.services, 1};
  TetrisCube* block(const char* shape, float length, float yaw = 0.f) {
    engine::GameObject* o = scene.createObject(shape);
    BlockFieldFixture::makeBlock(*o, shape, length);
    auto* c = o->getComponent<TetrisCube>();
    c->SetEuler(Vec3(0.f, yaw, 0.f));
    return c;
  }
};

TEST_F(LooseBlocks, FitDependsOnShapesAndYaw) {
  // A plank looks the same after a half turn and a comb does not, so a far long fits at 180 on a
  // long or an E, while a far E fails there. The last row holds that 360 counts as 0.
  const FitCase cases[] = {
      {"long", "long", 0.f, true},   {"long", "long", 180.f, true}, {"long", "long", 90.f, false},
      {"long", "long", 270.f, false}, {"long", "E", 0.f, true},      {"long", "E", 180.f, false},
      {"long", "F", 90.f, false},    {"E", "long", 180.f, true},    {"E", "long", 90.f, false},
      {"E", "E", 0.f, true},         {"E", "E", 180.f, false},      {"E", "F", 0.f, true},
      {"F", "E", 180.f, false},      {"E", "long", 360.f, true},
  };
  for (const FitCase& c : cases) {
    TetrisCube* base = block(c.base, 1.f);
    TetrisCube* far = block(c.far, 1.f, c.yaw);
    EXPECT_EQ(base->ifAttack(*far), c.fits) << c.far << " on " << c.base << " at " << c.yaw;
  }
}

TEST_F(LooseBlocks, FourQuarterTurnsComeBackExactlyAndStillFit) {
  TetrisCube* base = block("E", 3.f);
  TetrisCube* far = block("E", 3.f);
  // A hundred quarter turns. The comparison below is exact, so the yaw may neither gather rounding
  // error nor be left at 360 or 9000.
  for (int round = 0; round < 25; ++round)
    for (int i = 0; i < 4; ++i) far->ChangeAngle();
  EXPECT_EQ(far->EulerNow(), Vec3(0.f));
  EXPECT_TRUE(base->ifAttack(*far));
}

TEST_F(LooseBlocks, ContactDistanceByShapesNeverBelowZero) {
  // The rule depends on the pair: plank on plank gives the far length (1.5), a comb on a plank its
  // length less the plank's (3 - 1 = 2), a plank on a comb twice the plank's (2 x 1.2 = 2.4), and
  // comb on comb the far length (2). A shape that is neither gives 0.
  const DistanceCase cases[] = {
      {"long", 1.f, "long", 1.5f, 1.5f}, {"long", 1.f, "E", 3.f, 2.f},   {"long", 1.f, "F", 2.5f, 1.5f},
      {"long", 2.f, "E", 1.f, 0.f},      // a comb shorter than the plank: clamped, not behind the base
      {"E", 3.f, "long", 1.f, 2.f},      {"F", 3.f, "long", 1.2f, 2.4f}, {"E", 3.f, "F", 2.f, 2.f},
      {"long", 1.f, "other", 1.f, 0.f},  {"other", 1.f, "long", 1.f, 0.f},
  };
  for (const DistanceCase& c : cases) {
    TetrisCube* base = block(c.base, c.baseLength);
    TetrisCube* far = block(c.far, c.farLength);
    EXPECT_FLOAT_EQ(base->GetTwoDistance(*far), c.distance) << c.far << " on " << c.base;
  }
}

TEST(BlockApproach, MisfitCreepsAtCloseSpeedAndStopsShort) {
  BlockFieldFixture f;
  f.buildField(1, 0, false, Vec3(0.f, 0.f, 1.3f));
  f.frame();  // the field starts (and sets its starting blocks up)
  // Turned only after the first frame, because the set-up in that frame gives the starting blocks
  // a yaw of 0.
  f.far->SetEuler(Vec3(0.f, 90.f, 0.f));
  f.play();
  const Vec3 start = f.pos(f.far);
  f.frames(50);  // one second
  EXPECT_NEAR(start.z - f.pos(f.far).z, f.base->closeSpeed * 1.f, 1e-3f);
  f.frames(500);  // long enough to have crossed into the base
  const float gap = glm::distance(f.pos(f.far), f.pos(f.base));
  EXPECT_GT(gap, 1.f);  // short of the contact distance
  // The slack is two frames of creep at 0.06 units a second: 0.06 x 0.02 x 2 = 0.0024, so the
  // block must halt within 1.0024.
  EXPECT_LT(gap, 1.f + 0.06f * 0.02f * 2.f);
  EXPECT_EQ(f.far->TetrisType, TetrisType::Far);
  EXPECT_FALSE(f.glowing(f.base));
  EXPECT_EQ(f.base->AddSpeed, 0.f);
}

TEST(BlockApproach, FitRushesInAndJoinsAheadOfTheBase) {
  BlockFieldFixture f;
  f.buildField(1, 1);
  f.frame();  // the field starts: the queue is drawn
  f.play();
  // Fetched by tag before the join, because the tags move on as the line grows; the pointer still
  // names the same block afterwards.
  TetrisCube* next = f.field->GetTetrisCubeByIndexTag(3);
  ASSERT_NE(next, nullptr);
  f.frame();
  EXPECT_TRUE(f.glowing(f.base));
  EXPECT_GT(f.base->AddSpeed, 0.f);
  int frames = 0;
  while (f.far->TetrisType == TetrisType::Far && frames < 200) {
    f.frame();
    ++frames;
  }
  EXPECT_LT(frames, 40);  // a rush, not a creep
  // One join shifts three blocks a step: the arriving one becomes the base, the old base becomes
  // ground, and the head of the queue becomes the next far block.
  EXPECT_EQ(f.far->TetrisType, TetrisType::Base);
  EXPECT_EQ(f.base->TetrisType, TetrisType::Ground);
  EXPECT_EQ(next->TetrisType, TetrisType::Far);
  const Vec3 expected = f.pos(f.base) + Vec3(0.f, 0.f, 1.f);
  EXPECT_NEAR(glm::distance(f.pos(f.far), expected), 0.f, 1e-5f);
  EXPECT_FALSE(f.glowing(f.base));
}

TEST(BlockApproach, TurningAFitAwayDropsTheRushOnTheNextFrame) {
  BlockFieldFixture f;
  f.buildField(1, 0, false, Vec3(0.f, 0.f, 6.f));
  f.frame();
  f.play();
  f.frames(5);
  ASSERT_GT(f.base->AddSpeed, 0.f);
  f.far->ChangeAngle();
  f.frame();
  EXPECT_EQ(f.base->AddSpeed, 0.f);
  EXPECT_FALSE(f.glowing(f.base));
}

TEST(BlockColumn, QueueHangsAboveTheFieldBeforeAndDuringPlay) {
  BlockFieldFixture f;
  f.buildField(1, 2);
  f.frames(2);  // WaitPlay: the column is laid out, nothing approaches
  ASSERT_EQ(f.state(), GameState::WaitPlay);
  const Vec3 farStart = f.pos(f.far);
  // Works out the expected places from where the blocks stand at the call, since the column's
  // height follows the gap: a gap of 6 puts tag 3 at 6 - 0.3 = 5.7, with tag 4 another 2.5 above.
  // A failed ASSERT returns from the lambda alone, so the test goes on.
  auto check = [&](const char* when) {
    TetrisCube* t3 = f.field->GetTetrisCubeByIndexTag(3);
    TetrisCube* t4 = f.field->GetTetrisCubeByIndexTag(4);
    ASSERT_TRUE(t3 && t4);
    const Vec3 p = f.pos(f.far), b = f.pos(f.base);
    EXPECT_NEAR(glm::distance(f.pos(t3), Vec3(p.x, glm::distance(b, p) - 0.3f, b.z + 2.5f)), 0.f, 0.1f) << when;
    EXPECT_NEAR(glm::distance(f.pos(t4), f.pos(t3) + Vec3(0.f, 2.5f, 0.f)), 0.f, 0.1f) << when;
    EXPECT_NEAR(f.pos(t3).x, 5.f, 1e-4f) << when;  // in the field's own lane
  };
  check("waiting");
  EXPECT_EQ(f.pos(f.far), farStart);
  f.play();
  f.frames(3);
  check("playing");
}

TEST(BlockLevelSetUp, DrawsWidenWithTheLevel) {
  struct Case {
    int level;
    int templates;
    int range;
  };
  // The range is the level plus one, capped by the number of templates: level 2 gives 3, level 9
  // with six templates gives 6, and level 1 with one template gives 1.
  for (const Case c : {Case{1, 6, 2}, Case{2, 6, 3}, Case{5, 6, 6}, Case{9, 6, 6}, Case{1, 1, 1}, Case{1, 2, 2}}) {
    BlockFieldFixture f;
    f.buildField(c.level, c.templates);
    f.frame();
    std::set<std::string> drawn;
    for (TetrisCube* b : f.blocks())
      if (b->indexTag >= 3) drawn.insert(b->gameObject().name());
    EXPECT_EQ(static_cast<int>(drawn.size()), c.range) << "level " << c.level;
    // The number after the name's first letter must lie below the range, so range 3 admits 0, 1
    // and 2.
    for (const std::string& n : drawn) EXPECT_LT(std::stoi(n.substr(1)), c.range) << "level " << c.level;
  }
}

TEST(BlockLevelSetUp, GroupBlocksTakeConsecutiveTagsAndQuarterTurns) {
  BlockFieldFixture f;
  f.buildField(3, 6);
  f.frame();
  std::vector<TetrisCube*> b = f.blocks();
  ASSERT_EQ(b.size(), 62u);
  for (size_t i = 0; i < b.size(); ++i) {
    EXPECT_EQ(b[i]->indexTag, static_cast<int>(i) + 1);
    if (i < 2) continue;
    EXPECT_EQ(b[i]->TetrisType, TetrisType::Wait);
    const float yaw = b[i]->EulerNow().y;
    EXPECT_TRUE(yaw == 0.f || yaw == 270.f || yaw == 180.f) << yaw;
  }
}

TEST(BlockLevelSetUp, RestartInOneFrameTagsTheNewGroupsRightAfterTheStartingBlocks) {
  BlockFieldFixture f;
  f.buildField(1, 2);
  f.frame();
  f.play();
  f.frames(100);  // the line grows and the tags move on
  f.levels->ReStartLevel();
  f.levels->DeleteAllMetris();
  f.levels->ResetPlayerAcare();
  f.levels->ResetLongFirst();
  // Still in the same frame: the old blocks are listed, held out by their lowered tags.
  std::vector<int> fresh;
  for (TetrisCube* b : f.blocks())
    if (b->indexTag >= 0) fresh.push_back(b->indexTag);
  ASSERT_EQ(fresh.size(), 62u);
  for (size_t i = 0; i < fresh.size(); ++i) EXPECT_EQ(fresh[i], static_cast<int>(i) + 1);
  EXPECT_EQ(f.field->GetMaxTerisCubeIndex(), 62);
  f.frame();
  EXPECT_EQ(f.blocks().size(), 62u);
  EXPECT_EQ(f.state(), GameState::WaitPlay);
}

TEST(BlockLevelSetUp, StartingBlocksComeBackWholeOnRestart) {
  BlockFieldFixture f;
  f.buildField(1, 0, true, Vec3(0.f, 0.f, 6.f));
  f.frame();
  f.play();
  f.frames(10);  // the computer turns its far block and the rush builds
  // Spoils glow, speed and type by hand, so that the checks after StartLevel have leftovers to
  // find gone.
  f.far->ParticlePlay();
  f.base->AddSpeed = 3.f;
  f.far->TetrisType = TetrisType::Ground;
  f.field->StartLevel();
  EXPECT_EQ(f.far->TetrisType, TetrisType::Far);
  EXPECT_EQ(f.base->TetrisType, TetrisType::Base);
  EXPECT_EQ(f.pos(f.far), Vec3(5.f, 0.f, 6.f));
  EXPECT_EQ(f.far->EulerNow(), Vec3(0.f));
  EXPECT_EQ(f.base->AddSpeed, 0.f);
  EXPECT_FALSE(f.glowing(f.far));
  EXPECT_EQ(f.far->aiActionTime, -99.f);
}

TEST(BlockComputerField, TurnsAtOnceThenEverySecond) {
  BlockFieldFixture f;
  // Thirty units keep the far block from arriving, and so from changing its type, during the test.
  f.buildField(1, 0, true, Vec3(0.f, 0.f, 30.f));
  f.frames(3);
  EXPECT_EQ(f.far->EulerNow(), Vec3(0.f));  // no turns before Play
  f.play();
  f.frame();
  EXPECT_EQ(f.far->EulerNow().y, 90.f);
  f.frames(48);  // 0.96 s later
  EXPECT_EQ(f.far->EulerNow().y, 90.f);
  // Now 51 frames, or 1.02 s, after the first turn, so the second has just fallen due.
  f.frames(3);
  EXPECT_EQ(f.far->EulerNow().y, 180.f);
  // A player's field never turns by itself; ClickAndChangeAngle leaves it alone too.
  BlockFieldFixture p;
  p.buildField(1, 0, false, Vec3(0.f, 0.f, 30.f));
  p.play();
  // 2.4 s of play, in which a computer field would have turned three times.
  p.frames(120);
  p.far->ClickAndChangeAngle();
  EXPECT_EQ(p.far->EulerNow(), Vec3(0.f));
}

}  // namespace
