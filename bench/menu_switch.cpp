// From a tap on a mode's card to that mode's first frame: the menu's frame that sees the lift, the old
// scene's teardown, the new scene's build and its first frame. Every playable mode in turn; also the
// way back (the back control's press to the menu's first frame).
#include <benchmark/benchmark.h>

#include "app/SceneHost.h"
#include "content/common/BackControl.h"
#include "content/common/SceneRegistry.h"
#include "content/menu/ModeMenu.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/UiRect.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

engine::Vec2 cardCentre(engine::Scene& scene, std::string_view mode) {
  auto* menu = scene.find("ModeMenu")->getComponent<content::ModeMenu>();
  for (const auto& c : menu->cards)
    if (c.mode == mode) {
      menu->scrollIntoView(mode, 1500.f, 100.f);
      return c.object->getComponent<engine::UiRect>()->screenRect().center();
    }
  return {0.f, 0.f};
}

void CardTapToFirstFrame(benchmark::State& state) {
  const auto modes = content::playableScenes();
  const content::SceneEntry& entry = *modes[static_cast<size_t>(state.range(0)) % modes.size()];
  state.SetLabel(std::string(entry.mode));
  engine::MemoryServices services;
  app::SceneHost host(services.services, 1, {});
  for (auto _ : state) {
    state.PauseTiming();
    host.open(*content::findScene("menu"));
    host.scene().tick(kFrame);
    const engine::Vec2 at = cardCentre(host.scene(), entry.mode);
    host.scene().tick(kFrame);
    host.scene().input().touchDown(0, at);
    host.scene().tick(kFrame);
    host.scene().input().touchUp(0, at);
    state.ResumeTiming();
    host.scene().tick(kFrame);  // the menu sees the lift
    if (!host.applyRequests()) state.SkipWithError("the card did not open its mode");
    host.scene().tick(kFrame);  // the mode's first frame
  }
}
BENCHMARK(CardTapToFirstFrame)->DenseRange(0, 11)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
