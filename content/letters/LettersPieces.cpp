// The letter race's pieces, drawn from boxes and spheres in plain colours. Materials are shared
// between copies (one per colour), so a long run-up and a row of signs draw in a few instanced calls.

#include "content/letters/LettersPieces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "content/race/RacePieces.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "race/EScript.h"
#include "race/ObstacleBounce.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Material;
using engine::PrimitiveType;
using engine::Vec3;
using engine::Vec4;

/// The runner's pace (the running clip's root motion), world units per second.
constexpr float kPace = 4.2f;
/// From the run-up's far end to where the podium's win volume begins: the pedal's half depth, the
/// builder's gap of 4 and the podium's bridge to a little past its near edge.
constexpr float kToWinVolume = 6.75f;
/// The pedal at the far end of every run-up, and the ground reaching past it under the gap.
constexpr float kPedalDepth = 2.f;
constexpr float kGroundPast = 3.f;
/// The lane's tiles: at most this long, overlapping a little so the runner never meets a seam.
constexpr float kTileLength = 12.f;
constexpr float kTileOverlap = 0.02f;
/// Posts along both sides of the lane, this far apart.
constexpr float kPostGap = 8.f;

/// The sign: board, rim and arrow sizes; where the board hangs above the marker's point.
constexpr Vec3 kBoardSize{1.5f, 1.5f, 0.12f};
constexpr float kBoardUp = 0.9f;
constexpr float kRopeLength = 2.6f;
constexpr float kArrowWidth = 0.24f;

std::shared_ptr<Material> shared(Vec4 colour, bool unlit = false) {
  auto m = Material::make(colour);
  m->unlit = unlit;
  return m;
}

struct Palette {
  std::shared_ptr<Material> lane = shared({0.86f, 0.78f, 0.62f, 1.f});
  std::shared_ptr<Material> grass = shared({0.46f, 0.74f, 0.42f, 1.f});
  std::shared_ptr<Material> stripe = shared({1.f, 1.f, 1.f, 1.f});
  std::shared_ptr<Material> postA = shared({0.95f, 0.35f, 0.3f, 1.f});
  std::shared_ptr<Material> postB = shared({1.f, 1.f, 1.f, 1.f});
  std::shared_ptr<Material> pedal = shared({1.f, 0.8f, 0.2f, 1.f});
  std::shared_ptr<Material> board = shared({0.98f, 0.97f, 0.92f, 1.f});
  std::shared_ptr<Material> rope = shared({0.35f, 0.25f, 0.18f, 1.f});
  std::shared_ptr<Material> lamp = shared({1.f, 0.93f, 0.6f, 1.f}, true);
  std::shared_ptr<Material> metal = shared({0.25f, 0.27f, 0.32f, 1.f});
  std::array<std::shared_ptr<Material>, 4> arrows{shared({0.2f, 0.75f, 0.3f, 1.f}), shared({0.9f, 0.22f, 0.22f, 1.f}),
                                                   shared({0.2f, 0.45f, 0.95f, 1.f}), shared({1.f, 0.55f, 0.1f, 1.f})};
};

const Palette& palette() {
  static const Palette p;
  return p;
}

GameObject* mesh(GameObject& parent, const char* name, Vec3 at, Vec3 size, const std::shared_ptr<Material>& m,
                 PrimitiveType shape = PrimitiveType::Box) {
  GameObject* o = parent.scene().createObject(name, &parent);
  o->transform().setLocalPosition(at);
  o->transform().setLocalScale(size);
  o->addComponent<engine::MeshRenderer>(engine::Mesh::primitive(shape), m);
  return o;
}

