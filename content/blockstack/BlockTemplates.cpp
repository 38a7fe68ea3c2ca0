/*
 * Registers the scene's templates for single blocks and for pairs of them. A block's look comes
 * from boxes merged into two meshes, body and marks, which are cached per shape, while its
 * TetrisCube receives the matching length and angles. groupTemplates builds on blockTemplate and
 * refers to blocks by template pointer. Each spawned block starts without collision, and
 * BlockSolidity then switches its collider to follow the cube's type.
 */
#include "content/blockstack/BlockTemplates.h"

#include <map>
#include <memory>
#include <string>

#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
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

/// The base's glow, on the block's marked face object (one object fewer per block: a level spawns
/// sixty of them in one frame).
void glow(GameObject& root, GameObject& holder, float length) {
  auto* p = holder.addComponent<engine::ParticleSystem>();
  p->playOnAwake = false;
  p->looping = true;
  p->duration = 1.f;
  p->rateOverTime = 80.f;
  p->startLifetime = {0.3f, 0.5f};
  p->startSpeed = {0.6f, 1.6f};
  p->startSize = {0.45f, 0.8f};
  p->startColor = Vec4(1.f, 1.f, 0.9f, 1.f);
  p->shape = engine::EmitterShape::Sphere;
  p->radius = 0.25f * length + 0.3f;
  // The cube is used without a check, so TetrisCube must be on the root before glow is called.
  root.getComponent<TetrisCube>()->particle = p;
}

struct Box {
  Vec3 centre, size;
};

/// One mesh of several boxes (a block's parts of one colour drawn as one).
std::shared_ptr<const engine::Mesh> boxesMesh(const std::vector<Box>& boxes) {
  auto mesh = std::make_shared<engine::Mesh>();
  for (const Box& b : boxes) {
    const engine::Mesh one = engine::Mesh::makeBox(b.size);
    // Each box numbers its vertices from 0, so its indices are shifted by the count already in the
    // mesh. Without the shift, later boxes would draw the first one's corners again.
    const auto first = static_cast<uint32_t>(mesh->positions.size());
    for (size_t i = 0; i < one.positions.size(); ++i) {
      mesh->positions.push_back(one.positions[i] + b.centre);
      mesh->normals.push_back(one.normals[i]);
    }
    for (uint32_t i : one.indices) mesh->indices.push_back(first + i);
  }
  return mesh;
}

/// The body and the marked face of a shape: boxes in the block's frame.
void shapeBoxes(const std::string& kind, std::vector<Box>& body, std::vector<Box>& marks) {
  if (kind == "long") {
    // The body gives up one mark's thickness at each end, so the marks complete the plank to
    // kPlankLength without overlapping it.
    body.push_back({Vec3(0.f), Vec3(kBlockWidth, kBlockHeight, kPlankLength - 2.f * kMark)});
    for (float end : {-1.f, 1.f})
      marks.push_back({Vec3(0.f, 0.f, end * 0.5f * (kPlankLength - kMark)), Vec3(kBlockWidth, kBlockHeight, kMark)});
    return;
  }
  // A comb: a spine at the front and its teeth reaching back, their tips (the face that meets the
  // line) marked.
  constexpr float kSpine = 0.6f;
  // Any kind other than "long" and "E" gets two teeth, just as blockTemplate gives it the colour
  // of "F".
  const int teeth = kind == "E" ? 3 : 2;
  const float toothLength = kCombLength - kSpine;
  const float toothWidth = teeth == 3 ? 0.28f : 0.4f;
  body.push_back({Vec3(0.f, 0.f, 0.5f * kCombLength - 0.5f * kSpine), Vec3(kBlockWidth, kBlockHeight, kSpine)});
  for (int i = 0; i < teeth; ++i) {
    // Spreads the teeth evenly with the outer ones flush with the block's sides: three teeth get
    // the factors -0.5, 0 and 0.5, two get -0.5 and 0.5. The tooth's own width is taken off first
    // so that it does not stick out.
    const float x = (-0.5f + static_cast<float>(i) / static_cast<float>(teeth - 1)) * (kBlockWidth - toothWidth);
    const float zTooth = -0.5f * kCombLength + 0.5f * toothLength;
    // The tooth is shortened by the mark's thickness and moved forward by half of it, so its front
    // still meets the spine and its back ends where the mark begins.
    body.push_back({Vec3(x, 0.f, zTooth + 0.5f * kMark), Vec3(toothWidth, kBlockHeight, toothLength - kMark)});
    marks.push_back({Vec3(x, 0.f, -0.5f * kCombLength + 0.5f * kMark), Vec3(toothWidth, kBlockHeight, kMark)});
  }
}

