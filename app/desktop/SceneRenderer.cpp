/*
 * Draws a scene with OpenGL: a shadow map seen from the sun, opaque meshes, the sky, transparent
 * meshes, then effects and labels. init must succeed before render or renderBackdrop, with the GL
 * context current. render turns the draw list into Instance records, fills litFrame_ with the
 * frame's values and raises frameCount_; useLit then picks a shader build for each mesh and
 * drawInstances issues the calls. Mesh copies and shader builds are cached between frames. The
 * passes share GL state, so their order matters and each sets the depth, blend and culling modes
 * it relies on.
 */
#include "app/desktop/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Labels.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SceneLook.h"
#include "engine/render/Renderer.h"

namespace app {

using namespace engine;

namespace {

// The sky and the fog share one colour for every direction: a gradient from the horizon to the
// zenith with the sun's glow.
#define TAMBLO_SKY_GLSL                                                                        \
  "uniform vec3 uSkyZenith;\n"                                                                 \
  "uniform vec3 uSkyHorizon;\n"                                                                \
  "uniform vec3 uFloorFar;\n"                                                                  \
  "uniform vec3 uSunGlow;\n"                                                                   \
  "uniform float uSunGlowSize;\n"                                                              \
  "uniform vec3 uLightDir;\n"                                                                  \
  "vec3 skyGradient(vec3 dir) {\n"                                                             \
  "  float up = clamp(dir.y, 0.0, 1.0);\n"                                                     \
  "  vec3 c = mix(uSkyHorizon, uSkyZenith, pow(up, 0.45));\n"                                  \
  "  c = mix(c, uFloorFar, smoothstep(0.0, 0.22, -dir.y));\n"                                   \
  "  float s = max(dot(dir, -uLightDir), 0.0);\n"                                              \
  "  float wide = mix(4.0, 40.0, 1.0 - clamp(uSunGlowSize, 0.0, 1.0));\n"                      \
  "  return c + uSunGlow * (pow(s, wide) * 0.35);\n"                                           \
  "}\n"                                                                                        \
  "vec3 sunDisc(vec3 dir) {\n"                                                                 \
  "  return uSunGlow * (pow(max(dot(dir, -uLightDir), 0.0), 600.0) * 0.9);\n"                   \
  "}\n"                                                                                        \
  "vec3 skyColour(vec3 dir) { return skyGradient(dir) + sunDisc(dir); }\n"

// The #if switches get their values from litProgram, which inserts the defines after the first
// line. Attribute locations must match upload and pointInstanceAttribs: 0 and 1 come from the
// mesh, 2 to 10 from Instance. The darker foot is scaled with the object: a mesh 1 high at scale
// 0.5 has a reach of min(0.35, 0.3) = 0.3, so vShape.w is about 3.3.
const char* kLitVertex = "#version 330 core\n" TAMBLO_SKY_GLSL R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iM0;
layout(location = 3) in vec4 iM1;
layout(location = 4) in vec4 iM2;
layout(location = 5) in vec4 iM3;
layout(location = 6) in vec3 iN0;
layout(location = 7) in vec3 iN1;
layout(location = 8) in vec3 iN2;
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec3 iFlags;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uNormalOffset;
uniform vec3 uCameraPos;
uniform float uSpecular;
uniform vec2 uMeshHeight;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vShadow;
out vec3 vFogColour;
out vec3 vLocal;
flat out vec4 vColor;
flat out vec4 vMaterial;
flat out vec4 vShape;
void main() {
  mat4 model = mat4(iM0, iM1, iM2, iM3);
  vec4 world = model * vec4(aPos, 1.0);
  vec3 n = normalize(mat3(iN0, iN1, iN2) * aNormal);
  vWorld = world.xyz;
  vNormal = n;
  vColor = iColor;
  // The sun's view is orthographic: the point's place in the shadow map, 0..1.
  vShadow = (uLightViewProj * vec4(world.xyz + n * uNormalOffset, 1.0)).xyz * 0.5 + 0.5;
  // What stays the same over an object goes flat (the software rasteriser then need not blend it
  // across the pixels). Specular: its exponent as the base-2 falloff of exp(k (x - 1)), which is
  // close to x^k near the highlight, and its strength.
  vec3 scale = vec3(length(iM0.xyz), length(iM1.xyz), length(iM2.xyz));
  float gloss = clamp(iFlags.z, 0.0, 1.0);
#if LOOK_FULL
  vMaterial = vec4(iFlags.x, iFlags.y, mix(24.0, 90.0, gloss) * 1.442695, uSpecular + 0.6 * iFlags.z);
  // The sky behind the point, for its fog.
  vFogColour = skyColour(normalize(world.xyz - uCameraPos));
#else
  vMaterial = vec4(iFlags.x, iFlags.y, 48.0 * 1.442695, 0.18);
  vFogColour = vec3(0.0);
#endif
  // Half the object's size (for box edges), and the height over which its sides darken towards
  // the ground (the lowest part, at most 0.35).
  float reach = min(0.35, 0.6 * max(uMeshHeight.y - uMeshHeight.x, 1e-3) * scale.y);
  vShape = vec4(0.5 * scale, 1.0 / reach);
  vLocal = vec3(aPos.x * scale.x, (aPos.y - uMeshHeight.x) * scale.y, aPos.z * scale.z);
  gl_Position = uViewProj * world;
}
)";

// The depth bias grows from 0.0006 facing the sun to 0.0025 at grazing angles, where one shadow
// texel spans more depth. For box edges, d holds the distances to the three pairs of faces. On a
// face one distance is near 0, and near an edge a second one is too, so the middle value measures
// how close the edge is: d = (0, 0.02, 0.4) gives 0.02 and an edge strength of about 0.58.
const char* kLitFragment = "#version 330 core\n" TAMBLO_SKY_GLSL R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vShadow;
in vec3 vFogColour;
in vec3 vLocal;          // the point on the mesh, scaled like the object, y from the mesh's bottom
flat in vec4 vColor;
flat in vec4 vMaterial;  // unlit, receives shadows, specular exponent, specular strength
flat in vec4 vShape;     // half the object's size; 1 / the height of its darker foot
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uAmbientGround;
uniform float uContactShade;
uniform float uShadowStrength;
uniform vec2 uTexel;
uniform sampler2DShadow uShadowMap;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform vec3 uRimColor;
uniform float uRim;
uniform float uEdgeLight;
uniform float uGlassEdge;
out vec4 frag;

// How much of the sun reaches the point (0 in shadow, 1 lit), with soft edges from the bilinear
// depth comparisons: one lookup gives a 2 x 2 texel edge, four a texel apart a 4 x 4 texel one.
float lightVisible(float ndl) {
  vec3 p = vShadow;
  float z = p.z - mix(0.0025, 0.0006, ndl);
  float lit;
#if SHADOW_TAPS == 4
  lit = texture(uShadowMap, vec3(p.xy + vec2(-1.0, -1.0) * uTexel, z));
  lit += texture(uShadowMap, vec3(p.xy + vec2(1.0, -1.0) * uTexel, z));
  lit += texture(uShadowMap, vec3(p.xy + vec2(-1.0, 1.0) * uTexel, z));
  lit += texture(uShadowMap, vec3(p.xy + vec2(1.0, 1.0) * uTexel, z));
  lit *= 0.25;
#else
  lit = texture(uShadowMap, vec3(p.xy, z));
#endif
  bool outside = p.z >= 1.0 || p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0;
  return outside || vMaterial.y < 0.5 ? 1.0 : lit;
}

// The sun's share at the point: its light, held back by shadows by the light's shadow strength.
float sunVisible(float ndl) {
#if SHADOWS
  return ndl > 0.0 ? mix(1.0, lightVisible(ndl), uShadowStrength) : 0.0;
#else
  return ndl > 0.0 ? 1.0 : 0.0;
#endif
}

// Specular highlight of the half vector's cosine (see the vertex shader for the exponent).
float highlight(float ndh) { return exp2(vMaterial.z * (ndh - 1.0)) * vMaterial.w; }

vec4 plain(vec3 n, float ndl, float visible) {
  vec3 l = -uLightDir;
  vec3 toEye = uCameraPos - vWorld;
  float d = length(toEye);
  vec3 h = normalize(toEye / max(d, 1e-4) + l);
  // Sky light from above, a little less from the sides and below.
  vec3 col = vColor.rgb * (uAmbient * (0.8 + 0.2 * n.y) + uLightColor * ndl * visible);
  col += uLightColor * highlight(max(dot(n, h), 0.0)) * visible;
  float fog = clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
  return vec4(mix(col, uFogColor, fog * fog), vColor.a);
}

vec4 full(vec3 n, float ndl, float visible) {
  vec3 l = -uLightDir;
  vec3 toEye = uCameraPos - vWorld;
  float dist = length(toEye);
  vec3 v = toEye / max(dist, 1e-4);
  // Light from the sky above and the ground below.
  vec3 ambient = mix(uAmbientGround, uAmbient, n.y * 0.5 + 0.5);
  // Where a piece meets the ground: the lowest part of its sides is darker.
  float t = clamp(vLocal.y * vShape.w, 0.0, 1.0);
  float contact = 1.0 - uContactShade * (1.0 - t * t * (3.0 - 2.0 * t)) * (1.0 - smoothstep(0.5, 0.9, n.y));
  vec3 col = vColor.rgb * (ambient * contact + uLightColor * (ndl * visible));
  // Gentle specular, more on glossy materials (glass, gold).
  col += uLightColor * highlight(max(dot(n, normalize(v + l)), 0.0)) * visible;
  // Rim light along the silhouette.
  float facing = 1.0 - max(dot(n, v), 0.0);
  float rim = facing * facing;
  rim *= rim;
  // Upward faces (floors, tops) keep their colour: the rim is for silhouettes.
  col += uRimColor * (rim * uRim * (0.6 + 0.4 * visible) * (1.0 - smoothstep(0.2, 0.7, n.y)));
  float alpha = vColor.a;
  // Box edges catch the light like a bevel; on glass they read as the pane's bright rim.
  float edge = 0.0;
#if BOX_EDGES
  vec3 d = vShape.xyz - abs(vec3(vLocal.x, vLocal.y - vShape.y, vLocal.z));
  float middle = d.x + d.y + d.z - min(d.x, min(d.y, d.z)) - max(d.x, max(d.y, d.z));
  edge = 1.0 - smoothstep(0.0, 0.045, middle);
#endif
  if (alpha < 0.999) {
    float glass = clamp(max(rim, edge) * uGlassEdge, 0.0, 1.0);
    col = mix(col, vec3(1.0), glass * 0.7);
    alpha = mix(alpha, 1.0, glass * 0.8);
  } else {
    col += uEdgeLight * edge * (ambient * 0.6 + uLightColor * 0.4);
  }
  float fog = smoothstep(uFog.x, uFog.y, dist);
  return vec4(mix(col, vFogColour, fog), alpha);
}

void main() {
  // No branches here: the software rasteriser runs both sides of a branch for every pixel, and
  // samples textures far slower inside one. The look, the shadows and the box edges are chosen
  // when the program is built.
  vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
  float ndl = max(dot(n, -uLightDir), 0.0);
  float visible = sunVisible(ndl);
#if LOOK_FULL
  vec4 lit = full(n, ndl, visible);
#else
  vec4 lit = plain(n, ndl, visible);
#endif
  frag = vMaterial.x > 0.5 ? vColor : lit;
}
)";

