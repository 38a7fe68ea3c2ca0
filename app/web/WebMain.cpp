// The game in a phone's browser: WebAssembly with WebGL2, fed by the page's touches, mouse and keys
// through emscripten's html5 API, driven by requestAnimationFrame. It runs the same scenes, renderer
// and widgets as the desktop window. Stored settings live in IndexedDB (IDBFS mounted at /tamblo),
// synced after writes, and whenever the page is hidden, which also holds the clock and the sound.
// Sound goes through Web Audio: a script node pulls our mixer's frames once the first touch has
// unlocked audio, as browsers require. The page passes options in its address (?mode=worm&autoplay=1).

#include <emscripten.h>
#include <emscripten/html5.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <cctype>
#include <variant>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "app/DataDir.h"
#include "app/Options.h"
#include "app/SceneHost.h"
#include "app/desktop/Letterbox.h"
#include "app/desktop/SceneRenderer.h"
#include "app/desktop/StreamBatch.h"
#include "app/desktop/WidgetPainter.h"
#include "engine/AnalyticsQueue.h"
#include "engine/FileStore.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"  // before AudioSystem.h, which needs it complete
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/ui/Widgets.h"

namespace app {
namespace {

using engine::Vec2;

constexpr const char* kCanvas = "#canvas";
constexpr const char* kDataDir = "/tamblo";
constexpr int kSampleRate = 48000;
constexpr double kSyncPause = 0.5;  // seconds between IndexedDB syncs while writes keep coming

class WebGame;
// Set once in main and null until then, so both exported functions test it before use.
WebGame* game = nullptr;

// Owns the whole running game and ties it to the browser. start builds the store, GL context,
// renderer and scene host in that order, then registers the callbacks; from there frame drives
// ticks and drawing while the input callbacks feed the current scene. The callbacks hold a raw
// pointer to this object, so it must outlive them.
class WebGame {
 public:
  explicit WebGame(Options o) : options_(std::move(o)) {}

  // Runs once the settings directory has been filled, since the store and the first scene are
  // created here. If WebGL2 or the renderer fails, it returns before any scene, input callback or
  // main loop exists, leaving only the page's error message.
  void start() {
    store_ = std::make_unique<engine::FileStore>(kDataDir);
    analytics_ = std::make_unique<engine::QueuedAnalytics>(std::filesystem::path(kDataDir) / kAnalyticsQueueFile, store_.get());
    services_ = engine::Services{store_.get(), analytics_.get(), "Tamblo", kDataDir};
    // A write only raises the flag. The copy to IndexedDB follows from syncIfDirty at the end of a
    // frame, so a burst of writes costs one sync.
    store_->onWrite = [this](const std::string&, int) { dirty_ = true; };

    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.antialias = true;
    attrs.depth = true;
    gl_ = emscripten_webgl_create_context(kCanvas, &attrs);
    if (gl_ <= 0) {
      EM_ASM(tamblo_page_error("This game needs WebGL2, which this browser does not offer."));
      return;
    }
    emscripten_webgl_make_context_current(gl_);
    renderer_ = std::make_unique<SceneRenderer>();
    std::string error;
    if (!renderer_->init(error)) {
      std::fprintf(stderr, "tamblo: renderer: %s\n", error.c_str());
      EM_ASM(tamblo_page_error("The game could not start its renderer."));
      return;
    }
    if (renderer_->font().loaded()) {
      const Font& font = renderer_->font();
      // The measurer keeps a reference to the renderer's font, so renderer_ must stay alive as
      // long as any text is measured.
      engine::UiText::setMeasurer([&font](std::string_view text, float size) { return font.measure(text, size); });
    }

    content::SceneSettings settings;
    settings.level = options_.level;
    settings.autoplay = options_.autoplay;
    host_ = std::make_unique<SceneHost>(services_, options_.seed, settings);
    // Installed before the first open below, so that scene is wired up like later ones. Clearing
    // state_ makes reportState print the new scene's state even when its text equals the last one
    // of the old scene.
    host_->onOpened = [this](engine::Scene& scene) {
      scene.system<engine::AudioSystem>().connect(&mixer_);
      std::printf("{\"event\":\"scene\",\"mode\":\"%s\"}\n", std::string(host_->entry().mode).c_str());
      state_.clear();
    };
    std::string cards;
    // Builds a quoted, comma-separated list: modes worm and cubes would give "worm","cubes", and
    // the first entry gets no comma.
    for (const content::SceneEntry* e : content::playableScenes()) cards += (cards.empty() ? "\"" : ",\"") + std::string(e->mode) + "\"";
    std::printf("{\"event\":\"modes\",\"playable\":[%s]}\n", cards.c_str());
    const std::string mode = options_.modeGiven ? options_.mode : std::string(content::kMenuMode);
    const content::SceneEntry* entry = content::findScene(mode);
    // An unknown mode name falls back to the menu, whose own entry is dereferenced unchecked and
    // so must exist.
    host_->open(entry ? *entry : *content::findScene(content::kMenuMode));

    installInput();
    emscripten_set_visibilitychange_callback(this, false, [](int, const EmscriptenVisibilityChangeEvent* e, void* self) {
      static_cast<WebGame*>(self)->setHidden(e->hidden != 0);
      return EM_FALSE;
    });
    // Taken after the slow setup, so the first frame's dt does not include it.
    last_ = emscripten_get_now();
    EM_ASM(tamblo_page_ready());
    // A rate of 0 selects requestAnimationFrame, and false lets this call return instead of
    // unwinding the stack.
    emscripten_set_main_loop_arg([](void* self) { static_cast<WebGame*>(self)->frame(); }, this, 0, false);
  }

