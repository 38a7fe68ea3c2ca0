// tamblo-train: trains the crystal chase's chaser policy by evolution strategies, or evaluates a
// policy file on the held-out episodes against three baselines.
//
//   tamblo-train --seed S --generations G --out FILE [--population N] [--sigma X] [--step X]
//                [--episodes E] [--episode-seconds T] [--workers W] [--init FILE|pursuer]
//                [--evaders mixed|moving]
//   tamblo-train --evaluate FILE [--episodes N] [--episode-seconds T] [--workers W] [--record]
//
// Training prints one JSON line per generation and writes the policy (its "made" holds the command,
// seed, generations, settings and minutes). A generation's episodes mix the evaders (of every four,
// one stands, one walks slowly, two walk at the hero's speed); --evaders moving trains against the
// walking evader alone. Evaluation plays held-out seeds 1,000,000 onwards for the file, the chaser's
// fallback, a scripted chaser and random actions, one JSON line each, first against the walking
// evader, then against a standing and a slow one; with --record the rows are also written into the
// file's "made" ("held_out", "held_out_standing", "held_out_slow").
//
// The game's single instances are process-wide, so the work is spread over worker processes: each
// generation the members (each with its own noise from seed, generation and member) are dealt out to
// the workers, and the results gathered in member order, so any worker count gives the same weights.

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/chase/ChaseTraining.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/agents/EvolutionStrategy.h"
#include "engine/agents/Policy.h"
#include "modes/learned/TorchAiAgent.h"

