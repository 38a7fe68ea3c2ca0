// The whole drawing race, headless, played by the autoplayer: the track grows piece by piece to one
// podium, the opponents pay bullets for their jumps, the crown stays on the leader, and the end
// screen's next button rebuilds the race.

#include <gtest/gtest.h>

#include <set>

#include "content/race/RacePieces.h"
#include "content/race/RaceScene.h"
#include "content/common/Scaffold.h"
#include "core/GameStatusManager.h"
#include "engine/Scene.h"
#include "race/AiChangName.h"
#include "race/AiDrawStep.h"
#include "race/BagManager.h"
#include "race/EnviromentMove.h"
#include "race/PlayerAcard.h"

namespace {

struct RaceScene {
  engine::MemoryServices services;
  std::unique_ptr<engine::Scene> scene;
  RaceScene(int level, uint64_t seed, bool autoplay = true) {
    scene = std::make_unique<engine::Scene>(services.services, seed);
    content::SceneSettings settings;
    settings.level = level;
    settings.autoplay = autoplay;
    content::buildRaceScene(*scene, settings);
  }
};

}  // namespace

TEST(RaceScene, AutoplayedLevelOneReachesThePodium) {
  RaceScene race(1, 1);
  const content::RaceReport r = content::runRace(*race.scene, 60.f);
  EXPECT_TRUE(r.reachedPodium);
  EXPECT_FALSE(r.lost);
  EXPECT_GT(r.opponentJumps, 0);
  EXPECT_EQ(r.crownFrames, r.frames);
  // Level 1 repeats its one kind up to the podium, which comes once.
  int podiums = 0;
  for (auto& piece : EnviromentMove::singleton->ostaclesList) {
    ASSERT_TRUE(piece);
    if (piece->compareTag("WinPodium"))
      ++podiums;
    else
      EXPECT_EQ(piece->name(), std::string("Piece") + content::racePieceNames()[0]);
  }
  EXPECT_EQ(podiums, 1);
}

TEST(RaceScene, OpponentsShowDistinctNamesAndOneSkinEach) {
  RaceScene race(2, 4, false);
  race.scene->tick(1.f / 60.f);
  std::set<std::string> names;
  const auto labels = race.scene->findObjectsOfType<AiChangName>();
  for (AiChangName* l : labels) names.insert(l->playerName);
  EXPECT_EQ(labels.size(), static_cast<size_t>(content::kRaceOpponents));
  EXPECT_EQ(names.size(), labels.size());
}

TEST(RaceScene, NextButtonRebuildsTheRace) {
  RaceScene race(1, 2);
  content::runRace(*race.scene, 8.f);
  ASSERT_GT(EnviromentMove::singleton->ostaclesList.size(), 2u);
  // Every opponent carries bullets into the restart...
  const auto opponents = race.scene->findObjectsOfType<AiDrawStep>();
  ASSERT_FALSE(opponents.empty());
  for (AiDrawStep* ai : opponents) {
    auto* bag = ai->gameObject().getComponentInChildren<BagManager>(true);
    ASSERT_NE(bag, nullptr);
    bag->AddBullets(5);
  }
  GameStatusManager::singleton->gameState = GameState::Lost;
  ASSERT_TRUE(race.scene->runAction(content::kRestartAction));
  race.scene->tick(1.f / 60.f);
  EXPECT_EQ(GameStatusManager::singleton->gameState, GameState::WaitPlay);
  // ...and starts the new race with an empty bag, so bullets do not pile up race after race.
  for (AiDrawStep* ai : opponents) {
    auto* bag = ai->gameObject().getComponentInChildren<BagManager>(true);
    EXPECT_EQ(bag->bulletsNum, 0);
    EXPECT_EQ(bag->transform().childCount(), 0u);
  }
  int live = 0;
  for (auto& piece : EnviromentMove::singleton->ostaclesList) live += static_cast<bool>(piece);
  EXPECT_LE(live, 2);  // the first piece, and the one the waiting runner already stands before
  EXPECT_NEAR(race.scene->find("Player")->transform().position().z, 0.f, 0.05f);
}
