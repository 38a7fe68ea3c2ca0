// The sword course: a green lane between low side walls. Each section opens with a wall of panels to
// pick from, then a "Wall" block to steer round and a frame of apples to cut; the finish line with
// its fireworks ends it.

#include "content/swords/SwordsCourse.h"

#include <algorithm>
#include <string>

#include "content/common/ShapePart.h"
#include "content/swords/SwordsFigures.h"
#include "core/LevelManager.h"
#include "core/LevelShow.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Labels.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "modes/collectslice/FruitsWall.h"
#include "modes/collectslice/SwordBarrierWall.h"
#include "modes/collectslice/SwordsFruitsWallTrigger.h"
#include "modes/collectslice/SwordsPlayerAcard.h"
#include "modes/collectslice/WallItem.h"
#include "modes/wallmelee/WallCube.h"
#include "race/EndLineTrigger.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

// The lane reaches this far behind z = 0, where Restart sets the runner down, so there is ground
// under and behind it at the start.
constexpr float kBehindStart = 10.f;
constexpr float kPanelHeight = 3.f;
constexpr float kSideWallHeight = 1.2f, kSideWallThick = 0.6f;
// A full row of seven apples at 1.15 apart spans 6.9 from first centre to last, which fits between
// the fruit frame's posts at x = ±4.35. A larger count or spacing must still fit there.
constexpr int kAppleColumns = 7;
constexpr float kAppleSpacing = 1.15f, kAppleRowHeight = 1.f, kAppleFirstRow = 0.9f;
const Vec4 kGrass(0.45f, 0.76f, 0.4f, 1.f), kLaneStripe(0.52f, 0.82f, 0.46f, 1.f);
const Vec4 kSideWall(0.95f, 0.93f, 0.88f, 1.f), kFrame(0.98f, 0.98f, 1.f, 1.f), kWood(0.62f, 0.42f, 0.24f, 1.f);
const Vec4 kBlock(0.95f, 0.36f, 0.22f, 1.f), kBlockStripe(1.f, 0.92f, 0.3f, 1.f);

// The alpha of 0.55 keeps the panes see-through, so what stands behind the wall stays visible. Any
// addType other than 0 and 1 gets the third colour.
Vec4 panelColour(int addType) {
  switch (addType) {
    case 0: return {0.2f, 0.82f, 0.32f, 0.55f};
    case 1: return {0.2f, 0.48f, 1.f, 0.55f};
    default: return {0.64f, 0.28f, 0.9f, 0.55f};
  }
}

// The collider is one unit in local space and counts on part() putting `size` into the object's
// scale. Children of a solid are therefore placed in fractions of its size.
GameObject* solid(GameObject& parent, const char* name, Vec3 centre, Vec3 size, Vec4 colour) {
  GameObject* o = part(parent, name, centre, size, colour);
  o->addComponent<engine::BoxCollider>(Vec3(1.f));
  return o;
}