// The sky is a grid over the viewport: its colour changes slowly, so the grid's corners work it out
// and the pixels between only blend them; only the sun's small bright disc is worked out per pixel,
// and only while it may be in view.
constexpr int kSkyColumns = 12, kSkyRows = 64;

// Builds the grid from gl_VertexID alone, with no vertex buffer. Vertex 7 is corner 1 of cell 1,
// so dx = 1, dy = 0 and p = (2/12, 0) * 2 - 1 = (-0.67, -1). kColumns and kRows must equal
// kSkyColumns and kSkyRows, which set the vertex count in drawSky. Depth 1 is the far plane, so
// the sky passes GL_LEQUAL only where the depth buffer still holds its cleared value.
const char* kSkyVertex = "#version 330 core\n" TAMBLO_SKY_GLSL R"(
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec4 uNdcMap;  // from the drawn viewport's corners to the camera's: scale xy, offset zw
uniform float uDim;
out vec3 vColour;
const int kColumns = 12;
const int kRows = 64;
void main() {
  int cell = gl_VertexID / 6;
  int corner = gl_VertexID - cell * 6;  // two triangles: (0,0) (1,0) (1,1) and (0,0) (1,1) (0,1)
  int dx = corner == 1 || corner == 2 || corner == 4 ? 1 : 0;
  int dy = corner == 2 || corner == 4 || corner == 5 ? 1 : 0;
  int row = cell / kColumns;
  vec2 p = vec2(float(cell - row * kColumns + dx) / float(kColumns), float(row + dy) / float(kRows)) * 2.0 - 1.0;
  vec4 far = uInvViewProj * vec4(p * uNdcMap.xy + uNdcMap.zw, 1.0, 1.0);
  vColour = skyGradient(normalize(far.xyz / far.w - uCameraPos)) * uDim;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The colour arrives blended from the grid's corners with uDim already applied, so nothing is left
// to compute per pixel.
const char* kSkyFragment = R"(#version 330 core
in vec3 vColour;
out vec4 frag;
void main() { frag = vec4(vColour, 1.0); }
)";

// The sun's disc: a square around the sun, added over the sky at the far plane.
const char* kSunVertex = "#version 330 core\n" TAMBLO_SKY_GLSL R"(
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec4 uNdcMap;
uniform float uSunDistance;
out vec3 vDir;
void main() {
  vec3 c = -uLightDir;
  vec3 side = normalize(cross(c, abs(c.y) > 0.99 ? vec3(1.0, 0.0, 0.0) : vec3(0.0, 1.0, 0.0)));
  vec3 up = cross(side, c);
  float x = gl_VertexID == 1 || gl_VertexID == 2 || gl_VertexID == 4 ? 1.0 : -1.0;
  float y = gl_VertexID == 2 || gl_VertexID == 4 || gl_VertexID == 5 ? 1.0 : -1.0;
  // Nine degrees out from the sun's centre the disc has faded to nothing.
  vDir = c + (side * x + up * y) * 0.16;
  vec4 clip = uViewProj * vec4(uCameraPos + vDir * uSunDistance, 1.0);
  clip.z = clip.w;
  clip.xy = (clip.xy - uNdcMap.zw * clip.w) / uNdcMap.xy;
  gl_Position = clip;
}
)";

// The direction is normalised again because blending it across the square changes its length. At
// the middle of the square's sides the cosine to the sun is about 0.987, whose 600th power is
// about 0.0005, so the additive square shows no border.
const char* kSunFragment = "#version 330 core\n" TAMBLO_SKY_GLSL R"(
in vec3 vDir;
uniform float uDim;
out vec4 frag;
void main() { frag = vec4(sunDisc(normalize(vDir)) * uDim, 1.0); }
)";

// Uses the same locations as the lit shader for the position and the model matrix, so one vertex
// array per mesh serves both passes. The normal and the remaining instance attributes are simply
// not read.
const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 iM0;
layout(location = 3) in vec4 iM1;
layout(location = 4) in vec4 iM2;
layout(location = 5) in vec4 iM3;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * mat4(iM0, iM1, iM2, iM3) * vec4(aPos, 1.0); }
)";

// Writes no colour: the shadow framebuffer has only a depth attachment, and depth is written
// without any help from the shader.
const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// Locations 0 and 1 belong to the mesh's own position and normal.
constexpr GLuint kFirstInstanceAttrib = 2;
// Four matrix columns, three normal matrix columns, the colour and the flags: locations 2 to 10. A
// new field in Instance needs this count, pointInstanceAttribs, the constant attributes in
// drawInstances and the shader inputs changed together.
constexpr GLuint kInstanceAttribs = 9;

// Drops the alpha.
Vec3 rgb(Vec4 c) { return Vec3(c); }

}  // namespace

// One object's values as the vertex shader reads them: 16 + 9 + 4 + 3 = 32 floats, 128 bytes. The
// array is copied to the GPU as raw bytes, so it must stay plain floats.
struct SceneRenderer::Instance {
  // Column by column, as glm stores it: each group of four floats feeds one of iM0 to iM3.
  float model[16];
  // The inverse transpose of the model's upper 3 x 3, also by columns, made in fillInstance.
  float normal[9];
  float color[4];
  float flags[3];  // unlit, receives shadows, gloss
};
// The byte steps written as plain numbers (16 per matrix column, 12 per normal column, 24 per mesh
// vertex) rest on four-byte floats.
static_assert(sizeof(float) * 32 == 128);

