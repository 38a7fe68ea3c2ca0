// The cost of the game's look, drawn by the desktop renderer in Mesa's software rasteriser
// (llvmpipe, LP_NUM_THREADS=2) at 720 x 1280. The same scene runs twice in one run, with the same
// seed: first with the full look (sky, scenery, rounded figures, shading), then with the plain look
// (--look off). The look never changes the rules, so both runs show the same frames; every frame
// is drawn and timed.
//
// RaceLook: a level-8 race played by the autoplayer from the first frame to the win (or 90 s).
// TowerBreakLook: the win on the podium of a level-8 race: the glass tower broken flat by flat.
// Counters: p95, median and worst frame for the full look (aims: p95 at most 16.7 ms, worst at most
// 33 ms), the same for the plain look, their ratio, and the most draw calls in one frame (aim: at
// most 150). RaceFrameParts also gives the CPU time of all the process's threads per frame (the
// rasteriser's included): steadier than the frame time on a busy machine.
// Needs a display: run under `xvfb-run -a` (or with SDL_VIDEODRIVER=offscreen).

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

#include "app/desktop/Gl.h"
#include "app/desktop/SceneRenderer.h"
#include "app/desktop/WidgetPainter.h"
#include "bench/offscreen_gl.h"
#include "bench/tower_scene.h"
#include "content/race/RaceScene.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/RenderWorld.h"

namespace {

constexpr int kWidth = 720, kHeight = 1280;

struct Timings {
  std::vector<double> frames;
  int maxDraws = 0;
};

double drawTimed(app::SceneRenderer& renderer, engine::Scene& scene, Timings& t) {
  const auto t0 = std::chrono::steady_clock::now();
  renderer.render(scene, {0, 0, kWidth, kHeight});
  glFinish();
  ++scene.system<engine::RenderWorld>().framesDrawn;  // as the window does: the scenery follows from now on
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  t.frames.push_back(ms);
  t.maxDraws = std::max(t.maxDraws, renderer.stats().drawCalls);
  return ms;
}

void report(benchmark::State& state, const Timings& full, const Timings& plain) {
  const double p95 = tower_bench::quantile(full.frames, 0.95), p95Plain = tower_bench::quantile(plain.frames, 0.95);
  state.counters["p95_ms"] = p95;
  state.counters["median_ms"] = tower_bench::quantile(full.frames, 0.5);
  state.counters["worst_ms"] = tower_bench::quantile(full.frames, 1.0);
  state.counters["max_draw_calls"] = full.maxDraws;
  state.counters["plain_p95_ms"] = p95Plain;
  state.counters["plain_worst_ms"] = tower_bench::quantile(plain.frames, 1.0);
  state.counters["plain_max_draw_calls"] = plain.maxDraws;
  state.counters["look_cost_p95_ratio"] = p95Plain > 0.0 ? p95 / p95Plain : 0.0;
  state.counters["frames"] = static_cast<double>(full.frames.size());
  state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

/// The CPU time of the whole process (the renderer's threads included), in ms.
double processCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

bool over() {
  const GameState s = tower_bench::state();
  return s == GameState::WinPass || s == GameState::Lost;
}

void RaceLook(benchmark::State& state) {
  OffscreenGl gl(kWidth, kHeight);
  app::SceneRenderer renderer;
  if (!startRendering(state, gl, renderer)) return;
  Timings full, plain;
  for (auto _ : state) {
    for (bool look : {true, false}) {
      engine::MemoryServices services;
      engine::Scene scene(services.services, 1);
      content::buildRaceScene(scene, {.level = 8, .autoplay = true, .look = look});
      glBindFramebuffer(GL_FRAMEBUFFER, gl.fbo);
      renderer.render(scene, {0, 0, kWidth, kHeight});  // uploads meshes, sizes buffers
      glFinish();
      for (int i = 0; i < 60 * 90 && !over(); ++i) {
        scene.tick(tower_bench::kFrame);
        drawTimed(renderer, scene, look ? full : plain);
      }
    }
  }
  report(state, full, plain);
}
BENCHMARK(RaceLook)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void TowerBreakLook(benchmark::State& state) {
  OffscreenGl gl(kWidth, kHeight);
  app::SceneRenderer renderer;
  if (!startRendering(state, gl, renderer)) return;
  Timings full, plain;
  for (auto _ : state) {
    // One copy at a time: the win's managers are single per scene. The plain copy runs second,
    // with the same seed, and so shows the same frames.
    for (bool look : {true, false}) {
      engine::MemoryServices services;
      engine::Scene scene(services.services, 1);
      if (!tower_bench::setUpWin(scene, 8, look)) {
        state.SkipWithError("the race scene has no podium to win on");
        return;
      }
      glBindFramebuffer(GL_FRAMEBUFFER, gl.fbo);
      renderer.render(scene, {0, 0, kWidth, kHeight});
      glFinish();
      for (int i = 0; i < 60 * 60 && tower_bench::state() != GameState::WinPass; ++i) {
        scene.tick(tower_bench::kFrame);
        drawTimed(renderer, scene, look ? full : plain);
      }
    }
  }
  report(state, full, plain);
}
BENCHMARK(TowerBreakLook)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Where the look's cost goes: one moment of a level-8 race (5 s in) drawn again and again.
// variant 0: the plain look; 1: the full look; 2: the full look's scene drawn with the plain
// shading (scenery and figures, no sky or shading); 3: the full look without its scenery; 4: the
// full look and the on-screen widgets over it, as the window draws a frame.
void RaceFrameParts(benchmark::State& state) {
  OffscreenGl gl(kWidth, kHeight);
  app::SceneRenderer renderer;
  if (!startRendering(state, gl, renderer)) return;
  const int variant = static_cast<int>(state.range(0));
  engine::MemoryServices services;
  engine::Scene scene(services.services, 1);
  content::buildRaceScene(scene, {.level = 8, .autoplay = true, .look = variant != 0});
  scene.system<engine::RenderWorld>().framesDrawn = 1;  // as in a window: the scenery follows the camera
  for (int i = 0; i < 300; ++i) scene.tick(tower_bench::kFrame);
  if (variant == 2) scene.system<engine::RenderWorld>().look.enabled = false;
  if (variant == 3)
    if (engine::GameObject* env = scene.find("Environment")) env->setActive(false);
  glBindFramebuffer(GL_FRAMEBUFFER, gl.fbo);
  renderer.render(scene, {0, 0, kWidth, kHeight});
  glFinish();
  const double cpu0 = processCpuMs();
  for (auto _ : state) {
    renderer.render(scene, {0, 0, kWidth, kHeight});
    if (variant == 4) {
      const engine::Vec2 canvas = scene.input().screenSize();
      app::StreamBatch& batch = renderer.overlay();
      batch.begin(glm::ortho(0.f, canvas.x, 0.f, canvas.y, -1.f, 1.f), false);
      app::paintWidgets(scene, batch, renderer.font());
      batch.end();
    }
    glFinish();
  }
  state.counters["all_threads_cpu_ms"] = (processCpuMs() - cpu0) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
  state.counters["draw_calls"] = renderer.stats().drawCalls;
  state.counters["mesh_renderers"] = renderer.stats().meshInstances;
}
BENCHMARK(RaceFrameParts)->ArgName("variant")->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
