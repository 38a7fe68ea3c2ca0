// The live ranking: racers sorted by z every frame, ties kept in scene order, the crown on the leader.

#include <gtest/gtest.h>

#include "race/CrowCircle.h"
#include "race/PlayerAcard.h"
#include "race/PlayerOrder.h"
#include "race/RaceTestFixture.h"

namespace {

// Keeps racers and crowns as parallel lists, so index i names the same entrant in both, in the
// order the tests added them.
struct RankingTest : ::testing::Test {
  RaceFixture f;
  PlayerOrder* order = nullptr;
  std::vector<PlayerAcard*> racers;
  std::vector<engine::GameObject*> crowns;

  void SetUp() override { order = f.s().createObject("Order")->addComponent<PlayerOrder>(); }

  // Ticks the scene once per call, so racers added earlier go through an extra frame each time
  // another one joins.
  PlayerAcard* addRacer(const char* name, float z) {
    auto* obj = f.s().createObject(name);
    // The list is still empty for the first racer, so exactly one entrant gets the "Player" tag.
    obj->setTag(racers.empty() ? "Player" : "AiPlayer");
    auto* racer = obj->addComponent<PlayerAcard>();
    auto* crown = obj->addComponent<CrowCircle>();
    crown->crown = f.s().createObject("Crown", obj);
    crown->rotateSpeed = 90.f;
    crowns.push_back(crown->crown.get());
    racers.push_back(racer);
    f.frame();  // start places the racer on its lane
    // Set after the tick because start would overwrite it; the ranks take this z into account only
    // at the next frame.
    obj->transform().setPosition({0.f, 0.f, z});
    return racer;
  }
  // Moves a racer without ticking, so a frame must follow before ranks or crowns are read; i must
  // be below the number of racers added.
  void place(size_t i, float z) { racers[i]->transform().setPosition({0.f, 0.f, z}); }
};

}  // namespace

TEST(RankingSort, BubbleSortTable) {
  struct Case {
    std::vector<float> z;
    std::vector<int> order;  // original indices, leader first
  };
  const std::vector<Case> cases = {
      {{}, {}},
      {{3.f}, {0}},
      {{1.f, 2.f, 3.f}, {2, 1, 0}},
      {{5.f, 5.f, 1.f, 5.f}, {0, 1, 3, 2}},  // equal z keep their order
      {{2.f, 9.f, -4.f, 9.f, 0.f}, {1, 3, 0, 4, 2}},
  };
  for (const Case& c : cases) {
    std::vector<int> idx(c.z.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<int>(i);
    // Sorts indices rather than values, so ties stay visible: z of 2, 9, -4, 9, 0 gives 1, 3, 0,
    // 4, 2, with index 1 ahead of 3 although both hold 9.
    PlayerOrder::SortByZ(idx, [&](int i) { return c.z[static_cast<size_t>(i)]; });
    EXPECT_EQ(idx, c.order);
  }
}

TEST_F(RankingTest, EqualZRanksTheFirstEnumeratedHigher) {
  addRacer("A", 4.f);
  addRacer("B", 4.f);
  addRacer("C", 2.f);
  place(0, 4.f);
  place(1, 4.f);
  f.frame();
  EXPECT_EQ(racers[0]->playerOrder, 0);
  EXPECT_EQ(racers[1]->playerOrder, 1);
  EXPECT_EQ(racers[2]->playerOrder, 2);
  EXPECT_EQ(order->GetFirstPlayer(), racers[0]);
}

TEST_F(RankingTest, CrownFollowsTheLeaderInEveryState) {
  addRacer("A", 1.f);
  addRacer("B", 2.f);
  for (GameState s : {GameState::WaitPlay, GameState::Play, GameState::Lost, GameState::WinPass}) {
    f.gsm->gameState = s;
    // The previous pass left A at 3, so both are put back to make B lead again before A overtakes.
    place(0, 1.f);
    place(1, 2.f);
    f.frame();
    EXPECT_TRUE(crowns[1]->activeSelf());
    EXPECT_FALSE(crowns[0]->activeSelf());
    place(0, 3.f);
    f.frame();
    EXPECT_TRUE(crowns[0]->activeSelf());
    EXPECT_FALSE(crowns[1]->activeSelf());
    EXPECT_EQ(order->GetFirstPlayer(), racers[0]);
  }
}

TEST_F(RankingTest, SwitchedOffRacerDropsOutAndKeepsItsRank) {
  addRacer("A", 5.f);
  addRacer("B", 3.f);
  place(0, 5.f);
  place(1, 3.f);
  f.frame();
  racers[0]->gameObject().setActive(false);
  f.frame();
  // A is no longer ranked and keeps the 0 from the frame before, while B moves up from 1 to 0.
  EXPECT_EQ(racers[0]->playerOrder, 0);
  EXPECT_EQ(racers[1]->playerOrder, 0);
  // Both read 0 now; the leader lookup returns the active one.
  EXPECT_EQ(order->GetFirstPlayer(), racers[1]);
}

TEST_F(RankingTest, CrownSpinsAboutItsOwnZ) {
  addRacer("A", 1.f);
  const float before = crowns[0]->transform().localEulerAngles().z;
  f.frames(30);
  const float after = crowns[0]->transform().localEulerAngles().z;
  // 30 frames of 1/60 s at 90 degrees per second make 45 degrees; the plain subtraction needs an
  // angle that does not wrap between the two readings.
  EXPECT_NEAR(after - before, 90.f * 30.f / 60.f, 0.1f);
}

TEST_F(RankingTest, RacerAddedLaterIsRankedFromItsFirstFrame) {
  addRacer("A", 1.f);
  place(0, 1.f);
  f.frame();
  EXPECT_EQ(racers[0]->playerOrder, 0);
  addRacer("B", 5.f);  // its first frame already ranks it (at its start place)
  place(1, 5.f);
  f.frame();
  EXPECT_EQ(racers[1]->playerOrder, 0);
  EXPECT_EQ(racers[0]->playerOrder, 1);
}
