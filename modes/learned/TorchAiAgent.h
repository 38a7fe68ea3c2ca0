#pragma once
// A learned runner's agent. It observes the hero and itself (12 raw numbers: the hero's position,
// its own, the hero's velocity, its own), acts on two branches (6 steering choices, 3 speed choices),
// pays -0.01 for each decision, earns 1 when the hero enters its trigger volume and loses 20 when it
// falls to y = -1. A policy drives it when the scene has one; else its fallback, which gives (0, 0)
// (keys only for a developer's hand-driven runner).
//
// Episodes: in play, reaching the hero ends one episode per overlap and leaves the runner where it
// is; only a fall (not of a knocked-out runner) or a course restart puts it back at its start, at
// rest. In training every episode starts from the start and each physics step of the overlap ends
// one.

#include <span>
#include <vector>

#include "engine/Math.h"
#include "engine/agents/Agent.h"

class TorchRunnerAiPersonControl;
class TorchRunnerAiCharacter;
class RunnerLead;

class TorchAiAgent : public engine::Agent {
 public:
  static constexpr int kObservations = 12;
  static constexpr int kSteerChoices = 6;
  static constexpr int kSpeedChoices = 3;
  /// Reward of every decision, of reaching the hero, and of a fall.
  static constexpr float kDecisionReward = -0.01f;
  static constexpr float kReachReward = 1.f;
  static constexpr float kFallReward = -20.f;
  /// At or below this height the runner has fallen off the stage.
  static constexpr float kFallHeight = -1.f;
  /// The speed multiplier the agent's speed branch keeps to.
  static constexpr float kMaxSpeedMultiplier = 3.f;

  /// The observations and branches of every learned runner (what a policy file must fit).
  static engine::PolicyShape Shape() { return {kObservations, {kSteerChoices, kSpeedChoices}}; }

  TorchRunnerAiPersonControl* torchRunnerAiPersonControl = nullptr;
  TorchRunnerAiCharacter* torchRunnerAiCharacter = nullptr;
  RunnerLead* rodBeatAi = nullptr;
  engine::Vec3 oriVector3{0.f};
  /// Developer setting: the fallback reads the "Horizontal" and "Vertical" axes. Off in shipped scenes.
  bool handDrive = false;

  /// Sets the step reward.
  void RewardHit(float reward) { setReward(reward); }
  /// Back to the episode start position, at rest.
  void BeginInit();
  /// Ends the episode (cause "reset") and begins the next from the start, in play too: the
  /// fighter's course restart (AiReset) calls it.
  void RestartEpisode();

  engine::PolicyShape shape() const override { return Shape(); }
  void initialize() override;
  void collectObservations(std::vector<float>& sensor) override;
  void onActionReceived(std::span<const int> actions) override;
  void onEpisodeBegin() override;
  void heuristic(std::span<int> actions) override;

  void start() override;
  void update() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerStay(engine::Collider& other) override;

 private:
  void reachHero();
  bool fromStart_ = false;  // the next episode begins from the start (a fall or a restart)
};
