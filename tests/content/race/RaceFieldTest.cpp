// The race's field: each opponent runs at its own pace, drawn from the scene's random within 8 % of
// the running clip, from its own place along the track, so the racers spread out.

#include <gtest/gtest.h>

#include <set>

#include "content/race/RacerPace.h"
#include "content/race/RaceScene.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"

namespace {

std::vector<content::RacerPace*> field(engine::Scene& s) { return s.findObjectsOfType<content::RacerPace>(); }

TEST(RaceField, OpponentsTakeTheirOwnPaceAndPlaceEachRace) {
  engine::MemoryServices services;
  engine::Scene scene(services.services, 3);
  content::SceneSettings settings;
  settings.level = 2;
  content::buildRaceScene(scene, settings);
  scene.tick(1.f / 60.f);
  ASSERT_EQ(field(scene).size(), static_cast<size_t>(content::kRaceOpponents));
  std::set<float> paces, places;
  for (content::RacerPace* p : field(scene)) {
    EXPECT_GE(p->pace, 1.f - content::RacerPace::kPaceSpread);
    EXPECT_LE(p->pace, 1.f + content::RacerPace::kPaceSpread);
    EXPECT_EQ(p->gameObject().getComponent<engine::Animator>()->getFloat(content::RacerPace::kPaceParameter), p->pace);
    EXPECT_EQ(p->transform().position().x, 0.f) << "the lane rule stays";
    paces.insert(p->pace);
    places.insert(p->transform().position().z);
  }
  EXPECT_EQ(paces.size(), field(scene).size());
  EXPECT_EQ(places.size(), field(scene).size());
  // Same seed, same field.
  engine::MemoryServices services2;
  engine::Scene again(services2.services, 3);
  content::buildRaceScene(again, settings);
  again.tick(1.f / 60.f);
  for (size_t i = 0; i < field(scene).size(); ++i) EXPECT_EQ(field(again)[i]->pace, field(scene)[i]->pace);
}

}  // namespace
