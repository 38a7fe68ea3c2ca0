#include "app/Headless.h"

#include <cmath>
#include <iostream>

#include <nlohmann/json.hpp>

#include "app/DataDir.h"
#include "app/FileServices.h"
#include "app/InputScript.h"
#include "content/common/SceneRegistry.h"
#include "engine/AnalyticsQueue.h"
#include "engine/FileStore.h"
#include "engine/Scene.h"

namespace app {

// Lines keep their fields in the order written: time and frame, then the event.
using json = nlohmann::ordered_json;

namespace {

json scoreJson(float score) {
  if (std::isfinite(score) && std::floor(score) == score && std::fabs(score) < 1e15f)
    return static_cast<int64_t>(score);
  return std::isfinite(score) ? json(score) : json(nullptr);
}

/// Times printed with microsecond precision so lines compare across runs.
double roundTime(double t) { return std::round(t * 1e6) / 1e6; }

}  // namespace

int runHeadless(const Options& options, std::ostream& out, std::ostream& err, const content::SceneEntry* scene) {
  const content::SceneEntry* entry = scene ? scene : content::findScene(options.mode);
  if (!entry) {
    err << "tamblo: no mode '" << options.mode << "'\n";
    return 2;
  }
  std::vector<ScriptEvent> script;
  if (!options.inputFile.empty()) {
    auto loaded = loadInputScript(options.inputFile);
    if (auto* error = std::get_if<std::string>(&loaded)) {
      err << "tamblo: " << *error << '\n';
      return 2;
    }
    script = std::move(std::get<std::vector<ScriptEvent>>(loaded));
  }
  const double dt = options.frameSeconds;
  const int64_t frames = options.frameCount(kDefaultHeadlessSeconds);

  const std::filesystem::path dataDir = options.dataDir.empty() ? defaultDataDir() : std::filesystem::path(options.dataDir);
  FileServices files(dataDir);
  engine::FileStore& store = files.store;
  engine::QueuedAnalytics& analytics = files.analytics;

  int64_t frame = 0;
  auto line = [&](const char* event) {
    json j;
    j["t"] = roundTime(static_cast<double>(frame) * dt);
    j["frame"] = frame;
    j["event"] = event;
    return j;
  };
  auto print = [&](const json& j) { out << j.dump() << '\n'; };
  store.onWrite = [&](const std::string& key, int value) {
    json j = line("setting");
    j["key"] = key;
    j["value"] = value;
    print(j);
  };
  analytics.onReport = [&](const engine::AnalyticsReport& r) {
    json j = line("report");
    j["kind"] = engine::kindName(r.kind);
    if (r.kind == engine::AnalyticsReport::Kind::LevelFinished) {
      j["won"] = r.won;
      j["score"] = scoreJson(r.score);
    }
    j["level"] = r.level;
    print(j);
  };

  engine::Scene world(files.services, options.seed);
  content::SceneSettings settings;
  settings.level = options.level;
  settings.autoplay = options.autoplay;
  settings.look = options.look;
  const content::SceneProbe probe = entry->build(world, settings);

  std::string state;
  auto checkState = [&] {
    if (!probe.state) return;
    std::string now = probe.state();
    if (now == state) return;
    state = std::move(now);
    json j = line("state");
    j["value"] = state;
    print(j);
  };
  checkState();

  size_t next = 0;
  for (frame = 0; frame < frames; ++frame) {
    // An event belongs to the frame whose span [frame * dt, (frame + 1) * dt) holds its time.
    while (next < script.size() && std::floor(script[next].t / dt + 1e-6) <= static_cast<double>(frame))
      world.input().queue(script[next++].event);
    world.tick(static_cast<float>(dt));
    files.pump(static_cast<double>(frame + 1) * dt);
    checkState();
  }

  json end;
  end["t"] = roundTime(static_cast<double>(frames) * dt);
  end["event"] = "end";
  end["frames"] = frames;
  end["state"] = probe.state ? json(state) : json(nullptr);
  end["level"] = probe.level ? json(probe.level()) : json(nullptr);
  end["coins"] = probe.coins ? json(probe.coins()) : json(nullptr);
  print(end);
  store.onWrite = nullptr;
  analytics.onReport = nullptr;
  return 0;
}

int runHeadless(const Options& options) { return runHeadless(options, std::cout, std::cerr); }

}  // namespace app
