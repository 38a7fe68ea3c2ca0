/*
 * Runs single chase episodes without the level flow and reports how each ended. A seed fixes the
 * start places and the random streams; runChaseEpisode builds a fresh scene from it, lets a policy
 * or a baseline brain drive the chaser against the scripted evader, and ticks until the agent's
 * first episode ends or time runs out. The helpers around it derive the seeds, choose the evader
 * and supply a hand-written policy to compare with.
 */
#include "content/chase/ChaseTraining.h"

#include <memory>

#include "core/GameStatusManager.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "engine/agents/Policy.h"
#include "engine/physics/Rigidbody.h"
#include "modes/learned/TorchRunnerAiCharacter.h"
#include "modes/learned/TorchRunnerAiPersonControl.h"

namespace content {

namespace {
using engine::Vec3;

// Scrambles all 64 bits (the SplitMix64 step), so neighbouring inputs such as episodes 1 and 2
// give unrelated values. Unsigned overflow simply wraps here.
uint64_t mix(uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}
}  // namespace

uint64_t trainingEpisodeSeed(uint64_t seed, int generation, int episode) {
  // Mixing between the two numbers keeps their order significant: generation 1, episode 2 is not
  // hashed like generation 2, episode 1. The remainder keeps the result under the held-out range,
  // though two episodes may share a seed.
  const uint64_t h = mix(mix(mix(seed) ^ static_cast<uint64_t>(generation)) ^ static_cast<uint64_t>(episode));
  return h % kHeldOutSeedBase;
}

float evaderSpeed(EvaderKind kind) {
  switch (kind) {
    case EvaderKind::Moving: return kChaseHeroSpeed;
    case EvaderKind::Slow: return kSlowEvaderSpeed;
    case EvaderKind::Standing: return 0.f;
  }
  return kChaseHeroSpeed;
}

const char* evaderName(EvaderKind kind) {
  switch (kind) {
    case EvaderKind::Moving: return "moving";
    case EvaderKind::Slow: return "slow";
    case EvaderKind::Standing: return "standing";
  }
  return "moving";
}

EvaderKind trainingEvader(int episode) {
  // The remainder of a negative number is negative in C++, so 4 is added: -1 becomes 3, a moving
  // evader. Episodes 0 to 3 give standing, slow, moving, moving.
  switch (((episode % 4) + 4) % 4) {
    case 0: return EvaderKind::Standing;
    case 1: return EvaderKind::Slow;
    default: return EvaderKind::Moving;
  }
}

EpisodeStart episodeStart(uint64_t episodeSeed) {
  // Setting the lowest bit keeps the generator's seed from being zero.
  engine::Random dice(mix(episodeSeed) | 1u);
  const float r = kChaseHalf - ScriptedEvader::kEdgeClear;
  EpisodeStart s;
  s.hero = Vec3(dice.range(-r, r), 0.f, dice.range(-r, r));
  // Only the chaser is redrawn when the two are too close; the bound on tries guarantees an end.
  for (int tries = 0; tries < 1000; ++tries) {
    s.chaser = Vec3(dice.range(-r, r), 0.f, dice.range(-r, r));
    if (glm::length(s.chaser - s.hero) >= kEpisodeStartApart) return s;
  }
  // Unreachable on a 14-unit square, but never fewer than 5 units apart.
  s.chaser = Vec3(s.hero.x > 0.f ? -r : r, 0.f, s.hero.z > 0.f ? -r : r);
  return s;
}

engine::Policy handPursuer() {
  engine::Policy p;
  p.observations = 12;
  p.branches = {6, 3};
  engine::PolicyLayer l;
  l.inputs = 12;
  l.outputs = 9;
  l.activation = engine::Activation::Linear;
  l.weights.assign(12 * 9, 0.f);
  l.bias.assign(9, 0.f);
  // Weights are stored output by output, 12 inputs each. With the hero at x 3, z 1 from the
  // chaser, unscaled, outputs 1, 2, 4 and 5 score 3, -3, 1 and -1, so output 1 is largest.
  auto w = [&l](int out, int in, float v) { l.weights[static_cast<size_t>(out * 12 + in)] = v; };
  // Outputs 1 / 2: h = +1 / -1 from dx = hero.x - x; 4 / 5: v = +1 / -1 from dz.
  w(1, 0, 1.f), w(1, 3, -1.f), w(2, 0, -1.f), w(2, 3, 1.f);
  w(4, 2, 1.f), w(4, 5, -1.f), w(5, 2, -1.f), w(5, 5, 1.f);
  // One of outputs 1 and 2 is always at least 0, so choices 0 and 3 at -0.2 can never score
  // highest.
  l.bias[0] = l.bias[3] = -0.2f;
  l.bias[7] = 1.f;  // speed up
  p.layers.push_back(l);
  return p;
}

ChaseEpisode runChaseEpisode(const engine::Policy* policy, ChaseBrain brain, uint64_t episodeSeed, float seconds,
                             EvaderKind evaderKind) {
  engine::MemoryServices services;
  engine::Scene scene(services.services, episodeSeed + 1);
  scene.beginBuild();
  // No level flow: the state is held at Play.
  auto* gsm = scene.createObject("Managers")->addComponent<GameStatusManager>();
  gsm->gameState = GameState::Play;
  buildChaseIsland(scene);
  const EpisodeStart start = episodeStart(episodeSeed);
  engine::GameObject* hero = buildChaseHero(scene, start.hero);
  auto* evader = hero->addComponent<ScriptedEvader>();
  // Different constants give the evader and the chaser separate streams, so the chaser's random
  // draws do not use up the evader's.
  evader->dice.setSeed(mix(episodeSeed ^ 0x5eedull) | 1u);
  evader->speed = evaderSpeed(evaderKind);
  engine::Handle<ScriptedEvader> walk(evader);
  hero->getComponent<HeroPace>()->move = [walk] {
    if (ScriptedEvader* e = walk.get()) e->Step();
  };
  engine::GameObject* chaser = buildChaser(scene, *hero, start.chaser, "Chaser1");
  evader->chasers.emplace_back(chaser);
  auto* agent = chaser->getComponent<ChaserAgent>();
  agent->training = true;
  agent->brain = brain;
  agent->dice.setSeed(mix(episodeSeed ^ 0xd1ceull) | 1u);
  // An aliasing pointer with no owner: it never deletes the policy, so the caller must keep it
  // alive until this returns. Without a policy the brain set above decides.
  if (policy) agent->policy = std::shared_ptr<const engine::Policy>(std::shared_ptr<const engine::Policy>(), policy);
  // The episode start (the agent's reset through its lead): both at the seed's places, at rest.
  engine::Handle<engine::GameObject> heroHandle(hero);
  engine::Handle<ChaserAgent> agentHandle(agent);
  chaser->getComponent<ChaseLead>()->onReset = [heroHandle, agentHandle, start] {
    if (engine::GameObject* h = heroHandle.get()) {
      h->transform().setPosition(start.hero);
      if (auto* body = h->getComponent<engine::Rigidbody>()) body->setVelocity(Vec3(0.f));
    }
    if (ChaserAgent* a = agentHandle.get()) a->oriVector3 = start.chaser;
  };
  scene.endBuild();

  ChaseEpisode r;
  const float step = scene.clock().fixedDeltaTime();
  // Rounds to the nearest step, so a quotient like 999.99 still gives 1000.
  const int steps = static_cast<int>(seconds / step + 0.5f);
  int s = 0;
  for (; s < steps && agent->episodesEnded() == 0; ++s) scene.tick(step);
  // Closes an unfinished episode so that front() below has a record to read; caught and fell then
  // both stay false.
  if (agent->episodesEnded() == 0) agent->endEpisode("time");
  const engine::EpisodeRecord& e = agent->episodes().front();
  r.episodeReturn = e.cumulativeReward;
  r.caught = e.cause == "reached";
  r.fell = e.cause == "fall";
  r.seconds = static_cast<float>(s) * step;
  return r;
}

}  // namespace content