struct ShapeMeshes {
  std::shared_ptr<const engine::Mesh> body, marks;
};

// Meshes are built on a shape's first use and kept for the life of the program, so blocks share
// them across scenes. The returned reference stays valid as more shapes are added, because
// std::map does not move its entries.
const ShapeMeshes& shapeMeshes(const std::string& kind) {
  static std::map<std::string, ShapeMeshes> made;
  auto it = made.find(kind);
  if (it == made.end()) {
    std::vector<Box> body, marks;
    shapeBoxes(kind, body, marks);
    it = made.emplace(kind, ShapeMeshes{boxesMesh(body), boxesMesh(marks)}).first;
  }
  return it->second;
}

}  // namespace

void BlockSolidity::start() {
  cube_ = gameObject().getComponent<TetrisCube>();
  box_ = gameObject().getComponent<engine::BoxCollider>();
}

// Only Base and Ground blocks can be stood on; a Far block, still flying in, lets characters
// through. Checking the type each frame means that code changing it need not know about the
// collider, which is touched only when the state differs.
void BlockSolidity::lateUpdate() {
  TetrisCube* cube = cube_.get();
  engine::BoxCollider* box = box_.get();
  if (!cube || !box) return;
  const bool solid = cube->TetrisType == TetrisType::Base || cube->TetrisType == TetrisType::Ground;
  if (box->enabled() != solid) box->setEnabled(solid);
}

// Returns the scene's existing template if the shape is already registered, so repeated calls are
// cheap and give the same pointer.
const engine::Template* blockTemplate(engine::Scene& scene, const char* shape) {
  const std::string name = std::string("Block_") + shape;
  if (const engine::Template* t = scene.findTemplate(name)) return t;
  // The builder may run long after this call, so it captures its own copy of the text and not the
  // caller's pointer.
  const std::string kind = shape;
  return scene.addTemplate({name, [kind](GameObject& root) {
    const bool isPlank = kind == "long";
    const float length = isPlank ? kPlankLength : kCombLength;
    auto* cube = root.addComponent<TetrisCube>();
    cube->TetrisTypeName = kind;
    cube->LengthOfCube = length;
    cube->RotateAngle = kBlockTurn;
    cube->distanceBetweenTwoTetris = kColumnSpacing;
    // A plank looks the same after a half turn, with a mark at both ends, so it lists both angles.
    // A comb has its marked tips on one side and lists one.
    cube->attackEulerAngles = isPlank ? std::vector<Vec3>{Vec3(0.f), Vec3(0.f, 180.f, 0.f)} : std::vector<Vec3>{Vec3(0.f)};
    const ShapeMeshes& meshes = shapeMeshes(kind);
    const Vec4 colour = isPlank ? kPlankColour : kind == "E" ? kEColour : kFColour;
    root.addComponent<engine::MeshRenderer>(meshes.body, engine::Material::make(colour));
    GameObject* mark = root.scene().createObject("Mark", &root);
    mark->addComponent<engine::MeshRenderer>(meshes.marks, engine::Material::make(kMarkColour));
    glow(root, *mark, length);
    // A little longer than the block, so that blocks meeting end to end leave no seam underfoot.
    auto* box = root.addComponent<engine::BoxCollider>(Vec3(kBlockWidth, kBlockHeight, length + 0.1f));
    box->setMaterial({.staticFriction = 0.f, .dynamicFriction = 0.f,
                      .frictionCombine = engine::PhysicMaterialCombine::Minimum});
    // Starts off, in agreement with BlockSolidity, so a new block is not solid before its type has
    // been checked.
    box->setEnabled(false);
    root.addComponent<BlockSolidity>();
  }});
}

// The result keeps the order of the table, whether the templates are new or found. Order within a
// pair matters too: "long" then "E" and "E" then "long" are separate groups with their own names.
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
      // The group stores just the two block templates; building it creates no blocks here.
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