// Builds one wall at w.z and appends its labels to `view`. Posts are placed by adding up the
// widths from -4.5, but panels by their own p.x, so the layout has to keep the two in step and the
// widths should sum to 9 to match the bar.
void buildPanelWall(GameObject& course, const SwordsPanelWall& w, SwordsCourseView& view) {
  engine::Scene& s = course.scene();
  GameObject* root = s.createObject("PanelWall", &course);
  root->transform().setLocalPosition(Vec3(0.f, 0.f, w.z));
  auto* wall = root->addComponent<SwordBarrierWall>();
  wall->transparentMaterial = engine::Material::make(Vec4(1.f, 1.f, 1.f, SwordBarrierWall::kTransparentAlpha), true);
  // The frame: posts between and beside the panels, a bar over them.
  float left = -4.5f;
  // Each pass puts a post at the panel's left edge. Two panels of width 4.5 give posts at -4.5 and
  // 0, and the post after the loop closes the wall at 4.5.
  for (const SwordsPanel& p : w.panels) {
    part(*root, "Post", Vec3(left, 0.5f * kPanelHeight, 0.f), Vec3(0.18f, kPanelHeight, 0.18f), kFrame)
        ->addComponent<WallCube>();
    left += p.width;
  }
  part(*root, "Post", Vec3(left, 0.5f * kPanelHeight, 0.f), Vec3(0.18f, kPanelHeight, 0.18f), kFrame)
      ->addComponent<WallCube>();
  part(*root, "Bar", Vec3(0.f, kPanelHeight, 0.f), Vec3(9.2f, 0.18f, 0.18f), kFrame)->addComponent<WallCube>();

  for (const SwordsPanel& p : w.panels) {
    GameObject* panel = s.createObject("Panel", root);
    panel->transform().setLocalPosition(Vec3(p.x, 0.f, 0.f));
    // A trigger is 0.05 narrower than its panel, so the triggers of neighbouring panels do not
    // touch.
    auto* trigger = panel->addComponent<engine::BoxCollider>(Vec3(p.width - 0.05f, kPanelHeight, 0.4f));
    trigger->setCenter(Vec3(0.f, 0.5f * kPanelHeight, 0.f));
    trigger->setIsTrigger(true);
    // The pane stops 0.1 short of each panel edge, just clear of the posts, which reach 0.09 to
    // either side of it.
    part(*panel, "Glass", Vec3(0.f, 0.5f * kPanelHeight, 0.f), Vec3(p.width - 0.2f, kPanelHeight - 0.1f, 0.08f),
         panelColour(p.addType));
    GameObject* labelObj = s.createObject("Label", panel);
    labelObj->transform().setLocalPosition(Vec3(0.f, 1.75f, -0.1f));
    auto* label = labelObj->addComponent<engine::TextLabel>("", Vec4(1.f));
    label->characterSize = 1.1f;
    label->bold = true;
    label->shadowColor = Vec4(0.f, 0.f, 0.f, 0.55f);
    auto* item = panel->addComponent<WallItem>();
    item->addType = p.addType;
    item->addNum = p.addNum;
    // SwordsAutoPlayer reads these labels to find the nearest wall and compare its panels.
    view.panelLabels.emplace_back(label);
  }
}

void buildBlock(GameObject& course, const SwordsBlock& b, SwordsCourseView& view) {
  GameObject* block = solid(course, "Block", Vec3(b.x, 0.5f * kBlockHeight, b.z), Vec3(kBlockWidth, kBlockHeight, kBlockDepth),
                            kBlock);
  block->setTag("Wall");
  // In the block's scaled space the front face is at z = -0.5. The stripe covers -0.52 to -0.50
  // and is slightly wider than the block, so it lies on the face without flickering against it.
  part(*block, "Stripe", Vec3(0.f, 0.15f, -0.51f), Vec3(1.02f, 0.22f, 0.02f), kBlockStripe);
  view.blocks.emplace_back(block);
}

void buildFruitWall(GameObject& course, const SwordsFruitWall& w) {
  engine::Scene& s = course.scene();
  GameObject* root = s.createObject("FruitsWall", &course);
  root->transform().setLocalPosition(Vec3(0.f, 0.f, w.z));
  root->addComponent<FruitsWall>();
  // Rounds up, so a part row counts as a row: 14 fruits make 2 rows, 15 make 3.
  const int rows = (w.fruits + kAppleColumns - 1) / kAppleColumns;
  // The beam stands well over the runner's head (and its ring): the runner runs under it.
  const float top = std::max(3.4f, kAppleFirstRow + kAppleRowHeight * static_cast<float>(rows) - 0.2f);
  // Two rows would give 0.9 + 2 - 0.2 = 2.7, so the minimum of 3.4 holds; three rows raise the
  // beam to 3.7.
  part(*root, "PostL", Vec3(-4.35f, 0.5f * top, 0.f), Vec3(0.3f, top, 0.3f), kWood);
  part(*root, "PostR", Vec3(4.35f, 0.5f * top, 0.f), Vec3(0.3f, top, 0.3f), kWood);
  part(*root, "Beam", Vec3(0.f, top, 0.f), Vec3(9.f, 0.3f, 0.3f), kWood);
  for (int i = 0; i < w.fruits; ++i) {
    // Rows of up to seven, each centred on the lane.
    const int row = i / kAppleColumns, col = i % kAppleColumns;
    // The last row may be short. With 9 fruits, row 1 holds 2, placed at x = -0.575 and 0.575.
    const int inRow = std::min(kAppleColumns, w.fruits - row * kAppleColumns);
    const float x = kAppleSpacing * (static_cast<float>(col) - 0.5f * static_cast<float>(inRow - 1));
    buildApple(s, *root, Vec3(x, kAppleFirstRow + kAppleRowHeight * static_cast<float>(row), 0.f));
  }
  GameObject* trigger = s.createObject("Trigger", root);
  // The trigger is a child of the frame, so w.z is taken off to make it stand at triggerZ along
  // the course. Its width runs between the centres of the side walls, leaving no way round it.
  trigger->transform().setLocalPosition(Vec3(0.f, 1.5f, w.triggerZ - w.z));
  auto* box = trigger->addComponent<engine::BoxCollider>(Vec3(2.f * kSideWallX, 3.f, 0.6f));
  box->setIsTrigger(true);
  trigger->addComponent<SwordsFruitsWallTrigger>();
}

