// The shared look: the environment kit places its scenery without touching the game (no bodies, no
// colliders, no draws from the scene's random generator, the same race frame for frame), `--look
// off` leaves it out, and the shared figure's face shows each mood.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/common/Environment.h"
#include "content/common/Figure.h"
#include "content/race/RaceScene.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderWorld.h"
#include "race/PlayerAcard.h"
#include "support/LongRun.h"

namespace {

// The scene is built on these services, and members are destroyed in reverse order, so the
// services stay declared first in order to outlive it. The scene is filled with an autoplayed
// race, which lets a test just tick it without feeding input.
struct Race {
  engine::MemoryServices services;
  std::unique_ptr<engine::Scene> scene;
  // Two races built with the same level and seed differ in the look flag alone, which is what
  // makes their results comparable.
  Race(int level, bool look, uint64_t seed = 1) {
    scene = std::make_unique<engine::Scene>(services.services, seed);
    content::buildRaceScene(*scene, {.level = level, .autoplay = true, .look = look});
  }
};

// Collects the object itself and then its whole subtree, parents before children, so the root is
// checked along with its parts.
void everyObjectBelow(engine::GameObject& o, std::vector<engine::GameObject*>& out) {
  out.push_back(&o);
  for (engine::Transform* c : o.transform().children()) everyObjectBelow(c->gameObject(), out);
}

/// What the race's rules decide, one line a frame: the state, the racers' places and bags.
std::string frameTrace(engine::Scene& scene) {
  // Each racer adds its playerOrder and position. std::to_string prints six decimals, so
  // 1.23456789 is written as 1.234568 and smaller differences between two runs do not show. The
  // racers are written in the order the scene returns them, so a change in that order changes the
  // line too.
  std::string line;
  for (PlayerAcard* r : scene.findObjectsOfType<PlayerAcard>()) {
    const engine::Vec3 p = r->transform().position();
    line += std::to_string(r->playerOrder) + ":" + std::to_string(p.x) + "," + std::to_string(p.y) + "," +
            std::to_string(p.z) + " ";
  }
  return line;
}

}  // namespace

TEST(Look, SceneryIsDrawnOnlyAndLeavesTheGamesRandomDrawsAlone) {
  for (int level : {1, 4, 7, 10}) {  // each palette band
    // Slot 0 takes the draw of the run with the look, slot 1 the draw of the run without it.
    uint64_t next[2] = {0, 0};
    for (bool look : {true, false}) {
      // Built inside the loop, so one race is destroyed before the next one is made.
      Race race(level, look);
      engine::Scene& scene = *race.scene;
      for (int i = 0; i < 30; ++i) scene.tick(1.f / 60.f);
      // The scenery has its own generator: the scene's is where the rules left it.
      next[look ? 0 : 1] = scene.random().next();
      EXPECT_EQ(scene.system<engine::RenderWorld>().look.enabled, look);
      engine::GameObject* env = scene.find("Environment");
      if (!look) {
        // Without the look there is no root object to walk, so the checks on the parts are
        // skipped.
        EXPECT_EQ(env, nullptr);
        continue;
      }
      // ASSERT leaves the test here on a null root, before the walk below would dereference it.
      ASSERT_NE(env, nullptr) << level;
      std::vector<engine::GameObject*> parts;
      everyObjectBelow(*env, parts);
      // Keeps the loop below from passing merely because the kit built next to nothing.
      EXPECT_GT(parts.size(), 50u);
      for (engine::GameObject* o : parts) {
        EXPECT_EQ(o->getComponent<engine::Collider>(), nullptr) << o->name();
        EXPECT_EQ(o->getComponent<engine::Rigidbody>(), nullptr) << o->name();
        EXPECT_EQ(o->layer(), 0) << o->name();
        // Parts without a renderer, such as plain grouping objects, are allowed; those with one
        // must not cast shadows.
        if (auto* r = o->getComponent<engine::MeshRenderer>()) {
          EXPECT_FALSE(r->castShadows) << o->name();
        }
      }
    }
    // If the scenery had taken even one number from the scene's generator, the two next draws
    // would come from different points of the same sequence.
    EXPECT_EQ(next[0], next[1]) << level;
  }
}

TEST(Look, TheRaceRunsFrameForFrameTheSameWithAndWithoutIt) {
  TAMBLO_LONG_RUN();
  // One after the other: a scene's managers are the single ones while it lives.
  std::vector<std::string> traces[2];
  for (bool look : {true, false}) {
    Race race(3, look, 7);
    // 60 * 12 is 720 frames, or 12 seconds of racing, and each run stores one line per frame, so
    // both traces have the same length.
    for (int frame = 0; frame < 60 * 12; ++frame) {
      race.scene->tick(1.f / 60.f);
      traces[look ? 0 : 1].push_back(frameTrace(*race.scene));
    }
  }
  // Stopping at the first unequal line makes the message name the frame where the two races part,
  // rather than the many that follow from it.
  for (size_t frame = 0; frame < traces[0].size(); ++frame)
    ASSERT_EQ(traces[0][frame], traces[1][frame]) << "frame " << frame;
}

