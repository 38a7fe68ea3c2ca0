/*
 * Covers the two components that fill a level: one puts a layout template under itself according
 * to the stored level, the other spawns cubes during play. Layouts are chosen when the scene is
 * built and again on a restart, so the tests set the stored level and the random seed before that
 * moment. The spawner is driven by the game state and by elapsed time, and its cubes are counted
 * as children of its holder.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/CreateLevel.h"
#include "core/Level.h"
#include "core/LevelObject.h"
#include "core/SpineFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "input/TapMyInput.h"
#include "modes/collectslice/CubePlayerAcard.h"

namespace {

struct LayoutScene {
  SpineFixture f;
  CreateLevel* create = nullptr;

  LayoutScene(int level, int templates, uint64_t seed = 1) {
    f.build<TapMyInput>(level);
    engine::Scene& s = *f.scene;
    // The seed is set before CreateLevel exists, since a random layout is drawn from the scene's
    // generator when the level is made.
    s.random().setSeed(seed);
    s.beginBuild();
    create = s.createObject("Levels")->addComponent<CreateLevel>();
    for (int i = 0; i < templates; ++i) {
      const std::string name = "Layout" + std::to_string(i);
      // The name is captured by value because the template runs later, when this loop's variable
      // is gone. Giving the root its template's name lets layouts() tell which one was built.
      create->obstacles.push_back(s.addTemplate({name, [name](engine::GameObject& root) {
        root.setName(name);
        root.addComponent<Level>();
      }}));
    }
    s.endBuild();
    f.frame();
  }
  std::vector<std::string> layouts() const {
    std::vector<std::string> out;
    for (Level* l : f.scene->findObjectsOfType<Level>()) out.push_back(l->gameObject().name());
    return out;
  }
};

}  // namespace

TEST(LevelObjects, TheStoredLevelPicksItsLayoutOrARandomOneBeyondTheTemplates) {
  LayoutScene third(3, 5);
  // Levels count from 1 and templates from 0, so level 3 takes Layout2. Level 9 has no template
  // among the five and falls to the random pick.
  EXPECT_EQ(third.layouts(), std::vector<std::string>{"Layout2"});
  EXPECT_EQ(third.f.scene->find("Layout2")->transform().parent(), &third.create->transform());

  std::set<std::string> seen;
  // The seeds are fixed, so the outcome is the same on each run; twelve of them give room for more
  // than one layout to turn up.
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    LayoutScene ninth(9, 5, seed);
    ASSERT_EQ(ninth.layouts().size(), 1u);
    seen.insert(ninth.layouts()[0]);
  }
  EXPECT_GT(seen.size(), 1u);  // the pick is random, always among the five
  for (const std::string& name : seen) EXPECT_EQ(name.rfind("Layout", 0), 0u);
}

TEST(LevelObjects, ARestartReplacesTheLayoutInTheSameCall) {
  LayoutScene scene(2, 5);
  ASSERT_EQ(scene.layouts(), std::vector<std::string>{"Layout1"});
  scene.f.levels->levelAddOne();
  scene.f.levels->ReStartLevel();
  // Checked before another frame is stepped: the old Layout1 must no longer be found when
  // ReStartLevel returns, or two layouts would overlap for a frame. The level rose from 2 to 3,
  // hence Layout2.
  EXPECT_EQ(scene.layouts(), std::vector<std::string>{"Layout2"});
  scene.f.frame();
  EXPECT_EQ(scene.layouts(), std::vector<std::string>{"Layout2"});
}

TEST(LevelObjects, NoTemplatesBuildNothing) {
  LayoutScene scene(1, 0);
  EXPECT_TRUE(scene.layouts().empty());
  scene.f.levels->ReStartLevel();
  EXPECT_TRUE(scene.layouts().empty());
}

TEST(LevelObjects, TheSpawnerMakesThreeCubesOnItsFirstTurnThenOneEvery1_8Seconds) {
  SpineFixture f;
  f.build<TapMyInput>();
  engine::Scene& s = *f.scene;
  engine::GameObject* cam = s.createObject("Main Camera");
  cam->setTag("MainCamera");
  cam->transform().setPosition(engine::Vec3(0.f, 3.f, -10.f));
  cam->addComponent<engine::Camera>();
  s.beginBuild();
  engine::GameObject* holder = s.createObject("Spawner");
  auto* spawner = holder->addComponent<LevelObject>();
  engine::GameObject* runner = s.createObject("Runner", holder);
  runner->transform().setPosition(engine::Vec3(0.f, 0.f, 7.f));
  runner->addComponent<CubePlayerAcard>();
  spawner->bounceCubeBase = s.addTemplate({"Bounce", [](engine::GameObject& root) {
    root.setName("Bounce");
    root.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Box);
  }});
  spawner->bombCubeBase = s.addTemplate({"Bomb", [](engine::GameObject& root) { root.setName("Bomb"); }});
  auto red = engine::Material::make(engine::Vec4(1.f, 0.f, 0.f, 1.f));
  spawner->materials = {red};
  s.endBuild();

  // The runner is a child of the same holder, so it is taken off the count. The holder is read
  // anew at each call.
  auto cubes = [&] { return static_cast<int>(holder->transform().childCount()) - 1; };
  f.frames(30);
  EXPECT_EQ(cubes(), 0);  // idle until play
  f.gsm->gameState = GameState::Play;
  f.frame();
  EXPECT_EQ(cubes(), 3);
  for (engine::Transform* t : holder->transform().children()) {
    // Skips the runner and any bomb, whose template has no renderer to check.
    if (t->gameObject().name() != "Bounce") continue;
    EXPECT_EQ(t->gameObject().getComponent<engine::MeshRenderer>()->material, red);
    EXPECT_FLOAT_EQ(t->position().z, 7.f);  // at the runner's z
  }
  // With the triple's frame as zero, 89 frames reach 1.78 s and two more reach 1.82 s, so the
  // fourth cube has to fall between the two checks.
  f.frames(89);  // 1.78 s
  EXPECT_EQ(cubes(), 3);
  f.frames(2);
  EXPECT_EQ(cubes(), 4);
  f.gsm->gameState = GameState::Lost;
  // Four seconds are more than two spawn intervals, so a timer that kept spawning outside play
  // would show here.
  f.frames(200);
  EXPECT_EQ(cubes(), 4);  // paused outside play, and no second triple spawn afterwards
  f.gsm->gameState = GameState::Play;
  f.frame();
  // The first frame back in play adds one cube: 4 becomes 5, not 7 as a repeated opening triple
  // would give.
  EXPECT_EQ(cubes(), 5);
}