// The GPU copy of one mesh, owned by the meshes_ cache. Its destructor deletes the GL objects, so
// erasing or replacing an entry needs the GL context current.
struct SceneRenderer::GpuMesh {
  // Weak, so the cache does not keep a mesh alive. It also tells upload when a key's address now
  // belongs to a different mesh, and tells render when the entry can go.
  std::weak_ptr<const Mesh> source;
  GLuint vao = 0, vbo = 0, ibo = 0;
  // Counts only the indices upload kept; at zero drawInstances skips the mesh.
  GLsizei indexCount = 0;
  bool box = false;              // the box primitive: its edges can catch the light
  float minY = -0.5f, maxY = 0.5f;  // the mesh's height range (for the contact shading)
  // Zero handles are skipped, since an entry may go before its buffers were made.
  ~GpuMesh() {
    if (vao) glDeleteVertexArrays(1, &vao);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (ibo) glDeleteBuffers(1, &ibo);
  }
};

// One build of the lit program (the look, the shadows, the box edges chosen when it is built) and
// where its uniforms are.
struct SceneRenderer::LitProgram {
  // Zero until the build has linked, and still zero if it failed.
  GLuint id = 0;
  // Remembers a failed build so that litProgram does not compile it again at every draw.
  bool failed = false;
  int frame = -1;  // the frame whose values its uniforms hold
  // Locations of uniforms that a build leaves out are -1, which glUniform calls ignore. This lets
  // useLit set the shadow values without asking whether the build samples the shadow map.
  GLint viewProj, lightViewProj, normalOffset, lightDir, lightColor, ambient, shadowStrength, texel, shadowMap, cameraPos,
      fogColor, fog;
  // The full look.
  GLint ambientGround, rimColor, rim, specular, edgeLight, contactShade, glassEdge, meshHeight;
  // Read by the vertex shader, which takes the fog's colour from the sky behind each vertex.
  GLint skyZenith, skyHorizon, sunGlow, sunGlowSize, floorFar;
  ~LitProgram() {
    if (id) glDeleteProgram(id);
  }
};

// Uniform locations of the depth, sky and sun programs. init looks them up once, after linking,
// and those programs are not linked again.
struct SceneRenderer::Uniforms {
  GLint depthLightViewProj;
  // The sky pass.
  GLint skyInvViewProj, skyCameraPos, skyZenith2, skyHorizon2, skySunGlow, skySunGlowSize, skyLightDir, skyFloorFar,
      skyNdcMap, skyDim;
  // The sun's disc.
  GLint sunViewProj, sunCameraPos, sunNdcMap, sunDistance, sunDim, sunSunGlow, sunLightDir;
};

// What every lit program gets for the frame.
struct SceneRenderer::LitFrame {
  // A copy taken by render, so useLit needs no access to the scene.
  SceneLook look;
  bool shadowOn = false;
  Mat4 viewProj{1.f}, lightViewProj{1.f};
  // normalOffset is in world units, while texel is the width of one shadow texel in texture
  // coordinates, 1 / map size.
  float normalOffset = 0.f, shadowStrength = 0.f, texel = 0.f;
  Vec3 lightDir{0.f, -1.f, 0.f}, lightColor{0.f}, ambient{0.f}, cameraPos{0.f}, fogColor{0.f};
};

// Makes no GL calls, so a renderer can be constructed before there is a context; the GL objects
// come from init. litFrame_ exists from here on because render and useLit dereference it without a
// check.
SceneRenderer::SceneRenderer() : litFrame_(std::make_unique<LitFrame>()) {}

// Needs the GL context current. Handles still at zero are skipped, so a renderer whose init
// stopped halfway can also be destroyed. It is defined in this file because the types held by the
// unique_ptr members are complete only here.
SceneRenderer::~SceneRenderer() {
  meshes_.clear();
  if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
  if (shadowTex_) glDeleteTextures(1, &shadowTex_);
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  for (auto& p : lit_) p.reset();
  if (depthProgram_) glDeleteProgram(depthProgram_);
  if (skyProgram_) glDeleteProgram(skyProgram_);
  if (sunProgram_) glDeleteProgram(sunProgram_);
  if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
}

// Returns false with a message in error when a shader program or the batch cannot be made. What
// was created before the failure stays in the members for the destructor to delete. The lit
// program is built here so that a shader that does not compile shows up at start, not in the first
// frame.
bool SceneRenderer::init(std::string& error) {
  // The build every frame of the full look uses first; the others are built when first needed.
  if (!litProgram(true, true, true).id) {
    error = litError_;
    return false;
  }
  depthProgram_ = linkProgram(kDepthVertex, kDepthFragment, error);
  if (!depthProgram_) return false;
  skyProgram_ = linkProgram(kSkyVertex, kSkyFragment, error);
  if (!skyProgram_) return false;
  sunProgram_ = linkProgram(kSunVertex, kSunFragment, error);
  if (!sunProgram_) return false;
  // Empty, with no attributes: the sky and the sun make their vertices from gl_VertexID, but a
  // core profile still refuses to draw without a vertex array bound.
  glGenVertexArrays(1, &skyVao_);
  if (!batch_.init(error)) return false;
  // Kept apart from error, which is for the failures that make init return false.
  std::string fontError;
  if (font_.load(fontError)) batch_.setGlyphTexture(font_.texture());
  // A missing font leaves text out; the rest of the game still draws.
  u_ = std::make_unique<Uniforms>();
  u_->depthLightViewProj = glGetUniformLocation(depthProgram_, "uLightViewProj");
  auto sky = [&](const char* n) { return glGetUniformLocation(skyProgram_, n); };
  u_->skyInvViewProj = sky("uInvViewProj");
  u_->skyCameraPos = sky("uCameraPos");
  u_->skyZenith2 = sky("uSkyZenith");
  u_->skyHorizon2 = sky("uSkyHorizon");
  u_->skySunGlow = sky("uSunGlow");
  u_->skySunGlowSize = sky("uSunGlowSize");
  u_->skyLightDir = sky("uLightDir");
  u_->skyFloorFar = sky("uFloorFar");
  u_->skyNdcMap = sky("uNdcMap");
  u_->skyDim = sky("uDim");
  auto sunAt = [&](const char* n) { return glGetUniformLocation(sunProgram_, n); };
  u_->sunViewProj = sunAt("uViewProj");
  u_->sunCameraPos = sunAt("uCameraPos");
  u_->sunNdcMap = sunAt("uNdcMap");
  u_->sunDistance = sunAt("uSunDistance");
  u_->sunDim = sunAt("uDim");
  u_->sunSunGlow = sunAt("uSunGlow");
  u_->sunLightDir = sunAt("uLightDir");
  // Must exist before the first upload, which records this buffer in each mesh's vertex array.
  glGenBuffers(1, &instanceVbo_);
  return true;
}

