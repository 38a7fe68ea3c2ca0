// The desktop game: an SDL2 window with an OpenGL 3.3 core context, the scene's frame loop, the
// window's input mapped into the logical canvas, sound through SDL's audio device, the player's
// settings, and screenshots for the tests.

#include "app/Desktop.h"

#include <SDL.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "app/DataDir.h"
#include "app/InputScript.h"
#include "app/PolicyOption.h"
#include "app/SceneHost.h"
#include "app/desktop/Gl.h"
#include "app/desktop/Letterbox.h"
#include "app/desktop/SceneRenderer.h"
#include "app/desktop/SettingsPanel.h"
#include "app/desktop/WidgetPainter.h"
#include "app/desktop/WindowInput.h"
#include "common/TakeScreenshotPelun.h"
#include "content/common/SceneRegistry.h"
#include "engine/AnalyticsQueue.h"
#include "engine/FileStore.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"  // before AudioSystem.h, which needs it complete
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Widgets.h"

namespace app {

namespace {

using engine::Vec2;
using engine::Vec4;

constexpr int kSampleRate = 48000;
constexpr int kAudioFrames = 1024;
const Vec4 kBars{0.04f, 0.04f, 0.06f, 1.f};

void audioCallback(void* user, Uint8* stream, int bytes) {
  auto* mixer = static_cast<engine::Mixer*>(user);
  mixer->mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float) * 2), 2, kSampleRate);
}

/// SDL's sound device feeding the mixer; silent (and harmless) when there is none.
class AudioDevice {
 public:
  explicit AudioDevice(engine::Mixer& mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec want{}, have{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kAudioFrames;
    want.callback = audioCallback;
    want.userdata = &mixer;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_) SDL_PauseAudioDevice(device_, 0);
  }
  ~AudioDevice() {
    if (device_) SDL_CloseAudioDevice(device_);
  }
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;
  bool open() const { return device_ != 0; }

 private:
  SDL_AudioDeviceID device_ = 0;
};

std::filesystem::path desktopDataDir(const Options& o) {
  if (!o.dataDir.empty()) return o.dataDir;
  if (char* pref = SDL_GetPrefPath("", "Tamblo")) {
    std::filesystem::path p = pref;
    SDL_free(pref);
    return p;
  }
  return defaultDataDir();
}

bool writeScreenshot(const std::string& file, int w, int h) {
  std::vector<unsigned char> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  stbi_flip_vertically_on_write(1);
  return stbi_write_png(file.c_str(), w, h, 3, pixels.data(), w * 3) != 0;
}

class DesktopGame {
 public:
  explicit DesktopGame(const Options& o) : options_(o) {}
  int run();

 private:
  bool openWindow();
  void handle(const SDL_Event& e);
  void setBackground(bool background);
  void drawFrame();

  const Options& options_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext gl_ = nullptr;
  std::unique_ptr<engine::FileStore> store_;
  std::unique_ptr<engine::QueuedAnalytics> analytics_;
  engine::Services services_;
  engine::Mixer mixer_;
  std::unique_ptr<AudioDevice> audio_;
  std::unique_ptr<SceneHost> host_;
  engine::Scene* scene_ = nullptr;  // the host's current scene
  std::unique_ptr<SceneRenderer> renderer_;
  std::unique_ptr<SettingsPanel> settings_;
  std::unique_ptr<WindowInput> input_;
  bool quit_ = false;
  bool background_ = false;
  float savedTimeScale_ = 1.f;
  bool screenshotMode_ = false;
  std::vector<std::string> captures_;  // screenshots the game asked for, written after this frame
};

