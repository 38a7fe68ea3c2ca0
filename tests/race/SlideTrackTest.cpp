// The sliding scenes' track builder: the podium straight after the first piece, at its "StartPedal".

#include <gtest/gtest.h>

#include "core/GameData.h"
#include "engine/render/Renderer.h"
#include "race/BagManager.h"
#include "race/PlayerAcard.h"
#include "race/RaceTestFixture.h"
#include "race/SlideeEnviromentMove.h"

using engine::Vec3;

TEST(SlideTrack, PodiumFollowsTheFirstPieceAtItsPedalOnce) {
  RaceFixture f(1);
  engine::Scene& s = f.s();
  auto* player = s.createObject(GameData::playerName);
  player->setTag("Player");
  auto* racer = player->addComponent<PlayerAcard>();
  auto* track = s.createObject("Track")->addComponent<SlideeEnviromentMove>();
  track->obstacles.push_back(s.addTemplate({"Slope", [](engine::GameObject& root) {
    auto* pedal = root.scene().createObject("StartPedal", &root);
    pedal->transform().setLocalPosition({0.f, -3.f, 12.f});
    pedal->transform().setLocalScale({4.f, 0.2f, 6.f});
  }}));
  track->podiumObstacle = s.addTemplate({"Podium", [](engine::GameObject& root) {
    root.setTag("WinPodium");
    auto* pedal = root.scene().createObject("StartPedal", &root);
    pedal->transform().setLocalScale({4.f, 0.5f, 8.f});
    pedal->addComponent<engine::MeshRenderer>(engine::PrimitiveType::Box);
  }});
  f.frame();
  ASSERT_EQ(track->PlayerObj.get(), player);
  ASSERT_EQ(track->ostaclesList.size(), 2u);
  engine::GameObject* podium = track->nowObstacles.get();
  ASSERT_TRUE(podium->compareTag("WinPodium"));
  // At the pedal (0, -3, 12), no drop, 0.5 x 6 + 4 further, then half the podium pedal's depth (8).
  const Vec3 p = podium->transform().position();
  EXPECT_NEAR(p.y, -3.f, 1e-5f);
  EXPECT_NEAR(p.z, 12.f + 3.f + 4.f + 4.f, 1e-5f);
  f.frames(5);
  EXPECT_EQ(track->ostaclesList.size(), 2u);

  // The restart leaves the player's racer where it is.
  f.frame();
  player->transform().setPosition(Vec3(0.f, 0.f, 9.f));
  racer->playerOrder = 0;
  track->ResetLevel();
  EXPECT_NEAR(player->transform().position().z, 9.f, 1e-5f);
  EXPECT_EQ(racer->playerOrder, 0);
  EXPECT_FLOAT_EQ(track->levelLong, 3.f);
}