// Returns the cached GPU copy, making it on first use. The vertices are read once per Mesh object,
// so later changes to its arrays do not reach the GPU. The returned pointer stays good while the
// map grows, because the map holds unique_ptrs, and render drops entries only at its end, after
// the last draw.
SceneRenderer::GpuMesh* SceneRenderer::upload(const std::shared_ptr<const Mesh>& mesh) {
  auto& slot = meshes_[mesh.get()];
  // The key is only an address. If the old mesh is gone and a new one was allocated at the same
  // place, lock() gives null, which differs from mesh, and the copy is made anew.
  if (slot && slot->source.lock() == mesh) return slot.get();
  // Assigning over an old entry also deletes its GL objects.
  slot = std::make_unique<GpuMesh>();
  slot->source = mesh;
  // Compares identity, not shape: a box-shaped mesh held in another object gets no edge light.
  slot->box = mesh == Mesh::primitive(PrimitiveType::Box);
  slot->minY = mesh->bounds().min().y;
  slot->maxY = mesh->bounds().max().y;
  std::vector<float> verts;
  verts.reserve(mesh->positions.size() * 6);
  for (size_t i = 0; i < mesh->positions.size(); ++i) {
    // Vertices without a normal are lit as if they faced up. Position and normal are interleaved,
    // six floats to a vertex.
    Vec3 p = mesh->positions[i], n = i < mesh->normals.size() ? mesh->normals[i] : kUp;
    verts.insert(verts.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
  }
  std::vector<uint32_t> idx;
  idx.reserve(mesh->indices.size());
  // Keeps whole triangles whose three indices are in range, since a larger index would make the
  // GPU read past the vertex buffer. Seven indices give at most two triangles and the seventh is
  // dropped. Writing i + 2 on the left avoids the unsigned wrap of size() - 2 on an empty list.
  for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3)
    if (mesh->indices[i] < mesh->positions.size() && mesh->indices[i + 1] < mesh->positions.size() &&
        mesh->indices[i + 2] < mesh->positions.size())
      idx.insert(idx.end(), {mesh->indices[i], mesh->indices[i + 1], mesh->indices[i + 2]});
  slot->indexCount = static_cast<GLsizei>(idx.size());
  glGenVertexArrays(1, &slot->vao);
  glGenBuffers(1, &slot->vbo);
  glGenBuffers(1, &slot->ibo);
  glBindVertexArray(slot->vao);
  glBindBuffer(GL_ARRAY_BUFFER, slot->vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(float)), verts.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  // The stride of 24 bytes is six floats; the normal starts after the first three, at byte 12.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<void*>(12));
  // The vertex array remembers the index buffer, so it is bound while that array is bound, and
  // drawInstances need not bind it again.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
               GL_STATIC_DRAW);
  // Per-instance attributes come from the shared instance buffer.
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  // Each pointer call records the buffer bound to GL_ARRAY_BUFFER at that moment, so the instance
  // buffer has to be bound first.
  pointInstanceAttribs(0);
  // A divisor of 1 moves these attributes on once per instance, not per vertex. They are not
  // enabled here because drawInstances switches them on or off according to its path.
  for (GLuint a = kFirstInstanceAttrib; a < kFirstInstanceAttrib + kInstanceAttribs; ++a) glVertexAttribDivisor(a, 1);
  glBindVertexArray(0);
  return slot.get();
}

// Points locations 2 to 10 into an array of Instance starting at byteOffset. The mesh's vertex
// array and the instance buffer must be bound. The fields start at bytes 0, 64, 100 and 116, so
// the third normal column, i = 2, lies at 64 + 24 = 88.
void SceneRenderer::pointInstanceAttribs(size_t byteOffset) {
  const GLsizei stride = sizeof(Instance);
  auto at = [&](size_t field) { return reinterpret_cast<void*>(byteOffset + field); };
  for (GLuint i = 0; i < 4; ++i) glVertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, model) + i * 16));
  for (GLuint i = 0; i < 3; ++i) glVertexAttribPointer(6 + i, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, normal) + i * 12));
  glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, color)));
  glVertexAttribPointer(10, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, flags)));
}

// Makes the depth texture and its framebuffer, or makes the texture again when shadowMapSize
// changed. Callers must use shadowTexSize_, the clamped size, for the viewport and the texel size:
// a setting of 100 gives a map of 256.
void SceneRenderer::ensureShadowMap() {
  int size = std::clamp(shadowMapSize, 256, 4096);
  if (shadowTex_ && shadowTexSize_ == size) return;
  if (shadowTex_) glDeleteTextures(1, &shadowTex_);
  if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
  glGenTextures(1, &shadowTex_);
  glBindTexture(GL_TEXTURE_2D, shadowTex_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // With the comparison mode below, linear filtering blends the results of four depth comparisons,
  // not the depths themselves. The soft edge in lightVisible comes from this.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // The shader's sampler2DShadow needs a comparison mode on the texture. With GL_LEQUAL a lookup
  // gives 1 where the point is no farther from the sun than the stored depth.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
  // With no colour attached, GL 3.3 counts the framebuffer as complete only if it names no draw or
  // read buffer.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  // This does not put the caller's framebuffer back. render reads that binding before it calls
  // here and restores it after the shadow pass.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  shadowTexSize_ = size;
}

// Returns the build for these choices, compiling it on first use, which may be in the middle of a
// frame. shadowTaps is read on each call, so changing it selects another build at the next draw
// and keeps the old one for later. The caller has to check id, which is 0 after a failure.
SceneRenderer::LitProgram& SceneRenderer::litProgram(bool full, bool box, bool shadowed) {
  const int taps = shadowTaps >= 4 ? 4 : 1;
  // One bit per choice: the full look on a box with shadows is 1 + 2 + 4 = 7 with one tap and 15
  // with four, so lit_ needs 16 slots.
  auto& slot = lit_[(full ? 1 : 0) | (box ? 2 : 0) | (shadowed ? 4 : 0) | (taps == 4 ? 8 : 0)];
  if (!slot) slot = std::make_unique<LitProgram>();
  LitProgram& p = *slot;
  if (p.id || p.failed) return p;
  // Each switch is defined in every build, as 0 or 1 (1 or 4 for the taps), because the shaders
  // test values with #if and not whether a name exists.
  const std::string defines = "#define LOOK_FULL " + std::to_string(full ? 1 : 0) + "\n#define BOX_EDGES " +
                              std::to_string(box ? 1 : 0) + "\n#define SHADOWS " + std::to_string(shadowed ? 1 : 0) +
                              "\n#define SHADOW_TAPS " + std::to_string(taps) + "\n";
  // After the `#version` line, which linkProgram replaces with this GL's own.
  auto withDefines = [&](const char* src) {
    std::string text = src;
    const size_t eol = text.find('\n');
    return text.insert(eol == std::string::npos ? text.size() : eol + 1, defines);
  };
  const std::string vs = withDefines(kLitVertex), fs = withDefines(kLitFragment);
  p.id = linkProgram(vs.c_str(), fs.c_str(), litError_);
  if (!p.id) {
    // The message stays in litError_, which init copies out for the first build.
    p.failed = true;
    return p;
  }
  auto at = [&](const char* n) { return glGetUniformLocation(p.id, n); };
  p.viewProj = at("uViewProj");
  p.lightViewProj = at("uLightViewProj");
  p.normalOffset = at("uNormalOffset");
  p.lightDir = at("uLightDir");
  p.lightColor = at("uLightColor");
  p.ambient = at("uAmbient");
  p.shadowStrength = at("uShadowStrength");
  p.texel = at("uTexel");
  p.shadowMap = at("uShadowMap");
  p.cameraPos = at("uCameraPos");
  p.fogColor = at("uFogColor");
  p.fog = at("uFog");
  p.ambientGround = at("uAmbientGround");
  p.rimColor = at("uRimColor");
  p.rim = at("uRim");
  p.specular = at("uSpecular");
  p.edgeLight = at("uEdgeLight");
  p.contactShade = at("uContactShade");
  p.glassEdge = at("uGlassEdge");
  p.meshHeight = at("uMeshHeight");
  p.skyZenith = at("uSkyZenith");
  p.skyHorizon = at("uSkyHorizon");
  p.sunGlow = at("uSunGlow");
  p.sunGlowSize = at("uSunGlowSize");
  p.floorFar = at("uFloorFar");
  return p;
}

// Puts the right build in use for a mesh. The mesh's height range is set on each call because it
// differs between meshes sharing a build. The frame's values go in once per build and frame, as GL
// keeps uniforms with their program. render must therefore raise frameCount_ and fill litFrame_
// before the first call.
void SceneRenderer::useLit(const GpuMesh& mesh) {
  const LitFrame& f = *litFrame_;
  LitProgram& p = litProgram(f.look.enabled, f.look.enabled && mesh.box, f.shadowOn);
  glUseProgram(p.id);
  // A failed build leaves id at 0, and setting uniforms with no program in use is a GL error.
  if (!p.id) return;
  glUniform2f(p.meshHeight, mesh.minY, mesh.maxY);
  if (p.frame == frameCount_) return;
  // The frame's values, once per frame for every build that draws in it.
  p.frame = frameCount_;
  const SceneLook& look = f.look;
  glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(f.viewProj));
  glUniformMatrix4fv(p.lightViewProj, 1, GL_FALSE, glm::value_ptr(f.lightViewProj));
  glUniform1f(p.normalOffset, f.normalOffset);
  glUniform3fv(p.lightDir, 1, &f.lightDir.x);
  glUniform3fv(p.lightColor, 1, &f.lightColor.x);
  glUniform1f(p.shadowStrength, f.shadowStrength);
  glUniform2f(p.texel, f.texel, f.texel);
  // Texture unit 1, where render binds the shadow map.
  glUniform1i(p.shadowMap, 1);
  glUniform3fv(p.cameraPos, 1, &f.cameraPos.x);
  glUniform3fv(p.fogColor, 1, &f.fogColor.x);
  if (look.enabled) {
    // Keeps the end at least 1 beyond the start, because the shader's smoothstep is undefined when
    // its edges meet or cross: a start of 30 with an end of 20 becomes 30 to 31.
    glUniform2f(p.fog, look.fogStart, std::max(look.fogEnd, look.fogStart + 1.f));
    glUniform3fv(p.ambient, 1, &look.ambientSky.x);
    glUniform3fv(p.ambientGround, 1, &look.ambientGround.x);
    glUniform3fv(p.rimColor, 1, &look.rimColor.x);
    glUniform1f(p.rim, look.rimStrength);
    glUniform1f(p.specular, look.specular);
    glUniform1f(p.edgeLight, look.edgeLight);
    glUniform1f(p.contactShade, look.contactShade);
    glUniform1f(p.glassEdge, look.glassEdge);
    glUniform3fv(p.skyZenith, 1, &look.skyZenith.x);
    glUniform3fv(p.skyHorizon, 1, &look.skyHorizon.x);
    glUniform3fv(p.sunGlow, 1, &look.sunGlow.x);
    glUniform1f(p.sunGlowSize, look.sunGlowSize);
    glUniform3fv(p.floorFar, 1, &look.floorFar.x);
  } else {
    // The plain look takes the scene's single ambient colour in place of the look's sky and ground
    // pair, and has fixed fog distances.
    glUniform3fv(p.ambient, 1, &f.ambient.x);
    glUniform2f(p.fog, kPlainFogStart, kPlainFogEnd);
  }
}

