#include "content/blockstack/BlockTemplates.h"

#include <string>

#include "content/common/ShapePart.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "modes/blockstack/TetrisCube.h"
#include "modes/blockstack/TetrisGroup.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

const Vec4 kPlankColour{1.f, 0.58f, 0.18f, 1.f};
const Vec4 kEColour{0.16f, 0.72f, 0.78f, 1.f};
const Vec4 kFColour{0.66f, 0.42f, 0.92f, 1.f};
const Vec4 kMarkColour{1.f, 0.93f, 0.25f, 1.f};
constexpr float kMark = 0.08f;  // thickness of the marked face

void glow(GameObject& root, float length) {
  GameObject* o = root.scene().createObject("Glow", &root);
  o->transform().setLocalPosition(Vec3(0.f, kLineTop, 0.5f * length));
  auto* p = o->addComponent<engine::ParticleSystem>();
  p->playOnAwake = false;
  p->looping = true;
  p->duration = 1.f;
  p->rateOverTime = 45.f;
  p->startLifetime = {0.3f, 0.5f};
  p->startSpeed = {0.6f, 1.6f};
  p->startSize = {0.25f, 0.45f};
  p->startColor = Vec4(1.f, 0.95f, 0.55f, 1.f);
  p->shape = engine::EmitterShape::Sphere;
  p->radius = 0.5f;
  root.getComponent<TetrisCube>()->particle = p;
}

void plank(GameObject& root) {
  part(root, "Plank", Vec3(0.f), Vec3(kBlockWidth, kBlockHeight, kPlankLength - 2.f * kMark), kPlankColour);
  for (float end : {-1.f, 1.f})
    part(root, "Mark", Vec3(0.f, 0.f, end * 0.5f * (kPlankLength - kMark)), Vec3(kBlockWidth, kBlockHeight, kMark),
         kMarkColour);
}

/// A comb: a spine at the front and `teeth` teeth reaching back, their tips (the face that meets the
/// line) marked.
void comb(GameObject& root, int teeth, Vec4 colour) {
  constexpr float kSpine = 0.6f;
  const float toothLength = kCombLength - kSpine;
  part(root, "Spine", Vec3(0.f, 0.f, 0.5f * kCombLength - 0.5f * kSpine), Vec3(kBlockWidth, kBlockHeight, kSpine),
       colour);
  const float toothWidth = teeth == 3 ? 0.28f : 0.4f;
  for (int i = 0; i < teeth; ++i) {
    const float x = teeth == 1 ? 0.f : (-0.5f + static_cast<float>(i) / static_cast<float>(teeth - 1)) * (kBlockWidth - toothWidth);
    const float zTooth = -0.5f * kCombLength + 0.5f * toothLength;
    part(root, "Tooth", Vec3(x, 0.f, zTooth + 0.5f * kMark), Vec3(toothWidth, kBlockHeight, toothLength - kMark), colour);
    part(root, "Mark", Vec3(x, 0.f, -0.5f * kCombLength + 0.5f * kMark), Vec3(toothWidth, kBlockHeight, kMark),
         kMarkColour);
  }
}

}  // namespace

void BlockSolidity::start() {
  cube_ = gameObject().getComponent<TetrisCube>();
  box_ = gameObject().getComponent<engine::BoxCollider>();
}

void BlockSolidity::lateUpdate() {
  TetrisCube* cube = cube_.get();
  engine::BoxCollider* box = box_.get();
  if (!cube || !box) return;
  const bool solid = cube->TetrisType == TetrisType::Base || cube->TetrisType == TetrisType::Ground;
  if (box->enabled() != solid) box->setEnabled(solid);
}

const engine::Template* blockTemplate(engine::Scene& scene, const char* shape) {
  const std::string name = std::string("Block_") + shape;
  if (const engine::Template* t = scene.findTemplate(name)) return t;
  const std::string kind = shape;
  return scene.addTemplate({name, [kind](GameObject& root) {
    const bool isPlank = kind == "long";
    const float length = isPlank ? kPlankLength : kCombLength;
    auto* cube = root.addComponent<TetrisCube>();
    cube->TetrisTypeName = kind;
    cube->LengthOfCube = length;
    cube->RotateAngle = kBlockTurn;
    cube->distanceBetweenTwoTetris = kColumnSpacing;
    cube->attackEulerAngles = isPlank ? std::vector<Vec3>{Vec3(0.f), Vec3(0.f, 180.f, 0.f)} : std::vector<Vec3>{Vec3(0.f)};
    if (isPlank) {
      plank(root);
    } else {
      comb(root, kind == "E" ? 3 : 2, kind == "E" ? kEColour : kFColour);
    }
    glow(root, length);
    // A little longer than the block, so that blocks meeting end to end leave no seam underfoot.
    auto* box = root.addComponent<engine::BoxCollider>(Vec3(kBlockWidth, kBlockHeight, length + 0.1f));
    box->setMaterial({.staticFriction = 0.f, .dynamicFriction = 0.f,
                      .frictionCombine = engine::PhysicMaterialCombine::Minimum});
    box->setEnabled(false);
    root.addComponent<BlockSolidity>();
  }});
}

std::vector<const engine::Template*> groupTemplates(engine::Scene& scene) {
  static const char* const kPairs[][2] = {{"long", "long"}, {"long", "E"}, {"long", "F"},
                                         {"E", "long"},    {"E", "E"},    {"F", "E"}};
  std::vector<const engine::Template*> out;
  for (const auto& pair : kPairs) {
    const std::string name = std::string("Group_") + pair[0] + "_" + pair[1];
    const engine::Template* t = scene.findTemplate(name);
    if (!t) {
      const engine::Template* first = blockTemplate(scene, pair[0]);
      const engine::Template* second = blockTemplate(scene, pair[1]);
      t = scene.addTemplate({name, [first, second](GameObject& root) {
        auto* g = root.addComponent<TetrisGroup>();
        g->firstCube = first;
        g->secondCube = second;
      }});
    }
    out.push_back(t);
  }
  return out;
}

}  // namespace content
