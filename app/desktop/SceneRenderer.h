#pragma once
// Draws a scene through its main camera with OpenGL 3.3:
//   0. with the full look (RenderWorld::look), the sky: a gradient from the horizon to the zenith with
//      the sun's glow, which distant surfaces fade into;
//   1. shadow map of the sun (the first active Light) over the camera's near view;
//   2. opaque meshes, instanced: every renderer with the same mesh and draw state is one draw call
//      (colours and transforms go per instance), lit by the sun with soft shadows (PCF) and ambient
//      (the full look: sky and ground ambient, rim light, specular by gloss, bright box edges, darker
//      feet, glass rims);
//   3. transparent meshes sorted back to front, then particles (camera-facing quads), lines,
//      trails, sprites, world text and immediate geometry, also back to front.
// The canvas overlay (widgets) is drawn by the caller afterwards with overlay() and font().

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/Font.h"
#include "app/desktop/Gl.h"
#include "app/desktop/StreamBatch.h"
#include "engine/Math.h"

namespace engine {
class Scene;
class Camera;
class Mesh;
class MeshRenderer;
class Renderer;
struct SceneLook;
}  // namespace engine

namespace app {

struct RenderStats {
  int drawCalls = 0;        // every draw call of the frame, shadow pass included
  int shadowDrawCalls = 0;
  int meshInstances = 0;    // mesh renderers drawn
  int particles = 0;
};

/// A rectangle of the window's drawable in pixels (origin bottom-left).
struct PixelRect {
  int x = 0, y = 0, w = 1, h = 1;
};

class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  /// Compiles the shaders and loads the font; false with `error` when the GL context cannot.
  bool init(std::string& error);

  /// Repeated equal meshes in one draw call (off: one call per renderer, for comparison).
  bool instancing = true;
  bool shadows = true;
  int shadowMapSize = 1024;
  /// Depth lookups per shaded pixel: 1 (a soft edge two texels wide) or 4 (four texels wide).
  int shadowTaps = 1;
  /// How far from the camera shadows reach (world units).
  float shadowDistance = 45.f;

  /// Clears `viewport` to the camera's background and draws the scene into it. Without a main
  /// camera the viewport is only cleared.
  void render(engine::Scene& scene, PixelRect viewport);
  const RenderStats& stats() const { return stats_; }
  /// With the full look, the sky over the whole `window` as seen by the scene's camera through the
  /// (letterboxed) `viewport`: the bars beside the canvas show the sky going on. Nothing otherwise.
  void renderBackdrop(engine::Scene& scene, PixelRect window, PixelRect viewport);

  StreamBatch& overlay() { return batch_; }
  const Font& font() const { return font_; }

 private:
  struct GpuMesh;
  struct Instance;
  struct LitProgram;
  struct LitFrame;
  /// The lit program built for the full look or the plain one, with box edges or without, with
  /// shadows or without (and the current shadowTaps); built on first use.
  LitProgram& litProgram(bool fullLook, bool boxEdges, bool shadowed);
  /// Binds the lit program for drawing `mesh` in this frame, with the frame's values.
  void useLit(const GpuMesh& mesh);
  GpuMesh* upload(const std::shared_ptr<const engine::Mesh>& mesh);
  void ensureShadowMap();
  /// Points the per-instance attributes of the bound vertex array at the instance buffer.
  void pointInstanceAttribs(size_t byteOffset);
  void drawInstances(GpuMesh& mesh, const std::vector<Instance>& list, bool shadowPass);
  void drawSky(const engine::SceneLook& look, const engine::Mat4& viewProj, engine::Vec3 camPos, engine::Vec3 lightDir,
               engine::Vec4 ndcMap, float dim, float sunDistance);
  void drawEffects(engine::Scene& scene, const engine::Camera& cam, const engine::Mat4& viewProj,
                   const std::vector<engine::Renderer*>& effects);

  std::array<std::unique_ptr<LitProgram>, 16> lit_;
  std::unique_ptr<LitFrame> litFrame_;
  std::string litError_;
  int frameCount_ = 0;
  GLuint depthProgram_ = 0, skyProgram_ = 0, sunProgram_ = 0, skyVao_ = 0;
  GLuint instanceVbo_ = 0;
  size_t instanceCapacity_ = 0;
  GLuint shadowFbo_ = 0, shadowTex_ = 0;
  int shadowTexSize_ = 0;
  std::map<const engine::Mesh*, std::unique_ptr<GpuMesh>> meshes_;
  StreamBatch batch_;
  Font font_;
  RenderStats stats_;
  struct Uniforms;
  std::unique_ptr<Uniforms> u_;
};

}  // namespace app
