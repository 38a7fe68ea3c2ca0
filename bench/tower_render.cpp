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
#include "bench/tower_scene.h"
#include "engine/Scene.h"

namespace {

constexpr int kWidth = 720, kHeight = 1280;

/// A hidden window with a GL 3.3 context and an offscreen 720 x 1280 target.
struct OffscreenGl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  GLuint fbo = 0, colour = 0, depth = 0;
  std::string error;

  bool open() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return fail(SDL_GetError());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    window = SDL_CreateWindow("tower", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) return fail(SDL_GetError());
    context = SDL_GL_CreateContext(window);
    if (!context) return fail(SDL_GetError());
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kWidth, kHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return fail("framebuffer incomplete");
    return true;
  }
  bool fail(const char* why) {
    error = why;
    return false;
  }
  ~OffscreenGl() {
    if (context) {
      glDeleteFramebuffers(1, &fbo);
      glDeleteRenderbuffers(1, &colour);
      glDeleteRenderbuffers(1, &depth);
      SDL_GL_DeleteContext(context);
    }
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
};

void TowerBreakRender(benchmark::State& state) {
  setenv("LP_NUM_THREADS", "2", 0);
  OffscreenGl gl;
  if (!gl.open()) {
    state.SkipWithError(("no GL window: " + gl.error).c_str());
    return;
  }
  std::string error;
  app::SceneRenderer renderer;
  if (!renderer.init(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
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