engine::ParticleSystem* fireworks(GameObject& parent, Vec3 at) {
  GameObject* o = parent.scene().createObject("Fireworks", &parent);
  o->transform().setLocalPosition(at);
  auto* p = o->addComponent<engine::ParticleSystem>();
  p->playOnAwake = false;
  p->duration = 2.f;
  p->rateOverTime = 0.f;
  // Nothing is emitted between the bursts, since the rate is zero. All three must start within the
  // duration of 2 seconds.
  p->bursts = {{0.f, 60}, {0.6f, 60}, {1.2f, 60}};
  p->startSpeed = {4.f, 7.f};
  p->startLifetime = {0.8f, 1.3f};
  p->startSize = {0.15f, 0.3f};
  p->gravityModifier = 0.4f;
  p->shape = engine::EmitterShape::Sphere;
  p->randomColors = {{1.f, 0.3f, 0.3f, 1.f}, {0.3f, 0.8f, 1.f, 1.f}, {1.f, 0.9f, 0.2f, 1.f}, {0.6f, 1.f, 0.4f, 1.f}};
  return p;
}

}  // namespace

// Replaces the course and finish line with a new layout for the current level, or level 1 when
// there is no LevelManager. The layout also draws on the scene's random source, so the same level
// need not come out the same twice.
void SwordsLevel::Rebuild() {
  engine::Scene& s = scene();
  if (GameObject* old = course_.get()) s.destroy(old);
  if (GameObject* old = finish_.get()) s.destroy(old);
  s.beginBuild();
  const int level = LevelManager::singleston ? LevelManager::singleston->leveNum() : 1;
  layout_ = makeSwordsLayout(level, s.random());
  // The builders below only append to the view, so it must be emptied first or handles to the old
  // course would stay in it.
  view_ = {};
  ++version_;

  GameObject* course = s.createObject("Course");
  course_ = course;
  // With endZ = 100 the length is 110 and the middle 45, so the ground runs from -10 to 100.
  const float length = layout_.endZ + kBehindStart;
  const float mid = 0.5f * (layout_.endZ - kBehindStart);
  // Half the thickness below zero puts the ground's top at y = 0, the height everything else is
  // built from.
  GameObject* ground = solid(*course, "Ground", Vec3(0.f, -0.25f, mid), Vec3(2.f * kSideWallX, 0.5f, length), kGrass);
  ground->setTag("Ground");
  for (float x : {-3.f, 3.f}) part(*course, "Stripe", Vec3(x, 0.005f, mid), Vec3(0.12f, 0.01f, length), kLaneStripe);
  GameObject* left = solid(*course, "LeftWall", Vec3(-kSideWallX, 0.5f * kSideWallHeight, mid),
                           Vec3(kSideWallThick, kSideWallHeight, length), kSideWall);
  GameObject* right = solid(*course, "RightWall", Vec3(kSideWallX, 0.5f * kSideWallHeight, mid),
                            Vec3(kSideWallThick, kSideWallHeight, length), kSideWall);
  view_.leftWall = left;
  view_.rightWall = right;
  for (const SwordsPanelWall& w : layout_.panelWalls) buildPanelWall(*course, w, view_);
  for (const SwordsBlock& b : layout_.blocks) buildBlock(*course, b, view_);
  for (const SwordsFruitWall& w : layout_.fruitWalls) buildFruitWall(*course, w);
  // The old walls went with the old course, so the runner has to be given the new ones after each
  // rebuild.
  if (SwordsPlayerAcard* r = runner.get()) {
    r->leftWall = left;
    r->rightWall = right;
  }
  BuildFinish();
  s.endBuild();
}

