#include "app/SceneHost.h"

#include "content/menu/LastMode.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "engine/agents/AgentLoop.h"

namespace app {

SceneHost::SceneHost(engine::Services& services, uint64_t seed, content::SceneSettings base)
    : services_(services), seed_(seed), base_(std::move(base)) {}

SceneHost::~SceneHost() = default;

void SceneHost::open(const content::SceneEntry& entry) {
  if (scene_) {
    if (services_.store) services_.store->flush();
    scene_.reset();  // every object and body of the old scene goes before the new one is built
  }
  pending_.clear();
  entry_ = &entry;
  content::SceneSettings settings = base_;
  if (!first_) settings.level = 0;  // --level is for the first scene; later ones keep the stored level
  first_ = false;
  settings.openScene = [this](std::string_view mode) {
    if (pending_.empty()) pending_ = std::string(mode);
  };
  settings.quit = [this] { quit_ = true; };
  scene_ = std::make_unique<engine::Scene>(services_, seed_);
  if (settings.policy) scene_->system<engine::AgentLoop>().setPolicy(settings.policy);
  probe_ = entry.build(*scene_, settings);
  if (!entry.title.empty()) content::rememberMode(*scene_, entry.mode);
  if (onOpened) onOpened(*scene_);
}

bool SceneHost::applyRequests() {
  if (pending_.empty() || quit_) return false;
  const content::SceneEntry* next = content::findScene(pending_);
  pending_.clear();
  if (!next) return false;
  open(*next);
  return true;
}

}  // namespace app
