// The racers' name tags in the drawing race, headless, on a phone-shaped screen: the tags keep out
// of the HUD band, off one another and off the player's runner, each rank sits on its name's row,
// tags clear the crown, and they are gone once the race is over.

#include <gtest/gtest.h>

#include "content/race/RaceOpponents.h"
#include "content/race/RaceScene.h"
#include "content/common/Scaffold.h"
#include "core/GameStatusManager.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Labels.h"
#include "race/AiChangName.h"
#include "race/CrowCircle.h"
#include "race/PlayerAcard.h"

namespace {

// A race that plays itself from a fixed seed, so a given level and running time can be examined
// without any touch input. The services come first because the scene is built on them and must be
// destroyed before them.
struct Race {
  engine::MemoryServices services;
  std::unique_ptr<engine::Scene> scene;
  explicit Race(int level) {
    scene = std::make_unique<engine::Scene>(services.services, 1);
    // Set before the scene is built, so anything laid out during the build already sees this size.
    // Its height is the 1920 that the HUD band is checked against.
    scene->input().setScreenSize({1080.f, 1920.f});
    content::SceneSettings settings;
    settings.level = level;
    settings.autoplay = true;
    content::buildRaceScene(*scene, settings);
  }
  void run(float seconds) {
    for (float t = 0.f; t < seconds; t += 1.f / 60.f) scene->tick(1.f / 60.f);
  }
  content::RaceNameTags& tags() { return *scene->findObjectOfType<content::RaceNameTags>(); }
};

// One snapshot to examine: the level to load and how long to let it run first.
struct Moment {
  int level;
  float seconds;
};

class RaceNameTagsAt : public ::testing::TestWithParam<Moment> {};

TEST_P(RaceNameTagsAt, StayClearOfTheHudTheCrownsAndOneAnother) {
  const Moment m = GetParam();
  Race race(m.level);
  race.run(m.seconds);
  content::RaceNameTags& tags = race.tags();
  engine::Camera* cam = engine::Camera::main(*race.scene);
  ASSERT_NE(cam, nullptr);
  const float band = tags.bandBottom();
  EXPECT_LT(band, 1920.f);  // the coin counter at least hangs from the top

  // The player's runner, feet to crown.
  content::RaceNameTags::Box player;
  for (PlayerAcard* p : race.scene->findObjectsOfType<PlayerAcard>())
    if (p->gameObject().compareTag("Player")) {
      // Two opposite corners are projected, 0.3 to either side and 1.7 from feet to top. The min
      // and max below then order them, so the box is valid whichever way round they land on
      // screen.
      const engine::Vec3 feet = p->transform().position(), side = cam->transform().right() * 0.3f;
      const engine::Vec3 a = cam->worldToScreen(feet - side);
      const engine::Vec3 c = cam->worldToScreen(feet + engine::Vec3(0.f, 1.7f, 0.f) + side);
      player = {{std::min(a.x, c.x), std::min(a.y, c.y)}, {std::max(a.x, c.x), std::max(a.y, c.y)}};
    }

  int visible = 0;
  const auto& all = tags.tags();
  for (size_t i = 0; i < all.size(); ++i) {
    const auto& t = all[i];
    // Tags without a racer or faded below 0.01 count as hidden; the pair check and the fade test
    // use the same threshold.
    if (!t.racer || t.alpha < 0.01f) continue;
    ++visible;
    EXPECT_LE(t.box.max.y, band + 0.5f) << "tag " << i << " reaches into the HUD band";
    // Starting at i + 1 compares each pair once and never a tag with itself.
    for (size_t j = i + 1; j < all.size(); ++j)
      if (all[j].racer && all[j].alpha >= 0.01f) {
        EXPECT_FALSE(t.box.overlaps(all[j].box, 0.f)) << i << " on " << j;
      }

    PlayerAcard& racer = *t.racer;
    // The player's own tag is exempt, since this rule is about the other racers' tags covering the
    // runner.
    if (!racer.gameObject().compareTag("Player")) {
      EXPECT_FALSE(t.box.overlaps(player, 0.f)) << "tag " << i << " over the player's runner";
    }
    // The rank reads on the name's row, after it.
    engine::TextLabel* rank = racer.orderText.get();
    ASSERT_NE(rank, nullptr);
    const engine::Vec3 r = cam->worldToScreen(rank->transform().position());
    if (AiChangName* names = racer.gameObject().getComponentInChildren<AiChangName>()) {
      const engine::Vec3 n = cam->worldToScreen(names->playerNameText->transform().position());
      EXPECT_NEAR(r.y, n.y, 1.f);
      EXPECT_GT(r.x, n.x);
    }
    // Nothing of the tag sits over the racer's own crown.
    auto* crown = racer.gameObject().getComponent<CrowCircle>();
    // A racer may have no crown, or one that is switched off, and then there is nothing to keep
    // clear of.
    if (crown && crown->crown && crown->crown->activeInHierarchy()) {
      const engine::Vec3 c = crown->crown->transform().position();
      // The crown is taken as a box 0.4 wide, reaching from 0.1 below its position to 0.15 above
      // it.
      const engine::Vec3 lo = cam->worldToScreen(c - engine::Vec3(0.f, 0.1f, 0.f) - cam->transform().right() * 0.2f);
      const engine::Vec3 hi = cam->worldToScreen(c + engine::Vec3(0.f, 0.15f, 0.f) + cam->transform().right() * 0.2f);
      const content::RaceNameTags::Box crownBox{{lo.x, lo.y}, {hi.x, hi.y}};
      EXPECT_FALSE(t.box.overlaps(crownBox, 0.f)) << "tag " << i << " on its crown";
    }
  }
  // Without this the test would pass with every tag hidden, as the loop would skip them all.
  EXPECT_GT(visible, 0);
}

// Level 1 is sampled at five moments from 1 to 14 seconds, because the racers' positions change as
// the race goes on; level 5 is sampled once.
INSTANTIATE_TEST_SUITE_P(Race, RaceNameTagsAt,
                         ::testing::Values(Moment{1, 1.f}, Moment{1, 6.f}, Moment{1, 9.f}, Moment{1, 12.f}, Moment{1, 14.f},
                                           Moment{5, 6.f}));

TEST(RaceNameTags, FadeOutOnceTheRaceIsOver) {
  Race race(1);
  race.run(2.f);
  ASSERT_NE(GameStatusManager::singleton, nullptr);
  // The win is set by hand after two seconds of racing, so the test does not depend on who reaches
  // the finish. The next 1.5 seconds are the time allowed for the fade.
  GameStatusManager::singleton->gameState = GameState::WinPass;
  race.run(1.5f);
  for (const auto& t : race.tags().tags()) EXPECT_LT(t.alpha, 0.01f);
  for (engine::TextLabel* label : race.scene->findObjectsOfType<engine::TextLabel>())
    if (label->drawOnTop) {
      // Zero alpha is not enough: labels drawn on top must also be disabled.
      EXPECT_FALSE(label->enabled()) << label->gameObject().name() << " " << label->text << " state "
                                     << static_cast<int>(GameStatusManager::singleton->gameState);
    }
}

}  // namespace