// Needs layout_ filled in already. The finish hangs under `world` and not under the course, which
// is why Rebuild destroys it separately.
void SwordsLevel::BuildFinish() {
  engine::Scene& s = scene();
  GameObject* holder = world.get();
  GameObject* finish = s.createObject("FinishLine", holder);
  finish_ = finish;
  finish->transform().setPosition(Vec3(0.f, 0.f, layout_.finishZ));
  // Ten tiles of 0.9 with centres from -4.05 to 4.05 cover the lane from -4.5 to 4.5.
  for (int i = 0; i < 10; ++i) {
    const bool dark = i % 2 == 0;
    part(*finish, "Check", Vec3(-4.05f + 0.9f * static_cast<float>(i), 0.01f, 0.f), Vec3(0.9f, 0.02f, 1.f),
         dark ? Vec4(0.12f, 0.12f, 0.14f, 1.f) : Vec4(1.f));
  }
  part(*finish, "PostL", Vec3(-4.4f, 2.f, 0.f), Vec3(0.25f, 4.f, 0.25f), kFrame);
  part(*finish, "PostR", Vec3(4.4f, 2.f, 0.f), Vec3(0.25f, 4.f, 0.25f), kFrame);
  part(*finish, "Banner", Vec3(0.f, 3.8f, 0.f), Vec3(9.f, 0.6f, 0.1f), Vec4(1.f, 0.3f, 0.35f, 1.f));
  fireworks(*finish, Vec3(-4.f, 4.f, 1.f));
  fireworks(*finish, Vec3(4.f, 4.f, 1.f));
  auto* box = finish->addComponent<engine::BoxCollider>(Vec3(2.f * kSideWallX, 3.f, 1.f));
  box->setCenter(Vec3(0.f, 1.5f, 0.f));
  box->setIsTrigger(true);
  auto* line = finish->addComponent<EndLineTrigger>();
  if (SwordsPlayerAcard* r = runner.get()) line->triggerBody = r->gameObject().getComponent<engine::Rigidbody>();
  line->onTriggerEnterActions = {kSwordsFireworksAction};
}

// The systems do not play on awake, so this call is what sets them off. It does nothing while
// there is no finish line.
void SwordsLevel::PlayFireworks() {
  if (GameObject* f = finish_.get())
    for (auto* p : f->getComponentsInChildren<engine::ParticleSystem>()) p->play();
}

// ReStartLevel comes before Rebuild, which reads the level number from the same manager. The
// course is rebuilt even without a runner; only the reset of the runner is skipped.
void SwordsLevel::Restart() {
  if (LevelManager::singleston) LevelManager::singleston->ReStartLevel();
  Rebuild();
  SwordsPlayerAcard* r = runner.get();
  if (!r) return;
  r->CancelDelayDie();
  r->transform().setLocalPosition(Vec3(0.f));
  // Moving the transform leaves the body's velocity as it was, so the last run's motion would
  // carry into the new one.
  if (auto* body = r->gameObject().getComponent<engine::Rigidbody>()) {
    body->setVelocity(Vec3(0.f));
    body->setAngularVelocity(Vec3(0.f));
  }
  r->i_sword_num = kStartSwords;
  r->ResetSword(r->i_sword_num);
}

void SwordsLevel::start() {
  // A course may already exist if Rebuild or Restart was called earlier; building again would
  // throw it away.
  if (!course_) Rebuild();
}

void SwordsLevel::update() {
  SwordsPlayerAcard* r = runner.get();
  // finishZ is the divisor below, so nothing is shown until a layout has set it above zero. A
  // runner at z = 30 with the finish at 120 gives 0.25.
  if (!r || !LevelShow::singleton || layout_.finishZ <= 0.f) return;
  LevelShow::singleton->SetSliderValue(r->transform().position().z / layout_.finishZ);
}

}  // namespace content