// Draws one mesh for each entry of the list with the program the caller has put in use. Both paths
// feed the same attribute locations, so they give the same picture: one uploads the list and draws
// it in a single call, the other makes a call per entry.
void SceneRenderer::drawInstances(GpuMesh& mesh, const std::vector<Instance>& list, bool shadowPass) {
  if (list.empty() || mesh.indexCount == 0) return;
  glBindVertexArray(mesh.vao);
  int& calls = shadowPass ? stats_.shadowDrawCalls : stats_.drawCalls;
  if (instancing) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    size_t bytes = list.size() * sizeof(Instance);
    // Grows to twice the need, so a slowly growing scene does not resize every frame: 100
    // instances take 12800 bytes and set the capacity to 25600. It does not shrink.
    if (bytes > instanceCapacity_) instanceCapacity_ = bytes * 2;
    // Fresh storage for each batch lets the driver leave the previous contents to draws that still
    // read them, instead of waiting for those to finish. The next line then fills only the part in
    // use.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list.data());
    // Enabled arrays are part of the mesh's vertex array, and the other path may have switched
    // them off since this mesh was last drawn.
    for (GLuint a = kFirstInstanceAttrib; a < kFirstInstanceAttrib + kInstanceAttribs; ++a) glEnableVertexAttribArray(a);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(list.size()));
    ++calls;
  } else {
    // One call per renderer: its values become constant attributes.
    for (GLuint a = kFirstInstanceAttrib; a < kFirstInstanceAttrib + kInstanceAttribs; ++a) glDisableVertexAttribArray(a);
    for (const Instance& in : list) {
      for (GLuint i = 0; i < 4; ++i) glVertexAttrib4fv(2 + i, in.model + i * 4);
      for (GLuint i = 0; i < 3; ++i) glVertexAttrib3fv(6 + i, in.normal + i * 3);
      glVertexAttrib4fv(9, in.color);
      glVertexAttrib3fv(10, in.flags);
      glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
      ++calls;
    }
  }
  glBindVertexArray(0);
}

namespace {


// The inverse transpose keeps normals at right angles to surfaces under uneven scale: scaling x by
// 2 scales a normal's x by 0.5. Lengths are left alone because the vertex shader normalises.
void fillInstance(float* model, float* normal, const Mat4& m) {
  std::copy(glm::value_ptr(m), glm::value_ptr(m) + 16, model);
  glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(m)));
  // A model flattened by a zero scale has no inverse. Dividing by its zero determinant makes each
  // element infinite or NaN, so testing one element is enough, and the identity stands in.
  if (!std::isfinite(n[0][0])) n = glm::mat3(1.f);
  std::copy(glm::value_ptr(n), glm::value_ptr(n) + 9, normal);
}

// How far from the camera the sun's disc is drawn: well inside the view's depth range.
float sunDistanceOf(const Camera& cam) {
  // Far is taken as at least four times near, which keeps the range open even when the camera's
  // planes coincide. With near 0.3 and far 100 the result is 50.15.
  float n = std::max(cam.nearClipPlane, 1e-3f), f = std::max(cam.farClipPlane, n * 4.f);
  return 0.5f * (n + f);
}

// The light's view of the part of the world the camera sees up to `distance`.
Mat4 lightViewProjection(const Camera& cam, Vec3 lightDir, float distance, int mapSize, float& texelWorld) {
  // Takes clip space back to the world, which turns the corners of the clip cube into the corners
  // of the camera's view.
  Mat4 inv = glm::inverse(cam.viewProjection());
  float n = std::max(cam.nearClipPlane, 1e-3f), f = std::max(cam.farClipPlane, n + 1e-3f);
  // Shadows stop at the far plane if that comes before the shadow distance; a shorter reach spends
  // the map's texels on a smaller area.
  float reach = std::min(distance, f);
  // The far corners at `reach`: the depth in clip space of a point `reach` ahead.
  Vec4 clipFar = cam.projectionMatrix() * Vec4(0.f, 0.f, reach, 1.f);
  // Clip depth is not linear under perspective: with near 1 and far 100 a point 50 ahead lands at
  // about 0.98, so the value has to come from the projection itself.
  float zFar = clipFar.z / clipFar.w;
  Vec3 corners[8];
  int k = 0;
  for (float z : {-1.f, zFar})
    for (float y : {-1.f, 1.f})
      for (float x : {-1.f, 1.f}) {
        Vec4 w = inv * Vec4(x, y, z, 1.f);
        // The division by w undoes the perspective.
        corners[k++] = Vec3(w) / w.w;
      }
  Vec3 centre(0.f);
  for (Vec3 c : corners) centre += c / 8.f;
  float radius = 0.f;
  for (Vec3 c : corners) radius = std::max(radius, glm::length(c - centre));
  // A sphere around the corners keeps its size when the camera turns, where a tight box would
  // change and make the shadows shimmer. Rounding up hides small float differences between frames,
  // and the minimum of 1 keeps the projection from collapsing.
  radius = std::max(std::ceil(radius), 1.f);
  Vec3 d = normalizedOrZero(lightDir);
  // A zero direction would leave lookAtRH with no axis to look along.
  if (d == Vec3(0.f)) d = kDown;
  // When the sun is nearly vertical the usual up vector is almost parallel to it, and their cross
  // product is too short to give a stable side axis.
  Vec3 up = std::fabs(d.y) > 0.99f ? kForward : kUp;
  // Looks from the world's origin, not from the camera, so the texel grid that the centre snaps to
  // stays fixed while the camera moves.
  Mat4 view = glm::lookAtRH(Vec3(0.f), d, up);
  // Snap the centre to whole shadow texels so the shadows do not crawl as the camera moves.
  texelWorld = 2.f * radius / static_cast<float>(mapSize);
  // With radius 24 and a 2048 map a texel is 48 / 2048 = 0.0234 wide, so a centre at x = 1 snaps
  // down to 42 texels, 0.984. Without this, shadow edges would crawl.
  Vec3 lc = Vec3(view * Vec4(centre, 1.f));
  lc.x = std::floor(lc.x / texelWorld) * texelWorld;
  lc.y = std::floor(lc.y / texelWorld) * texelWorld;
  constexpr float kBehind = 60.f;  // casters outside the view that still throw shadows into it
  // The light looks along its negative z, so depths are -lc.z. For lc.z = -10 and radius 24 the
  // range runs from -74 to 34; a negative near plane is valid in an orthographic view.
  Mat4 proj = glm::orthoRH_NO(lc.x - radius, lc.x + radius, lc.y - radius, lc.y + radius, -lc.z - radius - kBehind,
                              -lc.z + radius);
  return proj * view;
}

}  // namespace

