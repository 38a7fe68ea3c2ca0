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
  fromMenu_ = false;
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

bool SceneHost::quitRequested() const { return quit_ || (scene_ && scene_->quitRequested() && !fromMenu_); }

bool SceneHost::applyRequests() {
  if (quitRequested()) return false;
  if (scene_ && scene_->quitRequested()) pending_ = std::string(content::kMenuMode);  // back where it came from
  if (pending_.empty()) return false;
  const content::SceneEntry* next = content::findScene(pending_);
  pending_.clear();
  if (!next) return false;
  const bool fromMenu = entry_ && entry_->mode == content::kMenuMode;
  open(*next);
  fromMenu_ = fromMenu;
  return true;
}

}  // namespace app