  void mix(float* out, int frames) { mixer_.mix(out, frames, 2, kSampleRate); }

 private:
  engine::Scene& scene() { return host_->scene(); }

  // One frame: tick, report, draw, then scene changes, then storage. Scene changes come after
  // drawing so that the scene is not replaced while the tick or the drawing is using it.
  void frame() {
    const double now = emscripten_get_now();
    // Milliseconds become seconds, capped at a quarter: after a 3 s stall the game advances 0.25 s
    // rather than leaping ahead.
    const double dt = std::clamp((now - last_) / 1000.0, 0.0, 0.25);
    last_ = now;
    if (hidden_) return;
    scene().tick(static_cast<float>(dt));
    analytics_->pump(scene().clock().unscaledTime());
    reportState();
    draw();
    if (host_->quitRequested()) {  // the menu's back: a page has nothing to quit to, so it stays
      host_->open(*content::findScene(content::kMenuMode));
    } else {
      host_->applyRequests();
    }
    syncIfDirty(now / 1000.0);
  }

  // Prints a line only when the state text changes, not every frame. Scenes without a state probe
  // print nothing, and those without a level probe report level 0.
  void reportState() {
    const content::SceneProbe& probe = host_->probe();
    if (!probe.state) return;
    const std::string now = probe.state();
    if (now == state_) return;
    state_ = now;
    std::printf("{\"event\":\"state\",\"value\":\"%s\",\"level\":%d}\n", state_.c_str(), probe.level ? probe.level() : 0);
  }

  // Matches the drawing buffer to the device's pixels: 360 CSS pixels at a ratio of 2.625 give
  // 945. The size is set only when it differs, because setting a canvas's size clears and
  // reallocates its buffer. The CSS size is kept for toCanvas.
  void resizeCanvas(int& w, int& h) {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    const double ratio = emscripten_get_device_pixel_ratio();
    w = std::max(1, static_cast<int>(cssW * ratio + 0.5));
    h = std::max(1, static_cast<int>(cssH * ratio + 0.5));
    int cw = 0, ch = 0;
    emscripten_get_canvas_element_size(kCanvas, &cw, &ch);
    if (cw != w || ch != h) emscripten_set_canvas_element_size(kCanvas, w, h);
    cssSize_ = {static_cast<float>(cssW), static_cast<float>(cssH)};
  }

