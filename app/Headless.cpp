#include "app/Headless.h"

#include <iostream>

#include <nlohmann/json.hpp>

#include "content/SceneRegistry.h"
#include "engine/Scene.h"

namespace app {

int runHeadless(const Options& options, std::ostream& out, std::ostream& err) {
  const content::SceneEntry* entry = content::findScene(options.mode);
  if (!entry) {
    err << "tamblo: no mode '" << options.mode << "'\n";
    return 2;
  }
  engine::MemoryServices services;
  engine::Scene scene(services.services, options.seed);
  content::SceneSettings settings;
  settings.level = options.level;
  settings.autoplay = options.autoplay;
  content::SceneProbe probe = entry->build(scene, settings);
  const int64_t frames = options.frameCount(kDefaultHeadlessSeconds);
  for (int64_t f = 0; f < frames; ++f) scene.tick(static_cast<float>(options.frameSeconds));
  nlohmann::json end = {{"event", "end"}, {"frames", frames}};
  end["state"] = probe.state ? nlohmann::json(probe.state()) : nlohmann::json(nullptr);
  end["level"] = probe.level ? nlohmann::json(probe.level()) : nlohmann::json(nullptr);
  end["coins"] = probe.coins ? nlohmann::json(probe.coins()) : nlohmann::json(nullptr);
  out << end.dump() << '\n';
  return 0;
}

int runHeadless(const Options& options) { return runHeadless(options, std::cout, std::cerr); }

}  // namespace app