void buildRunUp(GameObject& root, float length) {
  const Palette& p = palette();
  engine::Scene& s = root.scene();
  const float back = kGroundBack;
  const float groundLength = length + kGroundPast + back;
  // The lane in tiles: the physics' ray casts (the runner's ground check) miss boxes much longer
  // than they are tall, so no tile is longer than kTileLength.
  const int tiles = std::max(1, static_cast<int>(std::ceil(groundLength / kTileLength)));
  const float tile = groundLength / static_cast<float>(tiles);
  for (int t = 0; t < tiles; ++t) {
    GameObject* ground = mesh(root, "Lane", {0.f, -0.25f, -back + (static_cast<float>(t) + 0.5f) * tile},
                              {2.f * kTrackHalfWidth, 0.5f, tile + kTileOverlap}, p.lane);
    ground->setTag("Ground");
    ground->addComponent<engine::BoxCollider>(Vec3(1.f));
  }
  // Grass beside the lane, drawn only.
  for (float side : {-1.f, 1.f})
    mesh(root, "Verge", {side * (kTrackHalfWidth + 1.5f), -0.3f, 0.5f * (length + kGroundPast - back)},
         {3.f, 0.5f, groundLength}, p.grass);
  // Posts along the sides, red and white in turn, and a stripe across the lane at each.
  int i = 0;
  for (float z = kPostGap; z < length - kPedalDepth; z += kPostGap, ++i) {
    for (float side : {-1.f, 1.f})
      mesh(root, "Post", {side * (kTrackHalfWidth + 0.25f), 0.5f, z}, {0.2f, 1.f, 0.2f}, i % 2 ? p.postA : p.postB);
    mesh(root, "Stripe", {0.f, 0.005f, z}, {2.f * kTrackHalfWidth, 0.01f, 0.25f}, p.stripe);
  }
  // The pedal at the far end: the podium follows it.
  GameObject* pedal = mesh(root, "StartPedal", {0.f, 0.01f, length - 0.5f * kPedalDepth},
                           {2.f * kTrackHalfWidth, 0.02f, kPedalDepth}, p.pedal);
  (void)s;
  (void)pedal;
}

/// An arrow pointing along the node's +y: a shaft and two wings meeting at the tip.
void buildArrow(GameObject& arrow) {
  const auto& m = palette().arrows[0];
  mesh(arrow, "Shaft", {0.f, -0.05f, 0.f}, {kArrowWidth, 0.62f, 0.05f}, m);
  constexpr float kWing = 0.62f;
  GameObject* left = mesh(arrow, "WingL", {-0.15f, 0.14f, 0.f}, {kWing, kArrowWidth, 0.05f}, m);
  left->transform().setLocalEulerAngles({0.f, 0.f, 45.f});
  GameObject* right = mesh(arrow, "WingR", {0.15f, 0.14f, 0.f}, {kWing, kArrowWidth, 0.05f}, m);
  right->transform().setLocalEulerAngles({0.f, 0.f, -45.f});
  // The tip, for whoever reads the arrow off the screen: shaft's middle to tip is the arrow's way.
  GameObject* tip = arrow.scene().createObject("Tip", &arrow);
  tip->transform().setLocalPosition({0.f, 0.36f, 0.f});
}

}  // namespace

float runUpLength(int level) {
  const int l = std::clamp(level, 1, kRunUpLevels);
  const float seconds = kRunUpSecondsFirst + (kRunUpSecondsLast - kRunUpSecondsFirst) * static_cast<float>(l - 1) /
                                                  static_cast<float>(kRunUpLevels - 1);
  return kPace * seconds - kToWinVolume;
}

std::vector<const engine::Template*> lettersRunUpTemplates(engine::Scene& scene) {
  std::vector<const engine::Template*> out;
  for (int level = 1; level <= kRunUpLevels; ++level) {
    const std::string name = "LetterRunUp" + std::to_string(level);
    const engine::Template* t = scene.findTemplate(name);
    if (!t) t = scene.addTemplate({name, [length = runUpLength(level)](GameObject& root) { buildRunUp(root, length); }});
    out.push_back(t);
  }
  return out;
}

const engine::Template* lettersPodiumTemplate(engine::Scene& scene) {
  if (const engine::Template* t = scene.findTemplate("LetterPodium")) return t;
  const engine::Template* race = racePodiumTemplate(scene);
  return scene.addTemplate({"LetterPodium", [race](GameObject& root) {
    race->build(root);
    // The sliding builder measures a podium on its "StartPedal": the floor's own depth, not drawn.
    const GameObject* floor = root.findChild("CuboidOriginal");
    const float depth = floor ? floor->transform().localScale().z : 0.f;
    GameObject* pedal = mesh(root, "StartPedal", {0.f, -0.3f, 0.f}, {1.f, 0.1f, depth}, palette().pedal);
    pedal->setActive(false);
  }});
}

