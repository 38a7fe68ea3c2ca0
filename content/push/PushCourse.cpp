// The push course: its plan from the level number and the pieces it is built of.

#include "content/push/PushCourse.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/common/ShapePart.h"
#include "content/push/PushFigures.h"
#include "drawing/DrawStep.h"
#include "drawing/JumpDrawStep.h"
#include "drawing/MouseDraw.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Labels.h"
#include "engine/render/ParticleSystem.h"
#include "modes/pushbounce/BookCollect.h"
#include "modes/pushbounce/CubeFloor.h"
#include "modes/pushbounce/EndCenterCube.h"
#include "modes/pushbounce/FloorUp.h"
#include "modes/pushbounce/FruitCollect.h"
#include "modes/pushbounce/JumpItem.h"
#include "modes/pushbounce/PlayerLevel.h"
#include "modes/pushbounce/QuilloPushWall.h"
#include "modes/pushbounce/QuilloPushWallItemCube.h"
#include "race/Trap.h"

namespace content {

namespace {

using engine::GameObject;
using engine::PrimitiveType;
using engine::Vec3;
using engine::Vec4;
using Kind = PushItem::Kind;

// Layout, world units.
constexpr float kFirstNearZ = -3.f;        // the first floor reaches back behind the start
// Range of the random floor length; a floor whose items need more room grows past it.
constexpr float kFloorMin = 8.5f, kFloorMax = 11.f;
constexpr float kGapMin = 1.7f, kGapMax = 2.5f;      // a gap crossed on drawn steps
constexpr float kRiseMin = 0.1f, kRiseMax = 0.5f;    // each floor this much above the one before
constexpr float kLongGapMin = 3.6f, kLongGapMax = 4.4f;  // a gap jumped from a spring pad
constexpr float kLanding = 2.4f;           // no item this close to a floor's near edge (a jump from the
                                           // stairs lands about this far in)
constexpr float kPadLanding = 5.2f;        // the same after a spring pad's long jump
constexpr float kEdgeClear = 3.2f;         // nor this close to its far edge, where strokes begin (the
                                           // cubes of a burst wall tumble on ahead of the character)
constexpr float kPadEdgeClear = 5.5f;      // the same before a spring pad
// Lane length reserved for each item; on a longer floor the items spread out further.
constexpr float kItemSpacing = 1.3f;
// From the pad's centre to the floor's far edge.
constexpr float kPadFromEdge = 0.7f;
constexpr float kWinFloorLength = 15.f;
// Measured from the win floor's near edge, like kCentreAt; the win floor's two pickups are placed
// by hand at 1.6 and 6.3 to fit around these.
constexpr float kWinWallsAt[2] = {4.f, 8.5f};
// Where the centre cube's near face stands: 12 + 2 = 14 leaves one unit of floor behind it.
constexpr float kCentreAt = 12.f;
constexpr float kCentreSize = 2.f;
// Height of the pickup above the floor; its shelf lies 0.3 lower.
constexpr float kShelfHeight = 1.75f;
// Walls.
constexpr int kWallColumns = 4, kWallRows = 3;
// Four columns and three rows make a wall 2.88 wide and 2.16 high.
constexpr float kCubeEdge = 0.72f;
constexpr float kCubeMass = 0.15f;
// Size rule, tenths.
constexpr int kStartTenths = 6, kFruitTenths = 2, kBookTenths = 3, kHurtTenths = 2;
// Taken from PlayerLevel so that the planner's sums follow the same limits as the game's size
// rule.
constexpr int kMaxTenths = PlayerLevel::kMaxTenths, kFloorTenths = PlayerLevel::kFloorTenths,
              kRunOutTenths = PlayerLevel::kRunOutTenths;
constexpr int kSafeBeforeHurt = 9;  // a trap or a wall then leaves at least 0.7

const Vec4 kFloorColours[] = {{0.45f, 0.78f, 0.95f, 1.f}, {0.98f, 0.72f, 0.35f, 1.f}, {0.62f, 0.86f, 0.45f, 1.f},
                              {0.95f, 0.55f, 0.6f, 1.f},  {0.7f, 0.6f, 0.95f, 1.f},  {0.98f, 0.88f, 0.4f, 1.f}};
const Vec4 kBookColours[] = {{0.85f, 0.2f, 0.25f, 1.f}, {0.2f, 0.45f, 0.85f, 1.f}, {0.2f, 0.7f, 0.35f, 1.f},
                             {0.95f, 0.75f, 0.15f, 1.f}};
const Vec4 kCubeColours[] = {{0.95f, 0.95f, 0.98f, 1.f}, {0.6f, 0.85f, 1.f, 1.f}};

Vec4 darker(Vec4 c, float k) { return Vec4(c.x * k, c.y * k, c.z * k, c.w); }

/// Removes its object once its effect has played out (bursts left by walls and pickups).
class RemoveWhenPlayed : public engine::Component {
 public:
  // The effect is asked whether it is alive only after 0.1 seconds, which gives the burst time to
  // start; without a particle system the object goes at once.
  void update() override {
    auto* p = gameObject().getComponent<engine::ParticleSystem>();
    age_ += scene().clock().deltaTime();
    if (!p || (age_ > 0.1f && !p->isAlive())) scene().destroy(&gameObject());
  }

