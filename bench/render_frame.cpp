// The desktop renderer in Mesa's software rasteriser (llvmpipe, LP_NUM_THREADS=2) at 720 x 1280:
// a frame of 2,000 boxes and 500 particles with instancing on and off (draw calls reported), the
// start-up to the first frame of the sandbox, the peak memory, and the stripped game binary's size.
// Needs a display: run under `xvfb-run -a` (or with SDL_VIDEODRIVER=offscreen).

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/desktop/Gl.h"
#include "app/desktop/SceneRenderer.h"
#include "bench/offscreen_gl.h"
#include "content/common/SandboxScene.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace {

using namespace engine;

constexpr int kWidth = 720, kHeight = 1280;
// 2,000 boxes fill the grid in buildCrowd exactly: 40 across, 10 rows deep, 5 layers high. A
// different count leaves the top layer part full or adds layers.
constexpr int kBoxes = 2000, kParticles = 500;

// Lays out the crowd from fixed numbers alone, with no random draw in the code here, so each
// RenderCrowd variant gets the same boxes and the draw calls can be compared between variants.
void buildCrowd(Scene& scene) {
  scene.beginBuild();
  GameObject* cam = scene.createObject("Camera");
  cam->setTag("MainCamera");
  cam->transform().setPosition({0.f, 46.f, -28.f});
  cam->transform().lookAt({0.f, 0.f, 24.f});
  cam->addComponent<Camera>()->fieldOfView = 75.f;
  scene.createObject("Sun")->addComponent<Light>()->transform().setEulerAngles({50.f, -30.f, 0.f});
  GameObject* floor = scene.createObject("Floor");
  floor->transform().setLocalScale({60.f, 1.f, 80.f});
  floor->transform().setPosition({0.f, -0.5f, 25.f});
  floor->addComponent<MeshRenderer>(PrimitiveType::Box, Vec4(0.4f, 0.65f, 0.35f, 1.f));
  const Vec4 colours[] = {{0.95f, 0.5f, 0.1f, 1.f}, {0.2f, 0.5f, 0.95f, 1.f}, {0.9f, 0.2f, 0.3f, 1.f}};
  // One mesh object serves all the boxes, so they differ only in transform and in one of three
  // colours.
  auto shared = std::make_shared<const Mesh>(Mesh::makeBox());
  for (int i = 0; i < kBoxes; ++i) {
    GameObject* box = scene.createObject("Box");
    // The index splits into column (i % 40), row (i / 40 % 10) and layer (i / 400), and i % 3
    // staggers the depth. Box 1234 is column 34, row 0, layer 3, stagger 1, so it stands at x 14,
    // y 3.1, z 1.
    box->transform().setPosition({-20.f + static_cast<float>(i % 40), 0.4f + static_cast<float>(i / 400) * 0.9f,
                                  static_cast<float>((i / 40) % 10) * 5.f + static_cast<float>(i % 3)});
    // 37 and 90 share no factor, so any 90 boxes in a row get 90 different whole-degree yaws: box
    // 5 turns 185 % 90 = 5 degrees.
    box->transform().setEulerAngles({0.f, static_cast<float>(i * 37 % 90), 0.f});
    box->transform().setLocalScale(Vec3(0.8f));
    box->addComponent<MeshRenderer>(shared, Material::make(colours[i % 3]));
  }
  GameObject* fx = scene.createObject("Sparks");
  fx->transform().setPosition({0.f, 2.f, 20.f});
  auto* ps = fx->addComponent<ParticleSystem>();
  // No steady emission: a single burst at time 0 supplies every particle, and the cap equals the
  // burst size. With a long life and no start speed, the count should hold while frames are timed.
  ps->rateOverTime = 0.f;
  ps->bursts = {{0.f, kParticles}};
  ps->maxParticles = kParticles;
  ps->startLifetime = 1000.f;
  ps->startSpeed = 0.f;
  ps->shape = EmitterShape::Sphere;
  ps->radius = 8.f;
  ps->startSize = 0.5f;
  ps->material = Material::make(Vec4(1.f, 0.8f, 0.3f, 1.f), true);
  scene.endBuild();
  // The only tick the crowd gets: it lets the burst at time 0 go off. RenderCrowd then draws this
  // one state again and again, so no simulation time enters its figures.
  scene.tick(1.f / 60.f);
}

double peakMegabytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  // Linux gives ru_maxrss in KiB, so 262144 becomes 256. It is the high-water mark of the whole
  // process and never falls, so a benchmark run later also carries the peak of those before it.
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

void RenderCrowd(benchmark::State& state) {
  OffscreenGl gl(kWidth, kHeight);
  app::SceneRenderer renderer;
  if (!startRendering(state, gl, renderer)) return;
  renderer.instancing = state.range(0) != 0;
  renderer.shadows = state.range(1) != 0;
  MemoryServices services;
  Scene scene(services.services);
  buildCrowd(scene);
  glBindFramebuffer(GL_FRAMEBUFFER, gl.fbo);
  renderer.render(scene, {0, 0, kWidth, kHeight});  // uploads meshes, sizes buffers
  glFinish();
  for (auto _ : state) {
    renderer.render(scene, {0, 0, kWidth, kHeight});
    // Waits until the frame is really drawn; without it the loop could time little more than the
    // queueing of commands.
    glFinish();
  }
  const app::RenderStats& s = renderer.stats();
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["mesh_renderers"] = s.meshInstances;
  state.counters["particles"] = s.particles;
  state.counters["peak_rss_MB"] = peakMegabytes();
  state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}
BENCHMARK(RenderCrowd)
    ->ArgNames({"instancing", "shadows"})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// Window, context, renderer, the sandbox scene and its first frame on screen.
void StartupToFirstFrame(benchmark::State& state) {
  // Everything is built inside the loop so that it is timed, and so is the teardown at the end of
  // each pass, in reverse order: the scene goes first, the GL context last.
  for (auto _ : state) {
    OffscreenGl gl(kWidth, kHeight);
    app::SceneRenderer renderer;
    if (!startRendering(state, gl, renderer)) return;
    MemoryServices services;
    Scene scene(services.services);
    content::buildSandboxScene(scene, {});
    scene.tick(1.f / 60.f);
    glBindFramebuffer(GL_FRAMEBUFFER, gl.fbo);
    renderer.render(scene, {0, 0, kWidth, kHeight});
    glFinish();
  }
  state.counters["peak_rss_MB"] = peakMegabytes();
}
BENCHMARK(StartupToFirstFrame)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// The size of the game binary beside this one (build/<dir>/app/tamblo), stripped.
void StrippedBinarySize(benchmark::State& state) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Two parent_path calls climb from the program to its build directory:
  // build/x/bench/render_frame gives build/x, and from there build/x/app/tamblo.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "app" / "tamblo";
  if (!fs::exists(exe, ec)) {
    state.SkipWithError("the tamblo binary is not built beside this benchmark");
    return;
  }
  fs::path stripped = fs::temp_directory_path() / "tamblo_stripped_size";
  // The -o option writes a separate copy, so the built game keeps its symbols and its unstripped
  // size can still be read below.
  std::string cmd = "strip -o '" + stripped.string() + "' '" + exe.string() + "' 2>/dev/null";
  for (auto _ : state) benchmark::DoNotOptimize(std::system(cmd.c_str()));
  auto size = fs::file_size(stripped, ec);
  fs::remove(stripped, ec);
  if (ec) {
    state.SkipWithError("strip failed");
    return;
  }
  state.counters["stripped_MB"] = static_cast<double>(size) / (1024.0 * 1024.0);
  state.counters["unstripped_MB"] = static_cast<double>(fs::file_size(exe, ec)) / (1024.0 * 1024.0);
}
BENCHMARK(StrippedBinarySize)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
