// The glass tower breaking, drawn by the desktop renderer in Mesa's software rasteriser (llvmpipe,
// LP_NUM_THREADS=2) at 720 x 1280: the frame time over the whole win of a level-8 race (aim: p95 at
// most 33 ms) and the draw calls of the busiest frame (aim: at most 150).
// Needs a display: run under `xvfb-run -a` (or with SDL_VIDEODRIVER=offscreen).

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/desktop/Gl.h"
#include "app/desktop/SceneRenderer.h"
#include "bench/offscreen_gl.h"
#include "bench/tower_scene.h"
#include "engine/Scene.h"
#include "engine/render/RenderWorld.h"

namespace {

constexpr int kWidth = 720, kHeight = 1280;

void TowerBreakRender(benchmark::State& state) {
  OffscreenGl gl(kWidth, kHeight);
  app::SceneRenderer renderer;
  if (!startRendering(state, gl, renderer)) return;
  std::vector<double> frames;
  int maxDraws = 0, maxInstances = 0, maxParticles = 0;
  for (auto _ : state) {
    engine::MemoryServices services;
    engine::Scene scene(services.services, 1);
    if (!tower_bench::setUpWin(scene, 8)) {
      state.SkipWithError("the race scene has no podium to win on");
      return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, gl.fbo);
    renderer.render(scene, {0, 0, kWidth, kHeight});  // uploads meshes, sizes buffers
    glFinish();
    for (int i = 0; i < 60 * 60 && tower_bench::state() != GameState::WinPass; ++i) {
      scene.tick(tower_bench::kFrame);
      const auto t0 = std::chrono::steady_clock::now();
      renderer.render(scene, {0, 0, kWidth, kHeight});
      glFinish();
      ++scene.system<engine::RenderWorld>().framesDrawn;  // as the window does
      frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      const app::RenderStats& s = renderer.stats();
      maxDraws = std::max(maxDraws, s.drawCalls);
      maxInstances = std::max(maxInstances, s.meshInstances);
      maxParticles = std::max(maxParticles, s.particles);
    }
  }
  state.counters["p95_frame_ms"] = tower_bench::quantile(frames, 0.95);
  state.counters["median_frame_ms"] = tower_bench::quantile(frames, 0.5);
  state.counters["worst_frame_ms"] = tower_bench::quantile(frames, 1.0);
  state.counters["max_draw_calls"] = maxDraws;
  state.counters["max_mesh_renderers"] = maxInstances;
  state.counters["max_particles"] = maxParticles;
  state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}
BENCHMARK(TowerBreakRender)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
