#include "engine/render/RenderWorld.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

namespace {
template <class T>
void addOnce(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class T>
void erase(std::vector<T*>& list, T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}
}  // namespace

void RenderWorld::add(Renderer& r) {
  addOnce(renderers_, &r);
  if (auto* p = dynamic_cast<ParticleSystem*>(&r)) addOnce(particles_, p);
  if (auto* t = dynamic_cast<TrailRenderer*>(&r)) addOnce(trails_, t);
}

void RenderWorld::remove(Renderer& r) {
  // Renderers are many and their order does not matter: swap with the last.
  auto it = std::find(renderers_.rbegin(), renderers_.rend(), &r);
  if (it != renderers_.rend()) {
    *it = renderers_.back();
    renderers_.pop_back();
  }
  if (auto* p = dynamic_cast<ParticleSystem*>(&r)) erase(particles_, p);
  if (auto* t = dynamic_cast<TrailRenderer*>(&r)) erase(trails_, t);
}

void RenderWorld::add(Light& l) { addOnce(lights_, &l); }
void RenderWorld::remove(Light& l) { erase(lights_, &l); }

void RenderWorld::afterLateUpdate(float dt) {
  // A system may stop or destroy another's object only through game code, never in here, so the
  // lists stay put while walked; copy anyway in case a future hook changes that.
  std::vector<ParticleSystem*> ps = particles_;
  for (ParticleSystem* p : ps) p->simulate(dt);
  float now = scene().clock().time();
  for (TrailRenderer* t : trails_) t->record(now);
}

}  // namespace engine
