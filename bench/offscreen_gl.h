#pragma once
// A hidden window with a GL 3.3 core context and an offscreen colour + depth target of a given size,
// for the render benchmarks. `open()` says why it failed in `error` (no display, no GL 3.3).

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/desktop/Gl.h"
#include "app/desktop/SceneRenderer.h"

struct OffscreenGl {
  int width = 720, height = 1280;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  GLuint fbo = 0, colour = 0, depth = 0;
  std::string error;

  OffscreenGl(int w, int h) : width(w), height(h) {}
  OffscreenGl(const OffscreenGl&) = delete;
  OffscreenGl& operator=(const OffscreenGl&) = delete;

  bool open() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return fail(SDL_GetError());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    window = SDL_CreateWindow("bench", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) return fail(SDL_GetError());
    context = SDL_GL_CreateContext(window);
    if (!context) return fail(SDL_GetError());
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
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

/// Opens `gl` and starts `renderer` in it, llvmpipe on two threads unless LP_NUM_THREADS says
/// otherwise; on failure the benchmark is skipped with the reason.
inline bool startRendering(benchmark::State& state, OffscreenGl& gl, app::SceneRenderer& renderer) {
  setenv("LP_NUM_THREADS", "2", 0);
  if (!gl.open()) {
    state.SkipWithError(("no GL window: " + gl.error).c_str());
    return false;
  }
  std::string error;
  if (!renderer.init(error)) {
    state.SkipWithError(error.c_str());
    return false;
  }
  return true;
}
