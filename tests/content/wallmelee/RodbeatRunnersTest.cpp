// The runners of the rod-beat stage in their real scene: a friend that reaches the fighter ends one
// episode there and stays put; a red chaser runs a friend down, knocks it out, and the friend
// tumbles over and vanishes in a puff that goes too; both run their fallback while they are led, or
// the scene's policy when it has one.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "content/wallmelee/WallcourseFigures.h"
#include "engine/agents/AgentLoop.h"
#include "engine/agents/Policy.h"
#include "engine/animation/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "modes/learned/TorchAiAgent.h"
#include "modes/learned/TorchRunnerAiCharacter.h"
#include "modes/learned/TorchRunnerAiPersonControl.h"
#include "race/BadAi.h"
#include "race/RayHitObject.h"
#include "tests/content/wallmelee/CourseRun.h"

using namespace wallrun;

namespace {

/// A runner of `t` thrown out by the first wall, placed `ahead` units before the fighter in its lane.
engine::GameObject* place(Course& c, const engine::Template& t, float ahead) {
  if (c.live<Wall>().empty()) c.frames(2);  // the course is laid out in its first frame
  EXPECT_FALSE(c.live<Wall>().empty());
  Wall* wall = c.live<Wall>().front();
  RodBeatAcard* fighter = c.scene.findObjectOfType<RodBeatAcard>();
  const engine::Vec3 at = fighter->transform().position() + engine::Vec3(0.f, 0.f, ahead);
  return c.scene.instantiate(t, at, engine::kIdentity, &wall->transform());
}

int objectsNamed(Course& c, const std::string& name) {
  int n = 0;
  for (size_t i = 0; i < c.scene.objectCount(); ++i)
    n += !c.scene.object(i)->isDestroying() && c.scene.object(i)->name() == name;
  return n;
}

}  // namespace

TEST(RodbeatRunners, AFriendReachingTheFighterEndsOneEpisodeAndStaysWhereItIs) {
  Course c(false, 0, 1, "rodbeat");
  engine::GameObject* friendRunner = place(c, *content::friendlyRunnerTemplate(c.scene), 1.5f);
  c.seconds(1.5f);
  auto* agent = friendRunner->getComponent<TorchAiAgent>();
  ASSERT_NE(agent, nullptr);
  EXPECT_GT(agent->decisions(), 10);  // its fallback runs, ten times a second
  EXPECT_EQ(agent->episodesEnded(), 1);
  ASSERT_FALSE(agent->episodes().empty());
  EXPECT_EQ(agent->episodes().back().cause, "reached");
  const engine::Vec3 fighter = c.scene.findObjectOfType<RodBeatAcard>()->transform().position();
  const engine::Vec3 here = friendRunner->transform().position();
  EXPECT_LT(glm::length(engine::Vec3(here.x - fighter.x, 0.f, here.z - fighter.z)), 1.f);  // not sent back
  // It stands beside the fighter: no further episode ends while it stays in reach.
  c.seconds(1.f);
  EXPECT_EQ(agent->episodesEnded(), 1);
}

TEST(RodbeatRunners, AChaserKnocksAFriendOutWhichTumblesAndVanishesInAPuff) {
  Course c(false, 0, 1, "rodbeat");
  engine::GameObject* friendRunner = place(c, *content::friendlyRunnerTemplate(c.scene), 1.f);
  engine::GameObject* chaser = place(c, *content::hostileRunnerTemplate(c.scene), 4.f);
  ASSERT_NE(chaser->getComponent<BadAi>(), nullptr);
  ASSERT_NE(chaser->getComponent<TorchAiAgent>(), nullptr);
  const RayHitObject* fan = chaser->getComponent<RayHitObject>();
  ASSERT_NE(fan, nullptr);
  EXPECT_EQ(fan->Angles, (std::vector<float>{-20.f, 0.f, 20.f}));
  EXPECT_EQ(fan->CollisionLayer, 1u << content::kWallRunnerLayer);
  auto* control = friendRunner->getComponent<TorchRunnerAiPersonControl>();
  bool seen = false;
  for (int i = 0; i < 6 * 60 && !control->ifDie; ++i) {
    c.frames(1);
    seen = seen || fan->hitObject.get() == friendRunner;
  }
  ASSERT_TRUE(control->ifDie) << "the chaser never reached its friend";
  EXPECT_TRUE(seen);  // its rays saw the friend ahead before the bump
  EXPECT_EQ(chaser->getComponent<BadAi>()->target.get(), friendRunner);
  // It tumbles over backwards, its limbs still.
  c.seconds(0.6f);
  EXPECT_FALSE(friendRunner->getComponent<engine::Animator>()->isActiveAndEnabled());
  const engine::Vec3 up = friendRunner->findChild("Figure")->transform().localRotation() * engine::Vec3(0.f, 1.f, 0.f);
  EXPECT_LT(up.y, 0.5f);  // lying, not standing
  EXPECT_LT(up.z, -0.5f);  // over on its back
  // Then a puff where it lay, and it is gone; the puff goes soon after.
  c.seconds(1.5f);
  EXPECT_EQ(objectsNamed(c, "KnockOutPuff"), 1);
  EXPECT_TRUE(c.live<RodBeatAi>().empty());
  c.seconds(1.f);
  EXPECT_EQ(objectsNamed(c, "KnockOutPuff"), 0);
  // Its target gone, the chaser stands.
  EXPECT_EQ(chaser->getComponent<TorchRunnerAiPersonControl>()->v, 0.f);
}

TEST(RodbeatRunners, AHandMadeOneLayerPolicyDrivesEveryRunnerOfTheStage) {
  // Always steering 2 (to the left) and speed 1 (one step faster), whatever it sees.
  std::string w = "[";
  for (int i = 0; i < 108; ++i) w += i ? ",0" : "0";
  w += "]";
  auto parsed = engine::parsePolicy(
      R"({"format":"tamblo-policy","version":1,"made":{"by":"hand"},"observations":12,"branches":[6,3],)"
      R"("layers":[{"inputs":12,"outputs":9,"activation":"linear","weights":)" +
          w + R"(,"bias":[0,0,1,0,0,0,0,1,0]}]})",
      nullptr);
  ASSERT_TRUE(std::holds_alternative<engine::Policy>(parsed));
  Course c(false, 0, 1, "rodbeat");
  c.scene.system<engine::AgentLoop>().setPolicy(std::make_shared<const engine::Policy>(std::get<engine::Policy>(parsed)));
  engine::GameObject* friendRunner = place(c, *content::friendlyRunnerTemplate(c.scene), 6.f);
  engine::GameObject* chaser = place(c, *content::hostileRunnerTemplate(c.scene), 12.f);
  c.seconds(0.5f);
  for (engine::GameObject* runner : {friendRunner, chaser}) {
    auto* agent = runner->getComponent<TorchAiAgent>();
    EXPECT_GT(agent->decisions(), 0);
    EXPECT_TRUE(agent->decidedByPolicy());
    EXPECT_EQ(agent->lastActions(), (std::vector<int>{2, 1}));
    EXPECT_EQ(runner->getComponent<TorchRunnerAiPersonControl>()->h, -1.f);
  }
  // The legs are told to go left (a friend still faces the fighter it follows).
  EXPECT_LT(friendRunner->getComponent<TorchRunnerAiCharacter>()->lastMove.x, -0.5f);
}