 private:
  float age_ = 0.f;
};

/// Items of one floor: pickups until the size reaches `need`, then the hazard.
void addPickupsUntil(std::vector<PushItem>& items, int& size, int need, engine::Random& random) {
  // Works in tenths: from 6 to a need of 9 a fruit would not be enough, so a book is certain and
  // gives 9; from 7 a fruit is enough and a book comes by chance. `need` must not exceed
  // kMaxTenths, as size is capped there and the loop would never end.
  while (size < need) {
    const bool book = size + kFruitTenths < need || random.value() < 0.4f;
    items.push_back({book ? Kind::Book : Kind::Fruit, 0.f});
    size = std::min(kMaxTenths, size + (book ? kBookTenths : kFruitTenths));
  }
}

/// The size rule for a trap or a wall (PlayerLevel's, on tenths).
void hurt(int& size) { size = size - kHurtTenths <= kFloorTenths ? kRunOutTenths : size - kHurtTenths; }

}  // namespace

// Integer division: level 1 gives 3 floors, level 2 gives 4, level 10 and beyond 8. The win floor
// is not counted.
int pushFloorCount(int level) { return 3 + std::clamp(level, 1, 10) / 2; }
// One wall at levels 1 and 2, two from level 3, and four from level 9 on; the win floor's walls
// come on top.
int pushWallCount(int level) { return std::min(4, 1 + std::max(level, 1) / 3); }
// None at level 1, one at levels 2 and 3, two at level 4, up to five from level 10.
int pushTrapCount(int level) { return level < 2 ? 0 : std::min(5, 1 + (std::min(level, 10) - 2) / 2); }
// The first pad comes at level 4 and the second at level 8.
int pushPadCount(int level) { return level < 4 ? 0 : std::min(2, 1 + (std::min(level, 10) - 4) / 4); }

// Walks the course from start to win floor, carrying z, height and the size a character would have
// if it took each lane pickup. The random draws come in a fixed order from the one generator, so
// the same seed and level give the same plan; an added or moved draw changes everything after it.
PushPlan planPushCourse(int level, engine::Random& random) {
  PushPlan plan;
  plan.level = std::max(1, level);
  const int floors = pushFloorCount(plan.level);
  const int walls = pushWallCount(plan.level);
  int traps = pushTrapCount(plan.level);
  int pads = pushPadCount(plan.level);

  // Which floors hold a wall (the last ones), a trap (any but the first), a pad (any but the first,
  // whose gap always needs a stroke, and the last before the win floor).
  std::vector<int> wallOn(static_cast<size_t>(floors), 0), trapOn(static_cast<size_t>(floors), 0);
  std::vector<bool> padAfter(static_cast<size_t>(floors), false);
  // Walls are dealt one per floor from the back, wrapping round if there are more walls than
  // floors: at level 9, four walls go to the last four of seven floors.
  for (int w = 0; w < walls; ++w) ++wallOn[static_cast<size_t>(floors - 1 - (w % floors))];
  // Picks floors at random until the traps are placed; a full floor (one trap, two from level 8)
  // costs a try. The guard ends the search after 100 tries, dropping traps still unplaced.
  for (int guard = 0; traps > 0 && guard < 100; ++guard) {
    const int f = random.range(1, floors);
    if (trapOn[static_cast<size_t>(f)] < 1 + plan.level / 8) ++trapOn[static_cast<size_t>(f)], --traps;
  }
  for (int guard = 0; pads > 0 && guard < 100 && floors > 2; ++guard) {
    // A floor that already has its pad only uses up a try, so no floor gets two.
    const int f = random.range(1, floors - 1);
    if (!padAfter[static_cast<size_t>(f)]) padAfter[static_cast<size_t>(f)] = true, --pads;
  }

  // Tenths keep the size sums exact; 6 stands for a size of 0.6.
  int size = kStartTenths;
  float z = kFirstNearZ;
  float y = 0.f;
  for (int i = 0; i < floors; ++i) {
    PushFloorPlan f;
    f.nearZ = z;
    f.topY = y;
    f.padGap = padAfter[static_cast<size_t>(i)];
    // Items are gathered in order with position 0 first; they get their places once their number,
    // and so the floor's length, is known.
    std::vector<PushItem> lane;
    // A free pickup or two on every floor, then the hazards, each after the pickups it needs.
    addPickupsUntil(lane, size, std::min(kMaxTenths, size + (random.value() < 0.5f ? 2 : 3)), random);
    for (int t = 0; t < trapOn[static_cast<size_t>(i)]; ++t) {
      // Before each hazard the size is brought to at least 9 tenths, counting what the previous
      // hazard took away.
      addPickupsUntil(lane, size, kSafeBeforeHurt, random);
      lane.push_back({Kind::Trap, 0.f});
      hurt(size);
    }
    for (int w = 0; w < wallOn[static_cast<size_t>(i)]; ++w) {
      addPickupsUntil(lane, size, kSafeBeforeHurt, random);
      lane.push_back({Kind::Wall, 0.f});
      // Noted before the loss, so the entry is the size on arrival at the wall.
      plan.sizeAtWalls.push_back(size);
      hurt(size);
    }
    // Lay the lane out evenly; the floor is as long as its items need.
    const bool afterPad = i > 0 && plan.floors.back().padGap;
    // The first floor starts behind the character, so the stretch back to its near edge is added
    // to the clearance.
    const float nearClear = i == 0 ? kLanding + (kPushStartZ - kFirstNearZ) : afterPad ? kPadLanding : kLanding;
    const float edgeClear = f.padGap ? kPadEdgeClear : kEdgeClear;
    // Four items after a plain gap with no pad need 2.4 + 3.2 + 4 * 1.3 = 10.8 units; a shorter
    // random length is overruled.
    const float need = nearClear + edgeClear + kItemSpacing * static_cast<float>(lane.size());
    const float length = std::max(need, random.range(kFloorMin, kFloorMax));
    // The lane can be empty when the size is already at its maximum, so the divisor is at least 1.
    const float spacing = (length - nearClear - edgeClear) / static_cast<float>(std::max<size_t>(1, lane.size()));
    // Half a spacing stays free at each end: with length 10.8 the four items stand at 3.05, 4.35,
    // 5.65 and 6.95.
    for (size_t k = 0; k < lane.size(); ++k) lane[k].at = nearClear + spacing * (static_cast<float>(k) + 0.5f);
    // The shelf and the pad are added after the spacing is settled, so they do not shift the lane.
    // The shelf's bonus is not added to size either, since a player may well miss it.
    f.items = lane;
    // A shelf above the lane with a bonus pickup, within reach of a big character or a stroke.
    if (random.value() < 0.6f)
      f.items.push_back({random.value() < 0.5f ? Kind::ShelfFruit : Kind::ShelfBook,
                         nearClear + random.range(0.f, 1.f) * (length - nearClear - edgeClear)});
    if (f.padGap) f.items.push_back({Kind::Pad, length - kPadFromEdge});
    f.farZ = z + length;
    plan.floors.push_back(f);
    // After a pad the gap is the long one, and the next floor stays level so the spring jump need
    // not climb.
    z = f.farZ + (f.padGap ? random.range(kLongGapMin, kLongGapMax) : random.range(kGapMin, kGapMax));
    y += f.padGap ? 0.f : random.range(kRiseMin, kRiseMax);
  }

  PushFloorPlan win;
  win.win = true;
  win.nearZ = z;
  win.farZ = z + kWinFloorLength;
  win.topY = y;
  win.items.push_back({Kind::Fruit, 1.6f});
  for (float at : kWinWallsAt) {
    win.items.push_back({Kind::Wall, at});
    plan.sizeAtWalls.push_back(size);
    hurt(size);
  }
  win.items.push_back({Kind::Book, 6.3f});
  // The near face of the centre cube; buildFloor adds half the cube's size to find its middle.
  plan.centreZ = z + kCentreAt;
  plan.floors.push_back(win);
  return plan;
}

// --- Templates -----------------------------------------------------------------------------------

PushTemplates pushTemplates(engine::Scene& scene) {
  // Looks each template up by name before adding it, so the repeated calls from buildFloor share
  // one set. The functions given here run for each object made, not when the template is added.
  PushTemplates t;
  t.burst = scene.findTemplate("PushBurst");
  if (!t.burst)
    t.burst = scene.addTemplate({"PushBurst", [](GameObject& o) {
      o.setName("PushBurst");
      auto* p = o.addComponent<engine::ParticleSystem>();
      p->duration = 0.3f;
      // No steady stream: eight particles leave at time 0, and the longest-lived last 0.8 seconds.
      p->rateOverTime = 0.f;
      p->bursts = {{0.f, 8}};
      p->startLifetime = {0.4f, 0.8f};
      p->startSpeed = {2.f, 4.5f};
      p->startSize = {0.08f, 0.18f};
      p->gravityModifier = 1.f;
      p->shape = engine::EmitterShape::Sphere;
      p->look = engine::ParticleLook::Square;
      p->randomColors = {{1.f, 1.f, 1.f, 1.f}, {0.6f, 0.85f, 1.f, 1.f}, {1.f, 0.85f, 0.3f, 1.f}};
      o.addComponent<RemoveWhenPlayed>();
    }});
  t.fruit = scene.findTemplate("PushFruit");
  if (!t.fruit)
    t.fruit = scene.addTemplate({"PushFruit", [](GameObject& o) {
      o.setName("Apple");
      // A trigger lets the character run through the apple instead of bumping into it.
      o.addComponent<engine::SphereCollider>(0.35f)->setIsTrigger(true);
      part(o, "Apple", Vec3(0.f), Vec3(0.42f, 0.4f, 0.42f), Vec4(0.9f, 0.15f, 0.15f, 1.f), PrimitiveType::Sphere);
      part(o, "Stem", Vec3(0.f, 0.23f, 0.f), Vec3(0.04f, 0.06f, 0.04f), Vec4(0.45f, 0.3f, 0.15f, 1.f),
           PrimitiveType::Cylinder);
      GameObject* leaf = part(o, "Leaf", Vec3(0.07f, 0.25f, 0.f), Vec3(0.16f, 0.03f, 0.09f),
                              Vec4(0.25f, 0.75f, 0.25f, 1.f), PrimitiveType::Sphere);
      leaf->transform().setLocalEulerAngles(Vec3(0.f, 0.f, 25.f));
      GameObject* glow = o.scene().createObject("Sparkle", &o);
      auto* p = glow->addComponent<engine::ParticleSystem>();
      // Does not emit on its own when the apple appears; it has to be started.
      p->playOnAwake = false;
      p->looping = true;
      p->duration = 1.f;
      p->rateOverTime = 4.f;
      p->startLifetime = {0.5f, 0.9f};
      p->startSpeed = {0.2f, 0.5f};
      p->startSize = {0.05f, 0.09f};
      p->shape = engine::EmitterShape::Sphere;
      p->startColor = Vec4(1.f, 1.f, 0.7f, 1.f);
      o.addComponent<FruitCollect>();
    }});
  t.book = scene.findTemplate("PushBook");
  if (!t.book)
    t.book = scene.addTemplate({"PushBook", [](GameObject& o) {
      o.setName("Books");
      o.addComponent<engine::BoxCollider>(Vec3(0.6f, 0.6f, 0.6f))->setIsTrigger(true);
      const float turns[] = {0.f, 12.f, -8.f};
      for (int i = 0; i < 3; ++i) {
        // Drawn from the scene's generator, not the course's, so covers may differ after a restart
        // while the layout stays. Each book draws separately, so two in a stack may match.
        const Vec4 cover = kBookColours[(i + static_cast<int>(o.scene().random().range(0, 4))) % 4];
        // Centres 0.13 apart with books 0.11 thick leave a thin gap, and each book is a little
        // narrower than the one below.
        GameObject* b = part(o, "Book", Vec3(0.f, -0.2f + 0.13f * static_cast<float>(i), 0.f),
                             Vec3(0.42f - 0.04f * static_cast<float>(i), 0.11f, 0.32f), cover);
        b->transform().setLocalEulerAngles(Vec3(0.f, turns[i], 0.f));
        part(*b, "Pages", Vec3(0.04f, 0.f, 0.f), Vec3(0.94f, 0.7f, 0.9f), Vec4(0.97f, 0.95f, 0.88f, 1.f));
      }
      o.addComponent<BookCollect>();
    }});
  t.trap = scene.findTemplate("PushTrap");
  if (!t.trap)
    t.trap = scene.addTemplate({"PushTrap", [](GameObject& o) {
      o.setName("Trap");
      part(o, "Plate", Vec3(0.f, 0.03f, 0.f), Vec3(1.5f, 0.06f, 1.f), Vec4(0.18f, 0.18f, 0.22f, 1.f));
      for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j) {
          GameObject* spike =
              part(o, "Spike", Vec3(-0.54f + 0.36f * static_cast<float>(i), 0.14f, -0.3f + 0.3f * static_cast<float>(j)),
                   Vec3(0.12f, 0.2f, 0.12f), Vec4(0.9f, 0.12f, 0.12f, 1.f));
          spike->transform().setLocalEulerAngles(Vec3(45.f, 45.f, 0.f));
        }
      // Smaller than the plate, by 0.15 at each side and 0.1 at front and back, so brushing the
      // plate's rim does not set the trap off.
      auto* zone = o.addComponent<engine::BoxCollider>(Vec3(1.2f, 0.5f, 0.8f));
      zone->setCenter(Vec3(0.f, 0.25f, 0.f));
      zone->setIsTrigger(true);
      o.addComponent<Trap>();
    }});
  t.pad = scene.findTemplate("PushPad");
  if (!t.pad)
    t.pad = scene.addTemplate({"PushPad", [](GameObject& o) {
      o.setName("SpringPad");
      o.setLayer(kPushJumpItemLayer);
      part(o, "Base", Vec3(0.f, 0.04f, 0.f), Vec3(1.3f, 0.08f, 0.9f), Vec4(0.3f, 0.3f, 0.35f, 1.f));
      for (int i = 0; i < 3; ++i)
        part(o, "Coil", Vec3(0.f, 0.1f + 0.06f * static_cast<float>(i), 0.f), Vec3(0.7f, 0.03f, 0.5f),
             Vec4(0.85f, 0.85f, 0.9f, 1.f), PrimitiveType::Cylinder);
      part(o, "Top", Vec3(0.f, 0.3f, 0.f), Vec3(1.2f, 0.07f, 0.8f), Vec4(0.2f, 0.85f, 0.4f, 1.f));
      // Raised by half its height so that it stands on the floor, reaching one unit up.
      auto* zone = o.addComponent<engine::BoxCollider>(Vec3(1.4f, 1.f, 0.8f));
      zone->setCenter(Vec3(0.f, 0.5f, 0.f));
      zone->setIsTrigger(true);
      // The jump meant to cross the long gaps of 3.6 to 4.4 units that the planner leaves after a
      // pad.
      o.addComponent<JumpItem>()->onTriggerEnterActions = {"ForceLongJump"};
    }});
  return t;
}