bool DesktopGame::openWindow() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  const char* msaaEnv = std::getenv("TAMBLO_MSAA");
  int msaa = msaaEnv ? std::clamp(std::atoi(msaaEnv), 0, 8) : 4;
  int w = std::clamp(options_.windowWidth, 64, 8192), h = std::clamp(options_.windowHeight, 64, 8192);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  for (int attempt = 0; attempt < 2 && !gl_; ++attempt) {
    int samples = attempt == 0 ? msaa : 0;
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    window_ = SDL_CreateWindow("Tamblo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) continue;
    gl_ = SDL_GL_CreateContext(window_);
    if (gl_ && samples > 0 && !msaaEnv) {
      // A software rasteriser pays for every extra sample: draw without them there.
      const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
      std::string renderer = name ? name : "";
      if (renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos) {
        SDL_GL_DeleteContext(gl_);
        gl_ = nullptr;
      }
    }
    if (!gl_) {
      SDL_DestroyWindow(window_);
      window_ = nullptr;
    }
  }
  if (!gl_) {
    std::fprintf(stderr, "tamblo: no OpenGL 3.3 context: %s\n", SDL_GetError());
    return false;
  }
  SDL_GL_MakeCurrent(window_, gl_);
  // Vsync where the driver allows it; a refusal is fine, the frame timer holds the rate then.
  if (screenshotMode_)
    SDL_GL_SetSwapInterval(0);
  else if (SDL_GL_SetSwapInterval(-1) != 0)  // adaptive first: a late frame is not held a whole refresh
    SDL_GL_SetSwapInterval(1);
  return true;
}

void DesktopGame::setBackground(bool background) {
  if (background == background_ || screenshotMode_) return;
  background_ = background;
  engine::Clock& clock = scene_->clock();
  if (background) {
    // As a phone does when the game leaves the screen: hold the clock and the sound, save.
    savedTimeScale_ = clock.timeScale();
    clock.setTimeScale(0.f);
    mixer_.pauseAll();
    input_->releaseAll();
    store_->flush();
  } else {
    clock.setTimeScale(savedTimeScale_);
    mixer_.resumeAll();
  }
}

void DesktopGame::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_FOCUS_LOST: setBackground(true); break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED: setBackground(false); break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // In the background nothing runs, but an uncovered or resized window still shows the game.
          if (background_) {
            drawFrame();
            SDL_GL_SwapWindow(window_);
          }
          break;
        default: break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND: setBackground(true); break;
    case SDL_APP_DIDENTERFOREGROUND: setBackground(false); break;
    default: {
      int w = 1, h = 1;
      SDL_GetWindowSize(window_, &w, &h);
      input_->handle(e, {static_cast<float>(w), static_cast<float>(h)});
      break;
    }
  }
}

void DesktopGame::drawFrame() {
  int dw = 1, dh = 1;
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  // The viewport follows the drawable size (high-DPI screens have more pixels than points).
  Letterbox box = Letterbox::fit({static_cast<float>(dw), static_cast<float>(dh)}, scene_->input().screenSize());
  PixelRect vp{static_cast<int>(box.x + 0.5f), static_cast<int>(box.y + 0.5f), std::max(1, static_cast<int>(box.w + 0.5f)),
               std::max(1, static_cast<int>(box.h + 0.5f))};
  glViewport(0, 0, dw, dh);
  // With the full look the bars beside a letterboxed canvas take a deep shade of the sky.
  const engine::SceneLook& look = scene_->system<engine::RenderWorld>().look;
  const Vec4 bars = look.enabled ? Vec4(look.skyZenith * 0.45f, 1.f) : kBars;
  glClearColor(bars.x, bars.y, bars.z, 1.f);
  glClear(GL_COLOR_BUFFER_BIT);
  if (vp.w < dw || vp.h < dh) renderer_->renderBackdrop(*scene_, {0, 0, dw, dh}, vp);
  renderer_->render(*scene_, vp);
  // The widgets and the settings button, in canvas pixels.
  glViewport(vp.x, vp.y, vp.w, vp.h);
  Vec2 canvas = scene_->input().screenSize();
  StreamBatch& batch = renderer_->overlay();
  batch.begin(glm::ortho(0.f, canvas.x, 0.f, canvas.y, -1.f, 1.f), false);
  paintWidgets(*scene_, batch, renderer_->font());
  settings_->setCanvas(canvas);
  settings_->draw(batch, renderer_->font());
  batch.end();
  ++scene_->system<engine::RenderWorld>().framesDrawn;
}

