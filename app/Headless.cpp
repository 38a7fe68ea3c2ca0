#include "app/Headless.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstdlib>
#include <string>
#include <iostream>

#include <nlohmann/json.hpp>

#include "app/DataDir.h"
#include "app/FileServices.h"
#include "app/InputScript.h"
#include "app/PolicyOption.h"
#include "app/SceneHost.h"
#include "content/common/SceneRegistry.h"
#include "engine/AnalyticsQueue.h"
#include "engine/FileStore.h"
#include "engine/Scene.h"

namespace app {

// Lines keep their fields in the order written: time and frame, then the event.
using json = nlohmann::ordered_json;

namespace {

/// A float as the float it is: the shortest decimal that reads back as the same float (11.606245,
/// not the double's 11.606245040893555); whole numbers as integers; null when not finite.
json floatJson(float v) {
  if (!std::isfinite(v)) return json(nullptr);
  if (std::floor(v) == v && std::fabs(v) < 1e15f) return static_cast<int64_t>(v);
  // The fewest significant digits that read back as the same float.
  char buf[32];
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
    if (std::strtof(buf, nullptr) == v) break;
  }
  // The double nearest that decimal prints back as the same digits.
  return json(std::strtod(buf, nullptr));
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
  auto policy = loadPolicyOption(options);
  if (auto* error = std::get_if<std::string>(&policy)) {
    err << "tamblo: " << *error << '\n';
    return 2;
  }
  const double dt = options.frameSeconds;
  int64_t frames = options.frameCount(kDefaultHeadlessSeconds);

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
  // Each line leaves at once: a reader of a pipe sees what happened even if the run is killed.
  auto print = [&](const json& j) { out << j.dump() << '\n' << std::flush; };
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
      j["score"] = floatJson(r.score);
    }
    j["level"] = r.level;
    print(j);
  };

  content::SceneSettings settings;
  settings.level = options.level;
  settings.autoplay = options.autoplay;
  settings.policy = std::get<std::shared_ptr<const engine::Policy>>(policy);
  settings.look = options.look;
  SceneHost host(files.services, options.seed, settings);
  host.open(*entry);

  std::string state;
  auto checkState = [&] {
    const content::SceneProbe& probe = host.probe();
    if (!probe.state) return;
    std::string now = probe.state();
    if (now == state) return;
    state = std::move(now);
    // What the state change stored (the level raised on the podium) is on disk before it is told.
    store.flush();
    json j = line("state");
    j["value"] = state;
    print(j);
  };
  checkState();
  // Every scene's sound cues, as they play.
  auto listenSounds = [&] {
    if (host.probe().listenSounds)
      host.probe().listenSounds([&](const char* cue) {
        json j = line("sound");
        j["cue"] = cue;
        print(j);
      });
  };
  listenSounds();

  size_t next = 0;
  int64_t run = 0;
  for (frame = 0; frame < frames; ++frame) {
    // An event belongs to the frame whose span [frame * dt, (frame + 1) * dt) holds its time.
    while (next < script.size() && std::floor(script[next].t / dt + 1e-6) <= static_cast<double>(frame))
      host.scene().input().queue(script[next++].event);
    host.scene().tick(static_cast<float>(dt));
    files.pump(static_cast<double>(frame + 1) * dt);
    checkState();
    run = frame + 1;
    if (host.quitRequested()) break;
    if (host.applyRequests()) {
      json j = line("scene");
      j["mode"] = std::string(host.entry().mode);
      print(j);
      state.clear();
      checkState();
      listenSounds();
    }
  }

  const content::SceneProbe& probe = host.probe();
  json end;
  end["t"] = roundTime(static_cast<double>(run) * dt);
  end["event"] = "end";
  end["frames"] = run;
  end["state"] = probe.state ? json(state) : json(nullptr);
  end["level"] = probe.level ? json(probe.level()) : json(nullptr);
  end["coins"] = probe.coins ? json(probe.coins()) : json(nullptr);
  if (probe.racers) {
    json racers = json::array();
    for (const content::RacerLine& r : probe.racers()) {
      json one;
      one["name"] = r.name;
      one["tag"] = r.tag;
      one["rank"] = r.rank;
      one["progress"] = floatJson(r.progress);
      one["finished"] = r.finished;
      one["out"] = r.out;
      one["stall"] = floatJson(r.stall);
      racers.push_back(std::move(one));
    }
    end["racers"] = std::move(racers);
  }
  print(end);
  if (probe.listenSounds) probe.listenSounds(nullptr);
  store.onWrite = nullptr;
  analytics.onReport = nullptr;
  return 0;
}

int runHeadless(const Options& options) { return runHeadless(options, std::cout, std::cerr); }

}  // namespace app