void SceneRenderer::render(Scene& scene, PixelRect vp) {
  // The counts are per frame; the totals are complete only when render returns, after the batch's
  // and the shadow pass's calls are added.
  stats_ = {};
  batch_.resetStats();
  GLint target = 0;  // the framebuffer drawn into (the window's, or a caller's)
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  Camera* cam = Camera::main(scene);
  Vec4 bg = cam ? cam->backgroundColor : Vec4(0.f, 0.f, 0.f, 1.f);
  glViewport(vp.x, vp.y, vp.w, vp.h);
  // glClear ignores the viewport, so the scissor keeps it off the bars around the canvas.
  glEnable(GL_SCISSOR_TEST);
  glScissor(vp.x, vp.y, vp.w, vp.h);
  glClearColor(bg.x, bg.y, bg.z, 1.f);
  // The depth mask also governs glClear: with it off, the old depths would remain.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  // Without a camera the canvas is just cleared to black.
  if (!cam) return;

  RenderWorld& world = scene.system<RenderWorld>();
  Light* sun = world.mainLight();
  Vec3 camPos = cam->transform().position();
  Mat4 viewProj = cam->viewProjection();

  // The sun's view for the shadow map: what it covers decides which meshes cast into it.
  Mat4 lightVP(1.f);
  float texelWorld = 0.f;
  // When this is false lightVP stays the identity, no mesh is gathered as a caster and useLit
  // picks a build that does not sample the shadow map.
  bool shadowOn = shadows && sun && sun->shadows != LightShadows::None;
  if (shadowOn) {
    // Has to come before lightViewProjection, which snaps to texels of the map's actual size.
    ensureShadowMap();
    lightVP = lightViewProjection(*cam, sun->direction(), shadowDistance, shadowTexSize_, texelWorld);
  }

  // What to draw, in order, and the instance data of every opaque batch.
  DrawList list = buildDrawList(world, *cam);
  stats_.meshInstances = list.meshCount();
  // Packs one draw for the shader. The order of the flags is fixed by how the vertex shader reads
  // iFlags.
  auto toInstance = [](const MeshDraw& d) {
    Instance in{};
    fillInstance(in.model, in.normal, d.model);
    std::copy(&d.color.x, &d.color.x + 4, in.color);
    in.flags[0] = d.unlit ? 1.f : 0.f;
    in.flags[1] = d.receiveShadows ? 1.f : 0.f;
    in.flags[2] = d.gloss;
    return in;
  };
  // One mesh with two lists: what the camera sees and what throws shadows. An object may be in
  // either or both. gpu is borrowed from meshes_.
  struct Batch {
    GpuMesh* gpu;
    bool doubleSided;
    std::vector<Instance> all, casters;
  };
  std::vector<Batch> opaque;
  opaque.reserve(list.opaque.size());
  for (const MeshBatch& mb : list.opaque) {
    Batch b{upload(mb.mesh), mb.doubleSided, {}, {}};
    b.all.reserve(mb.items.size());
    for (const MeshDraw& d : mb.items) {
      // Tested against the sun's view and not the camera's, so an object off screen can still
      // throw its shadow into the picture.
      bool caster = shadowOn && d.castShadows && inView(lightVP, d.bounds);
      if (!d.visible && !caster) continue;
      Instance in = toInstance(d);
      if (d.visible) b.all.push_back(in);
      if (caster) b.casters.push_back(in);
    }
    opaque.push_back(std::move(b));
  }

  // 1. The sun's shadow map.
  if (shadowOn) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowTexSize_, shadowTexSize_);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths away from the sun, more on slopes, so that surfaces do not shadow
    // themselves. It works together with the bias in lightVisible and the normal offset in the
    // vertex shader.
    glPolygonOffset(1.5f, 2.f);
    glUseProgram(depthProgram_);
    glUniformMatrix4fv(u_->depthLightViewProj, 1, GL_FALSE, glm::value_ptr(lightVP));
    // Closed meshes only need their faces towards the sun: the rest are culled before they are
    // set up, which the software rasteriser does on the game's own thread.
    glFrontFace(GL_CW);
    for (Batch& b : opaque) {
      if (b.doubleSided)
        glDisable(GL_CULL_FACE);
      else
        glEnable(GL_CULL_FACE);
      drawInstances(*b.gpu, b.casters, true);
    }
    // Puts culling, winding and offset back to GL's defaults; the opaque pass sets its own below.
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Back to the framebuffer that was bound on entry, which need not be the window's.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(vp.x, vp.y, vp.w, vp.h);
  }

  // 2. Opaque meshes.
  Vec3 lightDir = sun ? normalizedOrZero(sun->direction()) : Vec3(0.f, -1.f, 0.f);
  // The new number marks the uniforms held by each lit build as stale, so each takes the values
  // below at its first useLit of the frame.
  ++frameCount_;
  LitFrame& f = *litFrame_;
  f.look = world.look;
  f.shadowOn = shadowOn;
  f.viewProj = viewProj;
  f.lightViewProj = lightVP;
  // One and a half shadow texels in world units: with a texel of 0.0234 points are looked up 0.035
  // out along their normal. It is zero when shadows are off.
  f.normalOffset = texelWorld * 1.5f;
  f.lightDir = lightDir;
  // Without a sun the light is black and only the ambient colour shows; a negative intensity
  // counts as none.
  f.lightColor = sun ? sun->color * std::max(sun->intensity, 0.f) : Vec3(0.f);
  f.ambient = world.ambient;
  f.shadowStrength = sun ? std::clamp(sun->shadowStrength, 0.f, 1.f) : 0.f;
  f.texel = shadowTexSize_ > 0 ? 1.f / static_cast<float>(shadowTexSize_) : 0.f;
  f.cameraPos = camPos;
  f.fogColor = rgb(bg);
  // Unit 1 matches uShadowMap in useLit. Unit 0 is made active again because ensureShadowMap, for
  // one, binds its texture without choosing a unit.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowOn ? shadowTex_ : 0);
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glFrontFace(GL_CW);  // our camera space keeps the world's handedness: outward faces wind clockwise on screen
  for (Batch& b : opaque) {
    if (b.doubleSided)
      glDisable(GL_CULL_FACE);
    else
      glEnable(GL_CULL_FACE);
    useLit(*b.gpu);
    drawInstances(*b.gpu, b.all, false);
  }

  // Hand the opaque meshes to the rasteriser now: a software one starts drawing them while this
  // thread still prepares the sky, glass and effects.
  glFlush();
  // The sky (the full look): at the far plane after the opaque meshes, so only the pixels nothing
  // covers pay for it.
  if (world.look.enabled) {
    // The identity mapping: here the drawn viewport is exactly the camera's view.
    drawSky(world.look, viewProj, camPos, lightDir, {1.f, 1.f, 0.f, 0.f}, 1.f, sunDistanceOf(*cam));
  }

  // 3. Transparent meshes, back to front within their queues.
  if (!list.sorted.empty()) {
    // Transparent meshes are still tested against the opaque depths but write none of their own,
    // so one pane does not hide another drawn after it.
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    // The order matters here, so each mesh is drawn singly as a list of one. instancing is a
    // setting of the renderer and is put back after the loop.
    bool saved = instancing;
    instancing = false;
    std::vector<Instance> one(1);
    for (const MeshDraw& d : list.sorted) {
      const Material& mat = *d.renderer->material;
      // Additive meshes leave the target's alpha untouched. Ordinary blending adds up coverage, so
      // an opaque target stays opaque: 0.5 + 1 * (1 - 0.5) = 1.
      if (mat.blend == BlendMode::Additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      if (mat.doubleSided)
        glDisable(GL_CULL_FACE);
      else
        glEnable(GL_CULL_FACE);
      one[0] = toInstance(d);
      // Meshes used only by transparent objects are not in the opaque batches and get their GPU
      // copy here.
      GpuMesh* gpu = upload(d.renderer->mesh);
      useLit(*gpu);
      drawInstances(*gpu, one, false);
    }
    instancing = saved;
    glDepthMask(GL_TRUE);
  }
  // Ribbons and quads in the effects may face either way, so culling is off for them.
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);

  // 4. Effects and labels.
  drawEffects(scene, *cam, viewProj, list.effects);
  // drawCalls ends up as the frame's total, the shadow pass included, while shadowDrawCalls keeps
  // that share apart.
  stats_.drawCalls += batch_.drawCalls();
  stats_.drawCalls += stats_.shadowDrawCalls;

  // Forget meshes nothing draws any more.
  for (auto it = meshes_.begin(); it != meshes_.end();)
    it = it->second->source.expired() ? meshes_.erase(it) : std::next(it);
}