namespace {

void buildStep(GameObject& o, Vec4 colour) {
  o.setTag("Stair");
  // Colliders and children added to the step are scaled by this too, so their sizes are multiples
  // of the step's.
  o.transform().setLocalScale(Vec3(0.9f, 0.16f, 0.16f));
  o.addComponent<engine::MeshRenderer>(PrimitiveType::Box, colour);
  // With the minimum taken, contact has no friction whatever the other surface is made of, so
  // nothing sticks to the edges of the steps.
  o.addComponent<engine::BoxCollider>(Vec3(1.f))
      ->setMaterial({.staticFriction = 0.f, .dynamicFriction = 0.f,
                     .frictionCombine = engine::PhysicMaterialCombine::Minimum});
  // A trigger around the solid step, 2.5 * 0.16 = 0.4 units high and deep.
  auto* lift = o.addComponent<engine::BoxCollider>(Vec3(1.f, 2.5f, 2.5f));
  lift->setIsTrigger(true);
  o.addComponent<DrawStep>()->destroyDelayTime = 4.f;
}

}  // namespace

// Two kinds of step, found by name or added on first use: the end step is a plain one in another
// colour with a jump volume as its child.
PushStepTemplates pushStepTemplates(engine::Scene& scene) {
  PushStepTemplates t;
  t.step = scene.findTemplate("PushStep");
  t.endStep = scene.findTemplate("PushEndStep");
  if (!t.step) t.step = scene.addTemplate({"PushStep", [](GameObject& o) { buildStep(o, Vec4(0.98f, 0.8f, 0.35f, 1.f)); }});
  if (!t.endStep)
    t.endStep = scene.addTemplate({"PushEndStep", [](GameObject& o) {
      buildStep(o, Vec4(1.f, 0.55f, 0.25f, 1.f));
      // A thin jump volume just beyond the top of the stairs: whatever the character's size, it
      // leaves the last step with a step jump (the front-step jump on entering a step's volume comes
      // only within two step heights of the front, which a big character's wide body may already
      // have passed when it enters the last volume).
      GameObject* zone = o.scene().createObject("JumpZone", &o);
      // Cancels the step's own scale, so the numbers below are in world units: a height of 0.35
      // becomes 0.35 / 0.16 = 2.19 in the step's units. It has to change along with the scale in
      // buildStep.
      const Vec3 unscale(1.f / 0.9f, 1.f / 0.16f, 1.f / 0.16f);
      zone->transform().setLocalScale(Vec3(1.2f, 0.9f, 0.2f) * unscale);
      zone->transform().setLocalPosition(Vec3(0.f, 0.35f, 0.22f) * unscale);
      zone->addComponent<engine::BoxCollider>(Vec3(1.f))->setIsTrigger(true);
      zone->addComponent<JumpDrawStep>();
    }});
  return t;
}