int DesktopGame::run() {
  // The window opens on the mode menu unless a mode was asked for.
  const content::SceneEntry* entry = content::findScene(options_.modeGiven ? options_.mode : std::string(content::kMenuMode));
  if (!entry) {
    std::fprintf(stderr, "tamblo: no mode '%s'\n", options_.mode.c_str());
    return 2;
  }
  // The chosen policy is read before the window opens: a bad file ends the run at once.
  auto policy = loadPolicyOption(options_);
  if (auto* problem = std::get_if<std::string>(&policy)) {
    std::fprintf(stderr, "tamblo: %s\n", problem->c_str());
    return 2;
  }
  screenshotMode_ = !options_.screenshotFile.empty();
  // A finger is seen once, as a touch; the mouse is only the mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "tamblo: cannot open a window (%s); run `tamblo --headless` to play without one\n",
                 SDL_GetError());
    return 1;
  }
  // SDL's invisible drivers only when asked for by name (the tests do).
  const char* driver = SDL_GetCurrentVideoDriver();
  std::string drv = driver ? driver : "";
  if ((drv == "offscreen" || drv == "dummy") && !std::getenv("SDL_VIDEODRIVER")) {
    std::fprintf(stderr, "tamblo: no display; run `tamblo --headless` to play without one\n");
    SDL_Quit();
    return 1;
  }
  if (!openWindow()) {
    SDL_Quit();
    return 1;
  }

  std::filesystem::path dir = desktopDataDir(options_);
  store_ = std::make_unique<engine::FileStore>(dir);
  analytics_ = std::make_unique<engine::QueuedAnalytics>(
      store_->persistent() ? dir / kAnalyticsQueueFile : std::filesystem::path(), store_.get());
  services_ = engine::Services{store_.get(), analytics_.get(), "Tamblo", dir.string()};
  settings_ = std::make_unique<SettingsPanel>(*store_, services_.productName);
  mixer_.setMuted(!settings_->soundOn());
  // Screenshots are silent: no device is opened for them.
  if (!screenshotMode_) audio_ = std::make_unique<AudioDevice>(mixer_);

  renderer_ = std::make_unique<SceneRenderer>();
  std::string error;
  int exitCode = 0;
  if (!renderer_->init(error)) {
    std::fprintf(stderr, "tamblo: renderer: %s\n", error.c_str());
    exitCode = 1;
  }

  if (exitCode == 0 && renderer_->font().loaded()) {
    const Font& font = renderer_->font();
    engine::UiText::setMeasurer([&font](std::string_view text, float size) { return font.measure(text, size); });
  }
  if (exitCode == 0) {
    content::SceneSettings settings;
    settings.level = options_.level;
    settings.autoplay = options_.autoplay;
    settings.policy = std::get<std::shared_ptr<const engine::Policy>>(policy);
    settings.look = options_.look;
    host_ = std::make_unique<SceneHost>(services_, options_.seed, settings);
    host_->onOpened = [this](engine::Scene& scene) {
      scene_ = &scene;
      scene.system<engine::AudioSystem>().connect(&mixer_);
      input_ = std::make_unique<WindowInput>(scene.input(), *settings_);
      input_->onSettingsChanged = [this] { mixer_.setMuted(!settings_->soundOn()); };
      input_->onToggleFullscreen = [this] {
        bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
      };
    };
    host_->open(*entry);
    std::string lastState;
    // The game's own screenshots: the frame being made is written once it is drawn.
    TakeScreenshotPelun::captureScreen = [this](const std::string& path) {
      captures_.push_back(path);
      return true;
    };

    // Timed input from a file (--input), as the headless runner plays it, on top of the window's own.
    std::vector<ScriptEvent> script;
    if (!options_.inputFile.empty()) {
      auto loaded = loadInputScript(options_.inputFile);
      if (auto* problem = std::get_if<std::string>(&loaded)) {
        std::fprintf(stderr, "tamblo: %s\n", problem->c_str());
        exitCode = 2;
        quit_ = true;
      } else {
        script = std::move(std::get<std::vector<ScriptEvent>>(loaded));
      }
    }
    size_t nextScripted = 0;
    double elapsed = 0.0;
    int64_t frameLimit = options_.frames    ? *options_.frames
                         : options_.seconds ? options_.frameCount(0.0)
                         : screenshotMode_  ? 60
                                            : -1;
    // A screenshot needs at least the one frame it shows.
    if (screenshotMode_) frameLimit = std::max<int64_t>(frameLimit, 1);
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    for (int64_t frame = 0; !quit_ && (frameLimit < 0 || frame < frameLimit); ++frame) {
      SDL_Event e;
      if (background_) {
        // Nothing runs in the background: wait for the window to come back.
        if (SDL_WaitEventTimeout(&e, 250)) handle(e);
        while (SDL_PollEvent(&e)) handle(e);
        last = SDL_GetPerformanceCounter();
        --frame;
        continue;
      }
      while (SDL_PollEvent(&e)) handle(e);
      Uint64 now = SDL_GetPerformanceCounter();
      double dt = screenshotMode_ ? options_.frameSeconds : static_cast<double>(now - last) / freq;
      last = now;
      const double frameDt = std::clamp(dt, 0.0, 0.25);
      // A scripted event belongs to the frame whose span [elapsed, elapsed + dt) holds its time.
      while (nextScripted < script.size() && script[nextScripted].t < elapsed + frameDt - 1e-9)
        scene_->input().queue(script[nextScripted++].event);
      elapsed += frameDt;
      scene_->tick(static_cast<float>(frameDt));
      if (const content::SceneProbe& probe = host_->probe(); probe.state) {
        // A game-state change (a win raising the level, a loss) saves the settings at once, off the
        // frame.
        std::string state = probe.state();
        if (state != lastState) {
          lastState = std::move(state);
          store_->saveNow();
        }
      }
      analytics_->pump(scene_->clock().unscaledTime());
      drawFrame();
      int dw = 1, dh = 1;
      SDL_GL_GetDrawableSize(window_, &dw, &dh);
      for (const std::string& path : captures_)
        if (!writeScreenshot(path, dw, dh)) std::fprintf(stderr, "tamblo: cannot write %s\n", path.c_str());
      captures_.clear();
      if (screenshotMode_ && frame + 1 == frameLimit) {
        if (!writeScreenshot(options_.screenshotFile, dw, dh)) {
          std::fprintf(stderr, "tamblo: cannot write %s\n", options_.screenshotFile.c_str());
          exitCode = 1;
        }
      }
      SDL_GL_SwapWindow(window_);
      // The game asked to quit (the back key): close after this frame, as on a window close.
      if (host_->quitRequested()) quit_ = true;
      if (host_->applyRequests()) last = SDL_GetPerformanceCounter();  // the build's time is no frame time
      if (!screenshotMode_) {
        // Hold the chosen frame rate even where vsync is off or faster.
        double period = 1.0 / settings_->frameRate();
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - last) / freq;
        if (spent < period - 0.001) SDL_Delay(static_cast<Uint32>((period - spent) * 1000.0));
      }
    }
  }
  TakeScreenshotPelun::captureScreen = nullptr;
  store_->flush();
  // The device stops before the scene and the mixer go.
  audio_.reset();
  input_.reset();
  scene_ = nullptr;
  host_.reset();
  engine::UiText::setMeasurer(nullptr);
  renderer_.reset();
  SDL_GL_DeleteContext(gl_);
  SDL_DestroyWindow(window_);
  SDL_Quit();
  return exitCode;
}

}  // namespace

int runDesktop(const Options& options) { return DesktopGame(options).run(); }

}  // namespace app