  void draw() {
    int w = 1, h = 1;
    resizeCanvas(w, h);
    const Letterbox box = Letterbox::fit({static_cast<float>(w), static_cast<float>(h)}, scene().input().screenSize());
    // GL's viewport counts from the bottom; the letterbox from the top. The bars are symmetric.
    PixelRect vp{static_cast<int>(box.x + 0.5f), static_cast<int>(box.y + 0.5f), std::max(1, static_cast<int>(box.w + 0.5f)),
                 std::max(1, static_cast<int>(box.h + 0.5f))};
    glViewport(0, 0, w, h);
    glClearColor(0.04f, 0.04f, 0.06f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer_->render(scene(), vp);
    // Set again after the render, so the widgets land in the letterbox whatever viewport the
    // renderer left behind.
    glViewport(vp.x, vp.y, vp.w, vp.h);
    const Vec2 canvas = scene().input().screenSize();
    StreamBatch& batch = renderer_->overlay();
    batch.begin(glm::ortho(0.f, canvas.x, 0.f, canvas.y, -1.f, 1.f), false);
    paintWidgets(scene(), batch, renderer_->font());
    batch.end();
  }

  void setHidden(bool hidden) {
    // Repeated events must stop here: a second hide would save the already zeroed time scale, and
    // the game would stay frozen when shown again.
    if (hidden == hidden_) return;
    hidden_ = hidden;
    engine::Clock& clock = scene().clock();
    if (hidden) {
      savedTimeScale_ = clock.timeScale();
      clock.setTimeScale(0.f);
      mixer_.pauseAll();
      // Releases made while the page is hidden may never arrive, so held touches and keys are let
      // go now.
      scene().input().releaseAll();
      // Done at once, without the usual pause between syncs, since frame does nothing while hidden
      // and the page may not come back.
      store_->flush();
      sync();
    } else {
      // This is still the clock that was stopped, because frame returns early while hidden and so
      // opens no other scene.
      clock.setTimeScale(savedTimeScale_);
      mixer_.resumeAll();
      last_ = emscripten_get_now();
    }
  }

  // Limits syncs to one per kSyncPause: after a sync at 10.0 s, a write at 10.1 s waits for the
  // first frame at or after 10.5 s. The flush comes first so that the files hold the latest values
  // when they are copied.
  void syncIfDirty(double seconds) {
    if (!dirty_ || seconds - lastSync_ < kSyncPause) return;
    store_->flush();
    sync();
    lastSync_ = seconds;
  }
  void sync() {
    dirty_ = false;
    EM_ASM(tamblo_sync_store(););
  }

  /// A point of the page (CSS pixels from the canvas's top-left) on the game's canvas.
  Vec2 toCanvas(double x, double y) {
    // Fits with the CSS size, not the buffer size, because events arrive in CSS pixels. The size
    // is the one stored by the last draw.
    const Letterbox box = Letterbox::fit(cssSize_, scene().input().screenSize());
    return box.clamp(box.toCanvas({static_cast<float>(x), static_cast<float>(y)}));
  }

  static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* self) {
    auto* g = static_cast<WebGame*>(self);
    unlockAudio();
    engine::Input& in = g->scene().input();
    for (int i = 0; i < e->numTouches; ++i) {
      const EmscriptenTouchPoint& t = e->touches[i];
      // The event lists every finger on the screen, including those that did not cause it;
      // handling them too would repeat downs or lift fingers still held.
      if (!t.isChanged) continue;
      const Vec2 p = g->toCanvas(t.targetX, t.targetY);
      const int id = static_cast<int>(t.identifier);
      switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART: in.touchDown(id, p); break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE: in.touchMove(id, p); break;
        case EMSCRIPTEN_EVENT_TOUCHEND: in.touchUp(id, p); break;
        default: in.touchCancel(id); break;
      }
    }
    return EM_TRUE;  // no scrolling, zooming or synthetic mouse events
  }

  static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* self) {
    auto* g = static_cast<WebGame*>(self);
    // Only the left button counts for presses and releases, while moves pass whatever the button
    // field says.
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    unlockAudio();
    engine::Input& in = g->scene().input();
    const Vec2 p = g->toCanvas(e->targetX, e->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) in.mouseDown(p);
    else if (type == EMSCRIPTEN_EVENT_MOUSEUP) in.mouseUp(p);
    else in.mouseMove(p);
    return EM_TRUE;
  }