// Stacks the wall's cubes across the lane, centred on x = 0, and hangs a label over them. `burst`
// is handed to each cube as the effect for its blast.
GameObject* buildPushWall(engine::Scene& scene, GameObject& parent, float z, float floorY,
                          const engine::Template* burst) {
  GameObject* wall = scene.createObject("Wall", &parent);
  wall->transform().setPosition(Vec3(0.f, floorY, z));
  auto* w = wall->addComponent<QuilloPushWall>();
  // The loss shown to the player; it has to agree with kHurtTenths, which the planner subtracts.
  w->sTextValue = "-0.2";
  for (int row = 0; row < kWallRows; ++row)
    for (int col = 0; col < kWallColumns; ++col) {
      // Column centres lie at x = -1.08, -0.36, 0.36 and 1.08, row centres at 0.36, 1.08 and 1.8.
      // Cubes at 98 percent of the pitch leave thin joints and do not start out touching.
      GameObject* cube = part(*wall, "Cube",
                              Vec3((static_cast<float>(col) - 0.5f * (kWallColumns - 1)) * kCubeEdge,
                                   (static_cast<float>(row) + 0.5f) * kCubeEdge, 0.f),
                              Vec3(kCubeEdge * 0.98f), kCubeColours[(row + col) % 2]);
      auto* body = cube->addComponent<engine::Rigidbody>();
      body->setMass(kCubeMass);
      // Kinematic bodies ignore gravity and pushes, so the wall stands still as built.
      body->setIsKinematic(true);
      cube->addComponent<engine::BoxCollider>(Vec3(1.f));
      cube->addComponent<QuilloPushWallItemCube>()->BlastObject = burst;
    }
  GameObject* label = scene.createObject("Label", wall);
  // 0.45 above the wall's top at 2.16.
  label->transform().setLocalPosition(Vec3(0.f, kWallRows * kCubeEdge + 0.45f, 0.f));
  auto* text = label->addComponent<engine::TextLabel>("", Vec4(1.f, 0.25f, 0.25f, 1.f));
  text->characterSize = 0.55f;
  text->bold = true;
  text->shadowColor = Vec4(0.f, 0.f, 0.f, 0.6f);
  return wall;
}