namespace {

using nlohmann::json;

constexpr int kLayerSizes[] = {12, 32, 32, 9};
constexpr int kLayers = 3;

struct Args {
  uint64_t seed = 1;
  int generations = 100;
  std::string out;
  std::string evaluate;
  /// Start from this policy's weights ("pursuer": the hand-made pursuer lifted into the network).
  std::string init;
  bool record = false;
  int population = 48;
  float sigma = 0.05f;
  float step = 0.02f;
  int episodes = -1;  // training: 8; evaluation: 200
  float episodeSeconds = 15.f;
  int workers = 0;  // 0: one per core
  /// Training episodes: "mixed" (standing, slow and walking evaders) or "moving" (walking only).
  std::string evaders = "mixed";
  std::string command;
};

size_t parameterCount() {
  size_t n = 0;
  for (int l = 0; l < kLayers; ++l) n += static_cast<size_t>(kLayerSizes[l + 1]) * (kLayerSizes[l] + 1);
  return n;
}

engine::Policy makePolicy(const std::vector<float>& p) {
  engine::Policy policy;
  policy.observations = TorchAiAgent::kObservations;
  policy.branches = {TorchAiAgent::kSteerChoices, TorchAiAgent::kSpeedChoices};
  content::chaseInputMapping(policy.inputOffset, policy.inputScale);
  size_t at = 0;
  for (int l = 0; l < kLayers; ++l) {
    engine::PolicyLayer layer;
    layer.inputs = kLayerSizes[l];
    layer.outputs = kLayerSizes[l + 1];
    layer.activation = l + 1 < kLayers ? engine::Activation::Tanh : engine::Activation::Linear;
    const size_t w = static_cast<size_t>(layer.inputs * layer.outputs);
    layer.weights.assign(p.begin() + static_cast<long>(at), p.begin() + static_cast<long>(at + w));
    at += w;
    layer.bias.assign(p.begin() + static_cast<long>(at), p.begin() + static_cast<long>(at + layer.outputs));
    at += static_cast<size_t>(layer.outputs);
    policy.layers.push_back(std::move(layer));
  }
  return policy;
}

std::vector<float> initialParameters(uint64_t seed) {
  std::vector<float> p;
  const std::vector<float> e = engine::pairNoise(seed, -1, 0, parameterCount());
  size_t at = 0;
  for (int l = 0; l < kLayers; ++l) {
    const float scale = 1.f / std::sqrt(static_cast<float>(kLayerSizes[l]));
    for (int i = 0; i < kLayerSizes[l] * kLayerSizes[l + 1]; ++i) p.push_back(e[at++] * scale);
    for (int i = 0; i < kLayerSizes[l + 1]; ++i, ++at) p.push_back(0.f);
  }
  return p;
}

/// The hand-made pursuer in the trained network's shape: two hidden units carry the x and z offsets
/// to the hero (squashed alike, so which is larger and their signs survive), the last layer steers by
/// the larger one and keeps speeding up.
std::vector<float> pursuerParameters() {
  std::vector<float> p(parameterCount(), 0.f);
  // Layer 1 (32 x 12, then 32 biases): unit 0 = tanh(0.5 (hx - x)), unit 1 = tanh(0.5 (hz - z)).
  p[0 * 12 + 0] = 0.5f, p[0 * 12 + 3] = -0.5f;
  p[1 * 12 + 2] = 0.5f, p[1 * 12 + 5] = -0.5f;
  size_t at = 32 * 12 + 32;
  // Layer 2 (32 x 32, then 32 biases): units 0 and 1 pass on.
  p[at + 0 * 32 + 0] = 1.f;
  p[at + 1 * 32 + 1] = 1.f;
  at += 32 * 32 + 32;
  // Layer 3 (9 x 32, then 9 biases).
  p[at + 1 * 32 + 0] = 1.f, p[at + 2 * 32 + 0] = -1.f;
  p[at + 4 * 32 + 1] = 1.f, p[at + 5 * 32 + 1] = -1.f;
  at += 9 * 32;
  p[at + 0] = p[at + 3] = -0.01f;
  p[at + 7] = 1.f;
  return p;
}

/// The parameters of a policy file of the trained network's shape, or empty.
std::vector<float> parametersOf(const engine::Policy& policy) {
  std::vector<float> p;
  if (policy.layers.size() != static_cast<size_t>(kLayers)) return p;
  for (int l = 0; l < kLayers; ++l) {
    const engine::PolicyLayer& layer = policy.layers[static_cast<size_t>(l)];
    if (layer.inputs != kLayerSizes[l] || layer.outputs != kLayerSizes[l + 1]) return {};
    p.insert(p.end(), layer.weights.begin(), layer.weights.end());
    p.insert(p.end(), layer.bias.begin(), layer.bias.end());
  }
  return p;
}

/// One result a worker sends back.
struct Result {
  int index = 0;
  double value = 0.0;  // member: mean return; episode: its return
  int catches = 0;
  int falls = 0;
  double catchSeconds = 0.0;  // summed over the catches
  double simSeconds = 0.0;
};

/// Runs job(i) for i in [0, count) over `workers` processes (job i on worker i % workers) and gives
/// the results in job order.
template <class Job>
std::vector<Result> spread(int count, int workers, const Job& job) {
  workers = std::max(1, std::min(workers, count));
  std::vector<Result> results(static_cast<size_t>(count));
  std::vector<int> reads;
  std::vector<pid_t> pids;
  for (int w = 0; w < workers; ++w) {
    int fd[2];
    if (pipe(fd) != 0) {
      std::perror("tamblo-train: pipe");
      std::exit(1);
    }
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
      std::perror("tamblo-train: fork");
      std::exit(1);
    }
    if (pid == 0) {
      close(fd[0]);
      for (int i = w; i < count; i += workers) {
        Result r = job(i);
        r.index = i;
        const char* bytes = reinterpret_cast<const char*>(&r);
        for (size_t done = 0; done < sizeof r;) {
          const ssize_t n = write(fd[1], bytes + done, sizeof r - done);
          if (n <= 0) _exit(1);
          done += static_cast<size_t>(n);
        }
      }
      close(fd[1]);
      _exit(0);
    }
    close(fd[1]);
    reads.push_back(fd[0]);
    pids.push_back(pid);
  }
  for (int fd : reads) {
    Result r;
    for (;;) {
      size_t done = 0;
      char* bytes = reinterpret_cast<char*>(&r);
      while (done < sizeof r) {
        const ssize_t n = read(fd, bytes + done, sizeof r - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
      }
      if (done < sizeof r) break;
      if (r.index >= 0 && r.index < count) results[static_cast<size_t>(r.index)] = r;
    }
    close(fd);
  }
  bool failed = false;
  for (pid_t pid : pids) {
    int status = 0;
    waitpid(pid, &status, 0);
    failed = failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
  }
  if (failed) {
    std::cerr << "tamblo-train: a worker failed\n";
    std::exit(1);
  }
  return results;
}

int defaultWorkers() {
  const unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? static_cast<int>(n) : 1;
}

double now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

int train(const Args& a) {
  const int episodes = a.episodes > 0 ? a.episodes : 8;
  engine::EvolutionSettings settings;
  settings.population = a.population;
  settings.sigma = a.sigma;
  settings.step = a.step;
  std::vector<float> start = initialParameters(a.seed);
  if (a.init == "pursuer") {
    start = pursuerParameters();
  } else if (!a.init.empty()) {
    const engine::PolicyShape shape = TorchAiAgent::Shape();
    auto read = engine::readPolicy(a.init, &shape);
    if (auto* fault = std::get_if<std::string>(&read)) {
      std::cerr << "tamblo-train: policy " << a.init << ": " << *fault << "\n";
      return 2;
    }
    start = parametersOf(std::get<engine::Policy>(read));
    if (start.empty()) {
      std::cerr << "tamblo-train: policy " << a.init << ": not the 12-32-32-9 network\n";
      return 2;
    }
  }
  engine::EvolutionStrategy es(start, settings, a.seed);
  const int pop = es.settings().population;
  const bool mixed = a.evaders == "mixed";
  const double started = now();
  for (int g = 0; g < a.generations; ++g) {
    const double t0 = now();
    std::vector<Result> members = spread(pop, a.workers, [&](int m) {
      const engine::Policy policy = makePolicy(es.member(m));
      Result r;
      for (int e = 0; e < episodes; ++e) {
        const content::EvaderKind evader = mixed ? content::trainingEvader(e) : content::EvaderKind::Moving;
        const content::ChaseEpisode ep = content::runChaseEpisode(
            &policy, content::ChaseBrain::Fallback, content::trainingEpisodeSeed(a.seed, g, e), a.episodeSeconds, evader);
        r.value += ep.episodeReturn;
        r.catches += ep.caught;
        r.falls += ep.fell;
        r.simSeconds += ep.seconds;
      }
      r.value /= episodes;
      return r;
    });
    std::vector<double> fitness;
    double sum = 0.0, sim = 0.0;
    int catches = 0;
    for (const Result& r : members) {
      fitness.push_back(r.value);
      sum += r.value;
      catches += r.catches;
      sim += r.simSeconds;
    }
    es.update(fitness);
    const double seconds = now() - t0;
    std::cout << json{{"generation", g + 1},
                      {"mean_return", sum / pop},
                      {"catch_rate", static_cast<double>(catches) / (pop * episodes)},
                      {"seconds", seconds},
                      {"episode_seconds_per_second", sim / std::max(seconds, 1e-9)}}
                     .dump()
              << std::endl;
  }
  engine::Policy policy = makePolicy(es.parameters());
  json made = {{"command", a.command},
               {"seed", a.seed},
               {"generations", a.generations},
               {"settings",
                {{"population", pop},
                 {"sigma", a.sigma},
                 {"step", a.step},
                 {"betas", {0.9, 0.999}},
                 {"episodes", episodes},
                 {"episode_seconds", a.episodeSeconds},
                 {"evaders", mixed ? "of every 4 episodes: 1 standing, 1 slow (1.2 u/s), 2 at the hero's speed"
                                   : "all at the hero's speed"},
                 {"network", "12-32tanh-32tanh-9linear"}}},
               {"init", a.init.empty() ? "seeded random" : a.init},
               {"minutes", (now() - started) / 60.0},
               {"held_out", json::array()}};
  policy.made = made.dump();
  if (!engine::savePolicy(policy, a.out)) {
    std::cerr << "tamblo-train: cannot write " << a.out << "\n";
    return 1;
  }
  return 0;
}

json evaluateRow(const char* name, const engine::Policy* policy, content::ChaseBrain brain, content::EvaderKind evader,
                 const Args& a, int episodes) {
  std::vector<Result> eps = spread(episodes, a.workers, [&](int i) {
    const content::ChaseEpisode ep =
        content::runChaseEpisode(policy, brain, content::heldOutEpisodeSeed(i), a.episodeSeconds, evader);
    Result r;
    r.value = ep.episodeReturn;
    r.catches = ep.caught;
    r.falls = ep.fell;
    r.catchSeconds = ep.caught ? ep.seconds : 0.0;
    r.simSeconds = ep.seconds;
    return r;
  });
  double ret = 0.0, catchSeconds = 0.0;
  int catches = 0, falls = 0;
  for (const Result& r : eps) {
    ret += r.value;
    catches += r.catches;
    falls += r.falls;
    catchSeconds += r.catchSeconds;
  }
  return {{"policy", name},
          {"evader", content::evaderName(evader)},
          {"episodes", episodes},
          {"catch_rate", static_cast<double>(catches) / episodes},
          {"mean_catch_seconds", catches > 0 ? catchSeconds / catches : 0.0},
          {"fall_rate", static_cast<double>(falls) / episodes},
          {"mean_return", ret / episodes}};
}

int evaluate(const Args& a) {
  const int episodes = a.episodes > 0 ? a.episodes : 200;
  const engine::PolicyShape shape = TorchAiAgent::Shape();
  auto read = engine::readPolicy(a.evaluate, &shape);
  if (auto* fault = std::get_if<std::string>(&read)) {
    std::cerr << "tamblo-train: policy " << a.evaluate << ": " << *fault << "\n";
    return 2;
  }
  engine::Policy policy = std::get<engine::Policy>(std::move(read));
  // The walking evader first (the rows the policy is judged by), then a standing and a slow one.
  const struct {
    content::EvaderKind evader;
    const char* key;
  } sets[] = {{content::EvaderKind::Moving, "held_out"},
              {content::EvaderKind::Standing, "held_out_standing"},
              {content::EvaderKind::Slow, "held_out_slow"}};
  json made = json::parse(policy.made, nullptr, false);
  if (!made.is_object()) made = json::object();
  for (const auto& set : sets) {
    json rows = json::array();
    rows.push_back(evaluateRow("trained", &policy, content::ChaseBrain::Fallback, set.evader, a, episodes));
    rows.push_back(evaluateRow("fallback", nullptr, content::ChaseBrain::Fallback, set.evader, a, episodes));
    rows.push_back(evaluateRow("scripted", nullptr, content::ChaseBrain::Scripted, set.evader, a, episodes));
    rows.push_back(evaluateRow("random", nullptr, content::ChaseBrain::Random, set.evader, a, episodes));
    for (const json& r : rows) std::cout << r.dump() << std::endl;
    made[set.key] = rows;
  }
  if (a.record) {
    made["held_out_seeds"] = {content::heldOutEpisodeSeed(0), content::heldOutEpisodeSeed(episodes - 1)};
    policy.made = made.dump();
    if (!engine::savePolicy(policy, a.evaluate)) {
      std::cerr << "tamblo-train: cannot write " << a.evaluate << "\n";
      return 1;
    }
  }
  return 0;
}

int usage(const std::string& why) {
  std::cerr << "tamblo-train: " << why << "\n"
            << "usage: tamblo-train --seed S --generations G --out FILE [--population N] [--sigma X] [--step X]\n"
            << "                    [--episodes E] [--episode-seconds T] [--workers W] [--init FILE|pursuer]\n"
            << "                    [--evaders mixed|moving]\n"
            << "       tamblo-train --evaluate FILE [--episodes N] [--episode-seconds T] [--workers W] [--record]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Args a;
  a.command = "tamblo-train";
  for (int i = 1; i < argc; ++i) {
    a.command += ' ';
    a.command += argv[i];
  }
  auto number = [&](int& i, const char* name, double lo, double hi) -> std::optional<double> {
    if (i + 1 >= argc) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(argv[++i], &end);
    if (!end || *end || !std::isfinite(v) || v < lo || v > hi) return std::nullopt;
    (void)name;
    return v;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    std::optional<double> v;
    if (arg == "--out" || arg == "--evaluate" || arg == "--init") {
      if (i + 1 >= argc || !*argv[i + 1]) return usage(arg + " needs a file");
      (arg == "--out" ? a.out : arg == "--evaluate" ? a.evaluate : a.init) = argv[++i];
      continue;
    }
    if (arg == "--evaders") {
      if (i + 1 >= argc || (std::strcmp(argv[i + 1], "mixed") != 0 && std::strcmp(argv[i + 1], "moving") != 0))
        return usage("--evaders needs mixed or moving");
      a.evaders = argv[++i];
      continue;
    }
    if (arg == "--record") {
      a.record = true;
      continue;
    }
    if (arg == "--seed") {
      if (!(v = number(i, "seed", 0, 1e15))) return usage("bad --seed");
      a.seed = static_cast<uint64_t>(*v);
    } else if (arg == "--generations") {
      if (!(v = number(i, "generations", 0, 1e6))) return usage("bad --generations");
      a.generations = static_cast<int>(*v);
    } else if (arg == "--population") {
      if (!(v = number(i, "population", 2, 1e5))) return usage("bad --population");
      a.population = static_cast<int>(*v);
    } else if (arg == "--sigma") {
      if (!(v = number(i, "sigma", 1e-9, 10))) return usage("bad --sigma");
      a.sigma = static_cast<float>(*v);
    } else if (arg == "--step") {
      if (!(v = number(i, "step", 1e-9, 10))) return usage("bad --step");
      a.step = static_cast<float>(*v);
    } else if (arg == "--episodes") {
      if (!(v = number(i, "episodes", 1, 1e6))) return usage("bad --episodes");
      a.episodes = static_cast<int>(*v);
    } else if (arg == "--episode-seconds") {
      if (!(v = number(i, "episode-seconds", 0.02, 3600))) return usage("bad --episode-seconds");
      a.episodeSeconds = static_cast<float>(*v);
    } else if (arg == "--workers") {
      if (!(v = number(i, "workers", 1, 1024))) return usage("bad --workers");
      a.workers = static_cast<int>(*v);
    } else {
      return usage("unknown option " + arg);
    }
  }
  if (a.workers <= 0) a.workers = defaultWorkers();
  engine::log::setEnabled(false);
  if (!a.evaluate.empty()) return evaluate(a);
  if (a.out.empty()) return usage("--out FILE or --evaluate FILE is needed");
  return train(a);
}