  // Translates the browser's key names into the ones the game's input expects. Single characters
  // are uppercased, so "a" pressed and "A" released after Shift went down still name the same key.
  // A non-ASCII letter takes several bytes in UTF-8 and passes unchanged.
  static std::string keyName(const EmscriptenKeyboardEvent* e) {
    const std::string k = e->key;
    if (k == "Enter") return "Return";
    if (k == " ") return "Space";
    if (k == "ArrowLeft") return "Left";
    if (k == "ArrowRight") return "Right";
    if (k == "ArrowUp") return "Up";
    if (k == "ArrowDown") return "Down";
    if (k == "GoBack" || k == "BrowserBack") return "Escape";  // a phone's back key
    if (k.size() == 1) return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(k[0]))));
    return k;
  }

  static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
    auto* g = static_cast<WebGame*>(self);
    // Auto-repeat is swallowed, so holding a key gives the scene a single press.
    if (e->repeat) return EM_TRUE;
    const std::string k = keyName(e);
    if (type == EMSCRIPTEN_EVENT_KEYDOWN) g->scene().input().keyPress(k);
    else g->scene().input().keyRelease(k);
    return EM_FALSE;
  }

  void installInput() {
    emscripten_set_touchstart_callback(kCanvas, this, true, onTouch);
    emscripten_set_touchmove_callback(kCanvas, this, true, onTouch);
    emscripten_set_touchend_callback(kCanvas, this, true, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, true, onTouch);
    emscripten_set_mousedown_callback(kCanvas, this, true, onMouse);
    // Listens on the document, so a drag that ends outside the canvas is still released. Keys
    // listen on the window and need no focus on the canvas.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true, onMouse);
    emscripten_set_mousemove_callback(kCanvas, this, true, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onKey);
  }

  // Called for every touch event and accepted mouse event, not just the first, so the page's
  // function has to bear repeated calls.
  static void unlockAudio() { EM_ASM(tamblo_unlock_audio();); }

  Options options_;
  // Declared before analytics_ and services_, which are given its raw pointer, so it would be
  // destroyed after them.
  std::unique_ptr<engine::FileStore> store_;
  std::unique_ptr<engine::QueuedAnalytics> analytics_;
  engine::Services services_;
  engine::Mixer mixer_;
  std::unique_ptr<SceneRenderer> renderer_;
  std::unique_ptr<SceneHost> host_;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl_ = 0;
  Vec2 cssSize_{1.f, 1.f};
  std::string state_;
  double last_ = 0.0, lastSync_ = -1e9;
  bool hidden_ = false, dirty_ = false;
  // Meaningful only while hidden_ is true.
  float savedTimeScale_ = 1.f;
};

}  // namespace
}  // namespace app

extern "C" {

/// The page calls this once the stored settings are read back from IndexedDB.
EMSCRIPTEN_KEEPALIVE void tamblo_web_start() {
  if (app::game) app::game->start();
}

/// The page's audio node asks for `frames` stereo frames into `out` (interleaved floats).
EMSCRIPTEN_KEEPALIVE void tamblo_web_mix(float* out, int frames) {
  if (app::game) app::game->mix(out, frames);
  else std::fill(out, out + 2 * frames, 0.f);
}

}  // extern "C"

int main(int argc, char** argv) {
  auto parsed = app::parseOptions(argc, argv);
  if (auto* error = std::get_if<std::string>(&parsed)) {
    std::fprintf(stderr, "tamblo: %s\n", error->c_str());
    return 2;
  }
  // Never deleted: main returns while the asynchronous read below is still pending, and the
  // callbacks use the object from then on.
  app::game = new app::WebGame(std::get<app::Options>(parsed));
  // The settings directory lives in IndexedDB: read it back, then start (the page calls back).
  EM_ASM({
    FS.mkdir(UTF8ToString($0));
    FS.mount(IDBFS, {}, UTF8ToString($0));
    FS.syncfs(true, function(err) {
      // A failed read only warns, and the game still starts, with whatever the directory holds.
      if (err) console.warn("tamblo: stored settings could not be read: " + err);
      Module._tamblo_web_start();
    });
  }, app::kDataDir);
  return 0;
}