// --- PushCourse ----------------------------------------------------------------------------------

Vec3 PushCourse::startPosition() const {
  // Height 0 stands in while no course has been built.
  return Vec3(0.f, plan_.floors.empty() ? 0.f : plan_.floors.front().topY, kPushStartZ);
}

// Replaces the whole course: clears the old floors, plans the level, builds each floor in order
// and points the drawing at the first one. It can be called again on the same object for a restart
// or another level.
void PushCourse::Build(int level) {
  // The old course goes at once, so that nothing of it is touched or found while the new one stands.
  std::vector<GameObject*> old;
  // The child with the MouseDraw is kept across rebuilds. The others are collected first, because
  // destroying them during the walk would change the list being walked.
  for (engine::Transform* c : transform().children())
    if (!c->gameObject().getComponent<MouseDraw>()) old.push_back(&c->gameObject());
  for (GameObject* o : old) scene().destroyNow(o);
  // These point into the old course, and buildFloor appends to them.
  floorTops.clear();
  pads.clear();

  // The course's details come from a generator of its own, seeded once from the scene's: a restart
  // of the same level meets the same course, a new level a new one.
  if (!seeded_) {
    seed_ = scene().random().next();
    seeded_ = true;
  }
  // The odd multiplier gives different levels different seeds; levels below 1 are treated as 1, as
  // in the planner.
  engine::Random random(seed_ ^ (0x9E3779B97F4A7C15ull * static_cast<uint64_t>(std::max(1, level))));
  plan_ = planPushCourse(level, random);
  for (size_t i = 0; i < plan_.floors.size(); ++i) buildFloor(plan_.floors[i], static_cast<int>(i));
  if (MouseDraw* d = draw.get()) {
    // Drawn stairs belong to the old course, and the old start marker was destroyed with its
    // floor, so the first floor's marker takes its place.
    d->ClearStair();
    if (!floorTops.empty())
      if (auto* first = floorTops.front()->getComponentInParent<CubeFloor>()) d->startObject = first->startObject;
  }
}