// Paints the sky's grid, then adds the sun's disc if it may be in sight. ndcMap holds a scale (xy)
// and an offset (zw) from the drawn viewport to the camera's view: the sky shader applies it to
// find directions, and the sun shader applies its inverse to place the disc. Returns with depth
// writes on and blending off.
void SceneRenderer::drawSky(const SceneLook& look, const Mat4& viewProj, Vec3 camPos, Vec3 lightDir, Vec4 ndcMap,
                            float dim, float sunDistance) {
  Mat4 invViewProj = glm::inverse(viewProj);
  glUseProgram(skyProgram_);
  glUniformMatrix4fv(u_->skyInvViewProj, 1, GL_FALSE, glm::value_ptr(invViewProj));
  glUniform3fv(u_->skyCameraPos, 1, &camPos.x);
  glUniform3fv(u_->skyZenith2, 1, &look.skyZenith.x);
  glUniform3fv(u_->skyHorizon2, 1, &look.skyHorizon.x);
  glUniform3fv(u_->skySunGlow, 1, &look.sunGlow.x);
  glUniform1f(u_->skySunGlowSize, look.sunGlowSize);
  glUniform3fv(u_->skyLightDir, 1, &lightDir.x);
  glUniform3fv(u_->skyFloorFar, 1, &look.floorFar.x);
  glUniform4fv(u_->skyNdcMap, 1, &ndcMap.x);
  glUniform1f(u_->skyDim, dim);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Nothing may be hidden by the sky, so it is tested against the depths but leaves them as they
  // are.
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, kSkyColumns * kSkyRows * 6);
  ++stats_.drawCalls;
  // The sun's disc (a few degrees wide), added where the drawn area may show it.
  Vec4 sunClip = viewProj * Vec4(camPos - lightDir * sunDistance, 1.f);
  // A w of zero or less means the sun is behind the camera, where dividing by it would mirror the
  // sun into view.
  if (sunClip.w > 1e-4f) {
    const float margin = 0.6f;  // the disc's reach past its centre, in the camera's view (generous)
    Vec2 ndc = Vec2(sunClip) / sunClip.w;
    // The drawn area spans ndcMap.zw plus or minus ndcMap.xy in the camera's coordinates. With the
    // identity mapping a sun at x = 1.5 is still drawn, and one at 1.7 is skipped.
    if (std::fabs(ndc.x - ndcMap.z) <= std::fabs(ndcMap.x) + margin &&
        std::fabs(ndc.y - ndcMap.w) <= std::fabs(ndcMap.y) + margin) {
      glUseProgram(sunProgram_);
      glUniformMatrix4fv(u_->sunViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
      glUniform3fv(u_->sunCameraPos, 1, &camPos.x);
      glUniform4fv(u_->sunNdcMap, 1, &ndcMap.x);
      glUniform1f(u_->sunDistance, sunDistance);
      glUniform1f(u_->sunDim, dim);
      glUniform3fv(u_->sunSunGlow, 1, &look.sunGlow.x);
      glUniform3fv(u_->sunLightDir, 1, &lightDir.x);
      glEnable(GL_BLEND);
      // Adds the glow to the sky colour already there; the depth test still keeps it behind the
      // opaque meshes.
      glBlendFunc(GL_ONE, GL_ONE);
      glDrawArrays(GL_TRIANGLES, 0, 6);
      glDisable(GL_BLEND);
      ++stats_.drawCalls;
    }
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

// Continues the camera's sky over the whole window, where vp is the canvas inside it. Call it
// before render: it clears the depth and paints over the canvas too. It does nothing without a
// camera, a RenderWorld or the full look, so the caller has to colour the bars in those cases.
void SceneRenderer::renderBackdrop(Scene& scene, PixelRect window, PixelRect vp) {
  Camera* cam = Camera::main(scene);
  RenderWorld* world = scene.findSystem<RenderWorld>();
  if (!cam || !world || !world->look.enabled) return;
  Light* sun = world->mainLight();
  Vec3 lightDir = sun ? normalizedOrZero(sun->direction()) : Vec3(0.f, -1.f, 0.f);
  // At least 1, because a minimised window can shrink the canvas to nothing and both are divisors
  // below.
  const float w = static_cast<float>(std::max(vp.w, 1)), h = static_cast<float>(std::max(vp.h, 1));
  // Expresses the window in the canvas's coordinates, where the canvas spans -1 to 1. For a 1920
  // wide window and a canvas 608 wide at x = 656, the scale is 3.158 and the offset -2.158 + 3.158
  // - 1 = 0, so the window runs from -3.158 to 3.158.
  const Vec4 map(static_cast<float>(window.w) / w, static_cast<float>(window.h) / h,
                 2.f * static_cast<float>(window.x - vp.x) / w + static_cast<float>(window.w) / w - 1.f,
                 2.f * static_cast<float>(window.y - vp.y) / h + static_cast<float>(window.h) / h - 1.f);
  glViewport(window.x, window.y, window.w, window.h);
  glDepthMask(GL_TRUE);
  // The sky passes its depth test only against cleared depths.
  glClear(GL_DEPTH_BUFFER_BIT);
  // The sky goes on beside the canvas, a little dimmer so that the game's frame still shows.
  drawSky(world->look, cam->viewProjection(), cam->transform().position(), lightDir, map, 0.82f, sunDistanceOf(*cam));
  glDisable(GL_DEPTH_TEST);
}

// Draws particles, lines, trails, sprites, labels and immediate geometry through batch_, in the
// order given, which must already be back to front. Renderers marked to draw on top are held back
// for a second batch.
void SceneRenderer::drawEffects(Scene& scene, const Camera& cam, const Mat4& viewProj,
                                const std::vector<Renderer*>& effects) {
  Quat camRot = cam.transform().rotation();
  Vec3 camPos = cam.transform().position();
  Vec3 right = camRot * kRight, up = camRot * kUp, fwd = camRot * kForward;

  if (effects.empty()) return;
  batch_.begin(viewProj, true);
  // Draws a strip through the points that turns its flat side to the camera. widthAt and colorAt
  // are asked by point index, so lines can vary along their length and trails by age.
  auto ribbon = [&](const std::vector<Vec3>& pts, auto widthAt, auto colorAt) {
    size_t n = pts.size();
    if (n < 2) return;
    std::vector<Vec3> side(n);
    for (size_t i = 0; i < n; ++i) {
      // The direction at a point runs from its previous to its next neighbour, which smooths the
      // bends. The ends have one neighbour and use that segment alone.
      Vec3 t = pts[std::min(i + 1, n - 1)] - pts[i > 0 ? i - 1 : 0];
      Vec3 toCam = camPos - pts[i];
      Vec3 s = normalizedOrZero(glm::cross(t, toCam));
      // The cross product vanishes where points coincide or the line runs straight at the camera;
      // the camera's right then gives the strip some width.
      if (s == Vec3(0.f)) s = right;
      side[i] = s * (widthAt(i) * 0.5f);
    }
    for (size_t i = 0; i + 1 < n; ++i) {
      Vec4 c0 = colorAt(i), c1 = colorAt(i + 1);
      // Neighbouring segments share the same side offsets at their common point, so the strip has
      // no gaps at bends.
      Vec3 a = pts[i] - side[i], b = pts[i] + side[i], c = pts[i + 1] + side[i + 1], d = pts[i + 1] - side[i + 1];
      batch_.triangle(a, b, c, c0, c0, c1);
      batch_.triangle(a, c, d, c0, c1, c1);
    }
  };

  auto onTop = [](Renderer* r) {
    if (auto* l = dynamic_cast<TextLabel*>(r)) return l->drawOnTop;
    if (auto* sp = dynamic_cast<SpriteRenderer*>(r)) return sp->drawOnTop;
    return false;
  };
  // Adds one renderer to the open batch, choosing the geometry by its dynamic type. Types not
  // listed here draw nothing. A renderer without a material is drawn untinted with ordinary
  // blending.
  auto drawOne = [&](Renderer* r) {
    Vec4 tint = r->material ? r->material->color : Vec4(1.f);
    batch_.setBlend(r->material ? r->material->blend : BlendMode::Alpha);
    if (auto* ps = dynamic_cast<ParticleSystem*>(r)) {
      const auto& parts = ps->particles();
      stats_.particles += static_cast<int>(parts.size());
      // Sorts indices by depth along the view, farthest first, since blending needs that order.
      // The particles themselves stay in place, and the index also gives each square its own
      // starting angle.
      std::vector<std::pair<float, size_t>> order;
      order.reserve(parts.size());
      for (size_t i = 0; i < parts.size(); ++i) order.push_back({glm::dot(parts[i].position - camPos, fwd), i});
      std::sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first > b.first; });
      Fill fill = ps->look == ParticleLook::Square ? Fill::Solid : ps->look == ParticleLook::Disc ? Fill::Disc : Fill::SoftDisc;
      for (auto [d, i] : order) {
        const Particle& p = parts[i];
        float h = ps->sizeOf(p) * 0.5f;
        Vec4 c = ps->colorOf(p) * tint;
        Vec3 rx = right * h, uy = up * h;
        if (ps->look == ParticleLook::Square) {
          // Confetti tumbles: turn each square by its age.
          float a = p.age * 6.f + static_cast<float>(i);
          rx = (right * std::cos(a) + up * std::sin(a)) * h;
          uy = (up * std::cos(a) - right * std::sin(a)) * h * 0.6f;
        }
        batch_.quad(p.position - rx - uy, p.position - rx + uy, p.position + rx + uy, p.position + rx - uy, c, fill);
      }
    } else if (auto* line = dynamic_cast<LineRenderer*>(r)) {
      std::vector<Vec3> pts = line->worldPoints();
      // Closes the loop by repeating the first point; with two points that would only retrace the
      // same segment.
      if (line->loop && pts.size() > 2) pts.push_back(pts.front());
      // The index of the last point, at least 1 so that the fractions below do not divide by zero.
      // With five points, point 1 lies at 1/4 of the way.
      float last = static_cast<float>(std::max<size_t>(pts.size(), 2) - 1);
      ribbon(
          pts, [&](size_t i) { return lerp(line->startWidth, line->endWidth, static_cast<float>(i) / last); },
          [&](size_t i) { return glm::mix(line->startColor, line->endColor, static_cast<float>(i) / last) * tint; });
    } else if (auto* trail = dynamic_cast<TrailRenderer*>(r)) {
      const auto& tp = trail->trailPoints();
      std::vector<Vec3> pts;
      pts.reserve(tp.size());
      for (const auto& p : tp) pts.push_back(p.position);
      // The lower bound keeps the age finite for a trail with no lifetime. With a time of 2, a
      // point laid 0.5 ago has age 0.25, so the trail runs from its start values at fresh points
      // to its end values at old ones.
      float now = scene.clock().time(), life = std::max(trail->time, 1e-3f);
      auto age = [&](size_t i) { return std::clamp((now - tp[i].time) / life, 0.f, 1.f); };
      ribbon(
          pts, [&](size_t i) { return lerp(trail->startWidth, trail->endWidth, age(i)); },
          [&](size_t i) { return glm::mix(trail->startColor, trail->endColor, age(i)) * tint; });
    } else if (auto* sprite = dynamic_cast<SpriteRenderer*>(r)) {
      const Transform& t = sprite->transform();
      // Half extents along the sprite's own axes, or along the camera's for a billboard.
      Vec3 sx = (sprite->billboard ? right : t.right()) * (sprite->size.x * 0.5f);
      Vec3 sy = (sprite->billboard ? up : t.up()) * (sprite->size.y * 0.5f);
      Vec3 c = t.position();
      const Sprite* sp = sprite->sprite.get();
      // A disc has a single colour, the first band.
      if (sp && sp->shape == Sprite::Shape::Disc) {
        Vec4 col = (sp->bands.empty() ? Vec4(1.f) : sp->bands.front()) * sprite->tint * tint;
        batch_.quad(c - sx - sy, c - sx + sy, c + sx + sy, c + sx - sy, col, Fill::Disc);
      } else {
        // A sprite with no image or no bands becomes one white band, which leaves just the tints.
        std::vector<Vec4> bands = sp && !sp->bands.empty() ? sp->bands : std::vector<Vec4>{Vec4(1.f)};
        float nb = static_cast<float>(bands.size());
        for (size_t b = 0; b < bands.size(); ++b) {
          // Bands stack from top to bottom in equal heights, in units of the half height: of
          // three, the first covers 1 to 0.33 and the last -0.33 to -1.
          float top = 1.f - 2.f * static_cast<float>(b) / nb, bottom = 1.f - 2.f * static_cast<float>(b + 1) / nb;
          Vec4 col = bands[b] * sprite->tint * tint;
          batch_.quad(c - sx + sy * bottom, c - sx + sy * top, c + sx + sy * top, c + sx + sy * bottom, col, Fill::Solid);
        }
      }
    } else if (auto* label = dynamic_cast<TextLabel*>(r)) {
      const Transform& t = label->transform();
      Vec3 lx = label->billboard ? right : t.right(), ly = label->billboard ? up : t.up();
      TextAlign align = label->anchor == TextAnchor::Left    ? TextAlign::Left
                        : label->anchor == TextAnchor::Right ? TextAlign::Right
                                                             : TextAlign::Center;
      float size = label->characterSize;
      // The anchor is the middle of the first line.
      Vec3 origin = t.position() - ly * (size * 0.36f);
      // The shadow goes in first so that the text lies over it.
      if (label->shadowColor.w > 0.f) {
        // Right and down by 6% of the character size: 0.03 for a size of 0.5.
        Vec3 drop = (lx - ly) * (size * 0.06f);
        font_.draw(batch_, label->text, origin + drop, lx, ly, size, label->shadowColor * tint, align, label->bold);
      }
      font_.draw(batch_, label->text, origin, lx, ly, size, label->textColor * tint, align, label->bold);
    } else if (auto* imm = dynamic_cast<ImmediateRenderer*>(r)) {
      ImmediateBatch geo;
      // The object's geometry is asked for again at each draw, in its local space; w takes it to
      // the world.
      imm->onRenderObject(geo);
      const Mat4& m = imm->transform().localToWorld();
      auto w = [&](Vec3 p) { return Vec3(m * Vec4(p, 1.f)); };
      // Vertices left over after the last whole triangle, or after the last pair for lines, are
      // ignored.
      for (size_t i = 0; i + 2 < geo.triangles.size(); i += 3)
        batch_.triangle(w(geo.triangles[i].position), w(geo.triangles[i + 1].position), w(geo.triangles[i + 2].position),
                        geo.triangles[i].color * tint, geo.triangles[i + 1].color * tint, geo.triangles[i + 2].color * tint);
      // Each pair becomes a ribbon of its own, 0.03 wide in world units, with k choosing the
      // colour of either end.
      for (size_t i = 0; i + 1 < geo.lines.size(); i += 2)
        ribbon({w(geo.lines[i].position), w(geo.lines[i + 1].position)}, [](size_t) { return 0.03f; },
               [&](size_t k) { return geo.lines[i + k].color * tint; });
    }
  };
  // Name tags and the like come last, over everything, in the same back-to-front order.
  std::vector<Renderer*> last;
  // Splitting the list in one pass keeps the back-to-front order within both parts.
  for (Renderer* r : effects) {
    if (onTop(r))
      last.push_back(r);
    else
      drawOne(r);
  }
  if (!last.empty()) {
    // The first batch is closed before the second opens, so the held-back renderers land over
    // everything else.
    batch_.end();
    batch_.begin(viewProj, false);
    for (Renderer* r : last) drawOne(r);
  }
  batch_.end();
  // Leaves depth testing and blending off for whatever is drawn next.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
}

}  // namespace app