const engine::Template* letterSignTemplate(engine::Scene& scene) {
  if (const engine::Template* t = scene.findTemplate("LetterSign")) return t;
  return scene.addTemplate({"LetterSign", [](GameObject& root) {
    const Palette& p = palette();
    engine::Scene& s = root.scene();
    root.setName("LetterSign");
    auto* body = root.addComponent<engine::Rigidbody>();
    body->setMass(1.f);
    body->setIsKinematic(true);
    body->setUseGravity(false);
    // The board is the bounce piece: it knocks the runner back when the sign arrives.
    GameObject* board = s.createObject("Board", &root);
    board->transform().setLocalPosition({0.f, kBoardUp, 0.f});
    board->addComponent<engine::BoxCollider>(kBoardSize);
    board->addComponent<ObstacleBounce>();
    mesh(*board, "Rim", {0.f, 0.f, 0.02f}, kBoardSize + Vec3(0.14f, 0.14f, -0.04f), p.arrows[0]);
    mesh(*board, "Face", {0.f, 0.f, 0.f}, kBoardSize, p.board);
    // The ropes it hangs from.
    for (float side : {-1.f, 1.f})
      mesh(*board, "Rope", {side * 0.5f * kBoardSize.x * 0.8f, 0.5f * kBoardSize.y + 0.5f * kRopeLength, 0.f},
           {0.05f, kRopeLength, 0.05f}, p.rope);
    // The arrow on the face the runner (and the camera behind it) sees.
    GameObject* arrow = s.createObject("Arrow", board);
    arrow->transform().setLocalPosition({0.f, 0.f, -0.5f * kBoardSize.z - 0.03f});
    arrow->transform().setLocalScale(Vec3(1.6f));
    buildArrow(*arrow);
    root.addComponent<EScript>();
  }});
}

const engine::Template* signBurstTemplate(engine::Scene& scene) {
  if (const engine::Template* t = scene.findTemplate("SignBurst")) return t;
  return scene.addTemplate({"SignBurst", [](GameObject& root) {
    root.setName("SignBurst");
    auto* fx = root.addComponent<engine::ParticleSystem>();
    fx->playOnAwake = false;
    fx->duration = 0.6f;
    fx->rateOverTime = 0.f;
    fx->bursts = {{0.f, 24}};
    fx->startLifetime = {0.3f, 0.6f};
    fx->startSpeed = {3.f, 6.f};
    fx->startSize = {0.15f, 0.3f};
    fx->shape = engine::EmitterShape::Sphere;
    fx->radius = 0.7f;
    fx->gravityModifier = 0.3f;
    fx->look = engine::ParticleLook::Glow;
  }});
}

engine::Vec4 directColour(EDirect direct) { return palette().arrows[static_cast<size_t>(direct)]->color; }

void paintSign(GameObject& sign, EDirect direct) {
  const auto& m = palette().arrows[static_cast<size_t>(direct)];
  GameObject* board = sign.findChild("Board");
  if (!board) return;
  if (GameObject* rim = board->findChild("Rim"))
    if (auto* r = rim->getComponent<engine::MeshRenderer>()) r->material = m;
  GameObject* arrow = board->findChild("Arrow");
  if (!arrow) return;
  for (auto* r : arrow->getComponentsInChildren<engine::MeshRenderer>(true)) r->material = m;
  // The arrow is built pointing up; a turn about the board's normal points it the sign's way.
  float turn = 0.f;
  switch (direct) {
    case EDirect::Up: turn = 0.f; break;
    case EDirect::Down: turn = 180.f; break;
    case EDirect::Left: turn = 90.f; break;
    case EDirect::Right: turn = -90.f; break;
  }
  arrow->transform().setLocalEulerAngles({0.f, 0.f, turn});
}

GameObject* addLantern(engine::Scene& scene) {
  const Palette& p = palette();
  GameObject* lantern = scene.createObject("Lantern");
  mesh(*lantern, "Hanger", {0.f, 0.6f, 0.f}, {0.06f, 1.2f, 0.06f}, p.metal);
  mesh(*lantern, "Cap", {0.f, 0.05f, 0.f}, {0.5f, 0.12f, 0.5f}, p.metal);
  mesh(*lantern, "Lamp", {0.f, -0.3f, 0.f}, Vec3(0.55f), p.lamp, PrimitiveType::Sphere);
  return lantern;
}

}  // namespace content