// Builds the slab, its marker and its items under one floor object, so that removing this object
// removes the whole floor. Must run in course order, since it appends to floorTops and pads.
void PushCourse::buildFloor(const PushFloorPlan& f, int index) {
  engine::Scene& s = scene();
  const PushTemplates t = pushTemplates(s);
  const float length = f.farZ - f.nearZ;
  const float midZ = 0.5f * (f.nearZ + f.farZ);
  const Vec4 colour = f.win ? Vec4(0.95f, 0.95f, 0.95f, 1.f) : kFloorColours[index % 6];

  GameObject* floor = s.createObject(f.win ? "WinFloor" : "Floor" + std::to_string(index + 1), &gameObject());
  auto* cubeFloor = floor->addComponent<CubeFloor>();
  // The slab's centre lies half its depth below topY, which puts the walking surface exactly at
  // topY.
  GameObject* top = part(*floor, "Top", Vec3(0.f, f.topY - 0.5f * kPushFloorDepth, midZ),
                         Vec3(2.f * kPushLaneHalfWidth, kPushFloorDepth, length), colour);
  top->setTag("Ground");
  top->addComponent<engine::BoxCollider>(Vec3(1.f));
  top->addComponent<FloorUp>();
  // The slab's sides: a darker band below the top and a rim along its edges.
  part(*floor, "Side", Vec3(0.f, f.topY - kPushFloorDepth - 0.6f, midZ),
       Vec3(2.f * kPushLaneHalfWidth - 0.3f, 1.2f, length - 0.3f), darker(colour, 0.7f));
  if (f.win) {
    top->setLayer(kPushWinFloorLayer);
    constexpr float kTile = 1.f;
    // A checkerboard of one-unit tiles: squares with an odd i + j get a thin dark tile and the
    // rest show the white slab. The tiles rise 0.01 above the slab so the two surfaces do not
    // flicker.
    const int across = static_cast<int>(2.f * kPushLaneHalfWidth / kTile);
    const int along = static_cast<int>(length / kTile);
    for (int i = 0; i < across; ++i)
      for (int j = 0; j < along; ++j)
        if ((i + j) % 2)
          part(*floor, "Check",
               Vec3(-kPushLaneHalfWidth + (static_cast<float>(i) + 0.5f) * kTile, f.topY + 0.005f,
                    f.nearZ + (static_cast<float>(j) + 0.5f) * kTile),
               Vec3(kTile, 0.01f, kTile), Vec4(0.12f, 0.12f, 0.14f, 1.f));
  }
  GameObject* marker = s.createObject("StrokeStart", floor);
  // Just inside the far edge at walking height, where the stairs drawn from this floor begin.
  marker->transform().setPosition(Vec3(0.f, f.topY, f.farZ - 0.05f));
  cubeFloor->startObject = marker;
  // Entry i is floor i, with the win floor last.
  floorTops.emplace_back(top);

  for (const PushItem& item : f.items) {
    const float z = f.nearZ + item.at;
    switch (item.kind) {
      case Kind::Fruit:
        s.instantiate(*t.fruit, Vec3(0.f, f.topY + 0.4f, z), engine::kIdentity, &floor->transform());
        break;
      case Kind::Book:
        s.instantiate(*t.book, Vec3(0.f, f.topY + 0.3f, z), engine::kIdentity, &floor->transform());
        break;
      case Kind::ShelfFruit:
      case Kind::ShelfBook: {
        // The board runs from x = -1.3 to -0.2 with its top at 1.51, so it stays to the left while
        // the pickup floats over the middle of the lane.
        part(*floor, "Shelf", Vec3(-0.75f, f.topY + kShelfHeight - 0.3f, z), Vec3(1.1f, 0.12f, 1.2f),
             Vec4(0.6f, 0.42f, 0.25f, 1.f));
        part(*floor, "ShelfPost", Vec3(-1.2f, f.topY + 0.5f * (kShelfHeight - 0.3f), z),
             Vec3(0.12f, kShelfHeight - 0.3f, 0.12f), Vec4(0.5f, 0.35f, 0.2f, 1.f));
        const engine::Template* what = item.kind == Kind::ShelfFruit ? t.fruit : t.book;
        s.instantiate(*what, Vec3(0.f, f.topY + kShelfHeight, z), engine::kIdentity, &floor->transform());
        break;
      }
      case Kind::Trap:
        s.instantiate(*t.trap, Vec3(0.f, f.topY, z), engine::kIdentity, &floor->transform());
        break;
      case Kind::Wall:
        buildPushWall(s, *floor, z, f.topY, t.burst);
        break;
      case Kind::Pad: {
        GameObject* pad = s.instantiate(*t.pad, Vec3(0.f, f.topY, z), engine::kIdentity, &floor->transform());
        // Set on each pad made, as the shared template knows nothing of this course's character.
        if (auto* jump = pad->getComponent<JumpItem>()) jump->triggerBody = character;
        pads.emplace_back(pad->findChild("Top"));  // what the screen shows of it
        break;
      }
    }
  }

  if (f.win) {
    GameObject* centre = s.createObject("EndCenterCube", floor);
    // Half the cube's size beyond centreZ, so that its near face lies at centreZ.
    centre->transform().setPosition(Vec3(0.f, f.topY, plan_.centreZ + 0.5f * kCentreSize));
    part(*centre, "Cube", Vec3(0.f, 0.5f * kCentreSize, 0.f), Vec3(kCentreSize), Vec4(1.f, 0.8f, 0.2f, 1.f))
        ->addComponent<engine::BoxCollider>(Vec3(1.f));
    // Stands out 0.02 from the cube's sides, or it would be hidden inside.
    part(*centre, "Band", Vec3(0.f, 0.5f * kCentreSize, 0.f), Vec3(kCentreSize + 0.04f, 0.25f, kCentreSize + 0.04f),
         Vec4(0.9f, 0.3f, 0.3f, 1.f));
    // Reaches 0.3 beyond the cube on each side: the solid cube stops the character at its face, so
    // a zone of the same size would hardly be entered.
    auto* zone = centre->addComponent<engine::BoxCollider>(Vec3(kCentreSize + 0.6f, kCentreSize, kCentreSize + 0.6f));
    zone->setCenter(Vec3(0.f, 0.5f * kCentreSize, 0.f));
    zone->setIsTrigger(true);
    auto* end = centre->addComponent<EndCenterCube>();
    // Placed on the cube's top face, two units above the floor.
    end->EndBoy = buildEndBoy(s, *centre, Vec3(0.f, kCentreSize, 0.f));
  }
}

}  // namespace content