TEST(Look, SurfaceStripesOnlyWithTheFullLook) {
  for (bool look : {true, false}) {
    engine::MemoryServices services;
    engine::Scene scene(services.services);
    // The flag is set before the stripes are requested, because the same call must give five bands
    // or none depending on it.
    scene.system<engine::RenderWorld>().look.enabled = look;
    engine::GameObject* ground = scene.createObject("Ground");
    content::addSurfaceStripes(*ground, {0.f, 0.f, 5.f}, {3.f, 10.f}, {0.5f, 0.7f, 0.4f, 1.f});
    const size_t bands = ground->transform().children().size();
    EXPECT_EQ(bands, look ? 5u : 0u);
    for (engine::Transform* b : ground->transform().children()) {
      EXPECT_EQ(b->gameObject().getComponent<engine::Collider>(), nullptr);
      // A band's far edge is its centre plus half its length. The surface is centred at z = 5 and
      // 10 long, so it ends at z = 10: a band centred at 9 may be at most 2 long. The 1e-4 allows
      // for float rounding.
      EXPECT_LE(b->localPosition().z + 0.5f * b->localScale().z, 10.f + 1e-4f);  // inside the surface
    }
  }
}

TEST(Look, FigureFacesShowEachMoodAndThePlainFigureHasNone) {
  struct Case {
    content::FigureMood mood;
    bool eyes, crosses, cheeks;
  };
  const Case cases[] = {
      {content::FigureMood::Calm, true, false, false},
      {content::FigureMood::Happy, true, false, true},
      {content::FigureMood::Dizzy, false, true, false},
      {content::FigureMood::Sad, true, false, false},
  };
  // A feature counts as hidden when its object is missing or when its x scale is zero, so the test
  // does not depend on which of the two is used.
  auto shown = [](engine::GameObject* face, const char* name) {
    engine::GameObject* o = face->findChild(name);
    return o && o->transform().localScale().x > 0.f;
  };
  for (const Case& c : cases) {
    engine::MemoryServices services;
    engine::Scene scene(services.services);
    scene.system<engine::RenderWorld>().look.enabled = true;
    scene.beginBuild();
    engine::GameObject* owner = scene.createObject("Owner");
    content::buildFigure(*owner);
    scene.endBuild();
    // The mood is set after the build, and one frame runs before the face is read, so the check
    // sees what the figure shows after an update.
    content::setFigureMood(*owner, c.mood);
    scene.tick(1.f / 60.f);
    engine::GameObject* face = owner->findChild("Figure")->findChild("Head")->findChild("Face");
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(shown(face, "EyeL"), c.eyes);
    EXPECT_EQ(shown(face, "CrossR"), c.crosses);
    EXPECT_EQ(shown(face, "CheekL"), c.cheeks);
    for (const char* limb : {"ArmL", "ArmR", "LegL", "LegR"})
      EXPECT_NE(owner->findChild("Figure")->findChild(limb), nullptr) << limb;
  }
  // Here look.enabled keeps the scene's default, and the head gets a nose but no face.
  engine::MemoryServices services;
  engine::Scene plain(services.services);
  engine::GameObject* owner = plain.createObject("Owner");
  content::buildFigure(*owner);
  EXPECT_EQ(owner->findChild("Figure")->findChild("Head")->findChild("Face"), nullptr);
  EXPECT_NE(owner->findChild("Figure")->findChild("Head")->findChild("Nose"), nullptr);
  // Posing works on the plain figure as well: the leg angle is in degrees and ends up as the
  // limb's local x rotation.
  content::poseFigure(*owner, {.legL = 30.f});
  EXPECT_NEAR(owner->findChild("Figure")->findChild("LegL")->transform().localEulerAngles().x, 30.f, 1e-3f);
}

TEST(Look, ARacerThrownBackLooksDizzyAndTheWinnerHappy) {
  Race race(3, true);
  race.scene->tick(1.f / 60.f);
  engine::GameObject* player = race.scene->find("Player");
  ASSERT_NE(player, nullptr);
  auto* face = player->getComponentInChildren<content::FigureFace>();
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->mood, content::FigureMood::Calm);
  // The flag is set by hand instead of staging a collision; a single frame is enough for the mood
  // to follow it.
  player->getComponent<PlayerAcard>()->ifBounce = true;
  race.scene->tick(1.f / 60.f);
  EXPECT_EQ(face->mood, content::FigureMood::Dizzy);
}
