// The environment kit: the look's values, the sun, and the scenery that surrounds a scene far off.

#include "content/common/Environment.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/common/RoundPart.h"
#include "content/common/ShapePart.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderWorld.h"

namespace content {

namespace {

using engine::GameObject;
using engine::PrimitiveType;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

constexpr float kTwoPi = 6.2831853f;
/// Scenery keeps within this far of the camera along x and z (it wraps round beyond).
constexpr float kLandSpan = 150.f;
constexpr float kCloudSpan = 90.f;
/// The seed of the scenery's own generator is the scene's, mixed with this.
constexpr uint64_t kScenerySalt = 0x5ce7e1a2d0c0ffeeull;

/// Keeps a layer of scenery round the main camera: the layer follows the camera (a share
/// `follow` of its movement, so nearer layers slide past a little), its children drift by
/// `drift` per second, and a child further than `span` from the camera along x or z comes round
/// to the other side.
class SceneryDrift : public engine::Component {
 public:
  float follow = 1.f;
  float span = kLandSpan;
  Vec3 drift{0.f};

  void lateUpdate() override {
    // Nobody sees scenery before a window draws it (never, headless): it waits till then.
    if (scene().system<engine::RenderWorld>().framesDrawn == 0) return;
    engine::Camera* cam = engine::Camera::main(scene());
    if (!cam) return;
    const Vec3 c = cam->transform().position();
    transform().setPosition({c.x * follow, 0.f, c.z * follow});
    const float dt = scene().clock().deltaTime();
    for (engine::Transform* child : transform().children()) {
      Vec3 p = child->localPosition() + drift * dt;
      const Vec3 w = transform().position() + p;
      if (w.x - c.x > span) p.x -= 2.f * span;
      if (w.x - c.x < -span) p.x += 2.f * span;
      if (w.z - c.z > span) p.z -= 2.f * span;
      if (w.z - c.z < -span) p.z += 2.f * span;
      child->setLocalPosition(p);
    }
  }
};

/// A drawn-only part that casts no shadow (scenery is far; the sun's map stays for the play).
GameObject* scenery(GameObject& parent, const char* name, Vec3 at, Vec3 size, Vec4 colour,
                    PrimitiveType shape = PrimitiveType::Sphere, RoundDetail detail = RoundDetail::Coarse) {
  GameObject* o = roundPart(parent, name, at, size, colour, shape, detail);
  auto* r = o->getComponent<engine::MeshRenderer>();
  r->castShadows = false;
  r->receiveShadows = false;
  return o;
}

Vec4 shade(Vec4 c, float k) { return {c.x * k, c.y * k, c.z * k, c.w}; }

/// Clouds glow from within: brighter than white, so their shaded sides stay light.
constexpr float kCloudGlow = 2.f;

/// A point on a ring round the origin at a random angle and distance.
Vec2 ringPoint(engine::Random& rng, float inner, float outer) {
  const float a = rng.range(0.f, kTwoPi), r = rng.range(inner, outer);
  return {std::cos(a) * r, std::sin(a) * r};
}

void addFloor(GameObject& root, const EnvironmentPalette& p, engine::Random& rng) {
  const float y = -p.floorDepth;
  if (p.floor == EnvironmentFloor::Sea) {
    // The sea itself is the sky's floor colour (drawn by the sky pass); light bands of waves lie on it.
    GameObject* waves = root.scene().createObject("Waves", &root);
    auto* drift = waves->addComponent<SceneryDrift>();
    drift->span = kCloudSpan;
    drift->drift = {0.f, 0.f, 0.3f};
    for (int i = 0; i < 26; ++i) {
      Vec2 at = ringPoint(rng, 8.f, kCloudSpan);
      scenery(*waves, "Wave", {at.x, y + 0.05f, at.y}, {rng.range(0.2f, 0.4f), 0.02f, rng.range(3.f, 9.f)},
              glm::mix(p.floorColor, p.floorHighlight, rng.range(0.4f, 0.8f)), PrimitiveType::Box);
    }
  } else {
    // A floor of clouds: the sky's floor colour with big soft puffs on it.
    GameObject* puffs = root.scene().createObject("Puffs", &root);
    auto* drift = puffs->addComponent<SceneryDrift>();
    drift->span = kCloudSpan;
    drift->follow = 0.95f;
    drift->drift = {0.f, 0.f, p.cloudDrift * 0.5f};
    for (int i = 0; i < 34; ++i) {
      Vec2 at = ringPoint(rng, 4.f, kCloudSpan);
      const float s = rng.range(7.f, 16.f);
      scenery(*puffs, "Puff", {at.x, y + rng.range(0.f, 1.5f), at.y}, {s, s * 0.32f, s * rng.range(0.6f, 1.f)},
              shade(glm::mix(p.floorColor, p.floorHighlight, rng.range(0.3f, 1.f)), 0.95f), PrimitiveType::Sphere,
              RoundDetail::Fine);
    }
  }
}

void addLand(GameObject& root, const EnvironmentPalette& p, engine::Random& rng) {
  GameObject* layer = root.scene().createObject("Land", &root);
  auto* drift = layer->addComponent<SceneryDrift>();
  drift->follow = 0.9f;
  drift->span = kLandSpan;
  const float y = -p.floorDepth;
  for (int i = 0; i < p.lands; ++i) {
    // Spread evenly round the ring, jittered, so the horizon is never empty on one side.
    const float a = kTwoPi * (static_cast<float>(i) + rng.range(0.1f, 0.9f)) / static_cast<float>(std::max(p.lands, 1));
    const float r = rng.range(70.f, 130.f);
    GameObject* land = root.scene().createObject("Island", layer);
    land->transform().setLocalPosition({std::cos(a) * r, y, std::sin(a) * r});
    const float w = rng.range(10.f, 22.f);
    float h = rng.range(6.f, 16.f);
    if (p.floor == EnvironmentFloor::Sea)
      scenery(*land, "Shore", {0.f, 0.3f, 0.f}, {w * 1.25f, 0.6f, w * 1.1f}, p.shoreColor, PrimitiveType::Cylinder);
    else
      h *= 1.3f;  // hills rising from the clouds stand taller
    scenery(*land, "Hill", {0.f, 0.f, 0.f}, {w, h * 2.f, w * 0.9f}, p.landColor);
    scenery(*land, "Knoll", {w * 0.3f, 0.f, w * 0.2f}, {w * 0.6f, h * 1.3f, w * 0.55f}, shade(p.landColor, 0.9f));
    const int trees = rng.range(2, 5);
    for (int t = 0; t < trees; ++t) {
      const float tx = rng.range(-0.3f, 0.3f) * w, tz = rng.range(-0.3f, 0.3f) * w;
      const float top = h * (1.f - 2.f * (tx * tx + tz * tz) / (w * w)) * 0.95f;
      const float s = rng.range(1.6f, 2.6f);
      scenery(*land, "Tree", {tx, top + s * 0.6f, tz}, {s, s * 1.4f, s}, p.treeColor);
    }
  }
}

void addClouds(GameObject& root, const EnvironmentPalette& p, engine::Random& rng) {
  GameObject* layer = root.scene().createObject("Clouds", &root);
  auto* drift = layer->addComponent<SceneryDrift>();
  drift->follow = 0.8f;
  drift->span = kCloudSpan;
  drift->drift = {0.f, 0.f, p.cloudDrift};
  for (int i = 0; i < p.clouds; ++i) {
    Vec2 at = ringPoint(rng, 35.f, kCloudSpan);
    GameObject* cloud = root.scene().createObject("Cloud", layer);
    cloud->transform().setLocalPosition({at.x, rng.range(-4.f, 12.f), at.y});
    const float s = rng.range(2.5f, 5.f);
    const int puffs = rng.range(3, 6);
    for (int k = 0; k < puffs; ++k) {
      const float u = static_cast<float>(k) - 0.5f * static_cast<float>(puffs - 1);
      const float ps = s * rng.range(0.7f, 1.15f) * (1.f - 0.12f * std::fabs(u));
      scenery(*cloud, "Puff", {u * s * 0.55f, rng.range(-0.1f, 0.4f) * s, rng.range(-0.3f, 0.3f) * s},
              {ps * 1.2f, ps * 0.8f, ps}, shade(p.cloudColor, kCloudGlow * rng.range(0.94f, 1.f)));
    }
  }
}

}  // namespace

namespace palettes {

EnvironmentPalette morningSea() {
  EnvironmentPalette p;
  p.name = "morning sea";
  return p;
}

EnvironmentPalette meadowHills() {
  EnvironmentPalette p;
  p.name = "meadow hills";
  p.look.skyZenith = {0.36f, 0.62f, 0.90f};
  p.look.skyHorizon = {0.86f, 0.93f, 0.90f};
  p.look.ambientSky = {0.56f, 0.62f, 0.70f};
  p.look.ambientGround = {0.36f, 0.38f, 0.28f};
  p.floor = EnvironmentFloor::Clouds;
  p.floorColor = {0.62f, 0.72f, 0.84f, 1.f};
  p.floorHighlight = {0.95f, 0.97f, 1.f, 1.f};
  p.floorDepth = 34.f;
  p.landColor = {0.50f, 0.74f, 0.36f, 1.f};
  p.treeColor = {0.30f, 0.58f, 0.28f, 1.f};
  p.lands = 11;
  return p;
}

EnvironmentPalette sunsetSea() {
  EnvironmentPalette p;
  p.name = "sunset sea";
  p.look.skyZenith = {0.34f, 0.36f, 0.70f};
  p.look.skyHorizon = {1.f, 0.74f, 0.52f};
  p.look.sunGlow = {1.f, 0.62f, 0.32f};
  p.look.sunGlowSize = 0.55f;
  p.look.ambientSky = {0.56f, 0.52f, 0.66f};
  p.look.ambientGround = {0.40f, 0.30f, 0.28f};
  p.look.rimColor = {1.f, 0.8f, 0.6f};
  p.look.rimStrength = 0.36f;
  p.sunColor = {1.f, 0.84f, 0.68f};
  p.sunIntensity = 1.f;
  p.floorColor = {0.30f, 0.36f, 0.62f, 1.f};
  p.floorHighlight = {1.f, 0.72f, 0.55f, 1.f};
  p.landColor = {0.46f, 0.52f, 0.40f, 1.f};
  p.shoreColor = {0.92f, 0.74f, 0.58f, 1.f};
  p.treeColor = {0.30f, 0.42f, 0.32f, 1.f};
  p.cloudColor = {1.f, 0.86f, 0.82f, 1.f};
  return p;
}

EnvironmentPalette cloudKingdom() {
  EnvironmentPalette p;
  p.name = "cloud kingdom";
  p.look.skyZenith = {0.20f, 0.42f, 0.86f};
  p.look.skyHorizon = {0.74f, 0.84f, 1.f};
  p.look.ambientSky = {0.60f, 0.64f, 0.80f};
  p.look.ambientGround = {0.46f, 0.44f, 0.52f};
  p.floor = EnvironmentFloor::Clouds;
  p.floorColor = {0.62f, 0.66f, 0.88f, 1.f};
  p.floorHighlight = {0.96f, 0.94f, 1.f, 1.f};
  p.floorDepth = 22.f;
  p.landColor = {0.66f, 0.62f, 0.86f, 1.f};
  p.treeColor = {0.96f, 0.72f, 0.86f, 1.f};
  p.lands = 7;
  p.clouds = 30;
  return p;
}

}  // namespace palettes

bool lookEnabled(engine::Scene& scene) { return scene.system<engine::RenderWorld>().look.enabled; }

GameObject* addEnvironment(engine::Scene& scene, const SceneSettings& settings, const EnvironmentPalette& palette) {
  if (!settings.look) return nullptr;
  auto& world = scene.system<engine::RenderWorld>();
  world.look = palette.look;
  world.look.enabled = true;
  world.look.floorFar = Vec3(palette.floorColor);
  if (engine::Light* sun = world.mainLight()) {
    sun->color = palette.sunColor;
    sun->intensity = palette.sunIntensity;
  }
  if (engine::Camera* cam = engine::Camera::main(scene))
    cam->backgroundColor = Vec4(palette.look.skyHorizon, 1.f);

  engine::Random rng(scene.seed() ^ kScenerySalt);
  GameObject* root = scene.createObject("Environment");
  addFloor(*root, palette, rng);
  addLand(*root, palette, rng);
  addClouds(*root, palette, rng);
  return root;
}

void addSurfaceStripes(GameObject& parent, Vec3 centre, Vec2 size, Vec4 colour, float shade_, float spacing) {
  if (!lookEnabled(parent.scene()) || spacing <= 0.f || size.y <= 0.f) return;
  const Vec4 band = shade(colour, 1.f - std::clamp(shade_, 0.f, 1.f));
  const float start = centre.z - 0.5f * size.y;
  const int n = static_cast<int>(size.y / spacing);
  for (int i = 0; i < n; i += 2) {
    const float z0 = start + spacing * static_cast<float>(i), z1 = std::min(z0 + spacing, start + size.y);
    GameObject* o = part(parent, "Band", {centre.x, centre.y + 0.002f, 0.5f * (z0 + z1)},
                         {size.x - 0.02f, 0.004f, z1 - z0}, band, PrimitiveType::Box);
    o->getComponent<engine::MeshRenderer>()->castShadows = false;
  }
}

}  // namespace content
