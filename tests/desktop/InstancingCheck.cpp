// Draws the sandbox twice in a hidden window, with and without instancing, and checks that the
// two frames are the same picture while instancing needs fewer draw calls. Exit 77 (skipped)
// when no OpenGL window can be opened here.

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/desktop/SceneRenderer.h"
#include "content/common/SandboxScene.h"
#include "engine/Scene.h"

// Runs once from SDL start-up to tear-down. A hidden window supplies the GL context, the renderer
// draws into a private framebuffer, and a lambda renders and reads back one frame per mode. The
// scene is ticked only before the two renders, so both show the same state. The exit code is 77
// without video or a context, 1 when the renderer or a check fails, and 0 otherwise.
int main() {
  constexpr int kW = 270, kH = 480;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "no video: %s\n", SDL_GetError());
    return 77;
  }
  // SDL reads these attributes when it creates the window and context, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_Window* window = SDL_CreateWindow("check", 0, 0, kW, kH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_GLContext gl = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!gl) {
    std::fprintf(stderr, "no OpenGL 3.3 context: %s\n", SDL_GetError());
    return 77;
  }
  int status = 0;
  {
    // The renderer lives in this inner block so that it is destroyed while the GL context still
    // exists.
    std::string error;
    app::SceneRenderer renderer;
    if (!renderer.init(error)) {
      std::fprintf(stderr, "renderer: %s\n", error.c_str());
      return 1;
    }
    // An offscreen target of our own: a hidden window's framebuffer need not keep its pixels.
    GLuint fbo = 0, colour = 0, depth = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kW, kH);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kW, kH);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);

    engine::MemoryServices services;
    engine::Scene scene(services.services);
    content::buildSandboxScene(scene, {});
    for (int i = 0; i < 30; ++i) scene.tick(1.f / 60.f);

    auto frame = [&](bool instancing, int& calls) {
      renderer.instancing = instancing;
      renderer.render(scene, {0, 0, kW, kH});
      calls = renderer.stats().drawCalls;
      std::vector<unsigned char> px(static_cast<size_t>(kW) * kH * 4);
      // No padding between rows, to match the kW * kH * 4 buffer: each row is 270 * 4 = 1080
      // bytes.
      glPixelStorei(GL_PACK_ALIGNMENT, 1);
      glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
      return px;
    };
    int instancedCalls = 0, plainCalls = 0;
    std::vector<unsigned char> a = frame(true, instancedCalls), b = frame(false, plainCalls);
    long differing = 0;
    // Alpha is ignored, and the break counts a pixel once however many channels differ. A channel
    // may be off by up to 2 of 255.
    for (size_t i = 0; i < a.size(); i += 4)
      for (int c = 0; c < 3; ++c)
        if (std::abs(a[i + c] - b[i + c]) > 2) {
          ++differing;
          break;
        }
    std::printf("draw calls %d instanced, %d one by one; %ld of %d pixels differ\n", instancedCalls, plainCalls,
                differing, kW * kH);
    // Integer division gives 129600 / 1000 = 129, so the 130th differing pixel fails the check.
    if (differing > kW * kH / 1000) status = 1, std::fprintf(stderr, "the frames differ\n");
    if (instancedCalls >= plainCalls) status = 1, std::fprintf(stderr, "instancing saved no draw calls\n");
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &colour);
    glDeleteRenderbuffers(1, &depth);
  }
  SDL_GL_DeleteContext(gl);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return status;
}
