/*
 * Plans a level's difficulty and turns it into objects placed at random under a layout root.
 * buildLayout settles the bar posts first, flood-fills the ground they leave walkable, then
 * accepts crystal spots only on that ground; this order matters because the fill depends on the
 * final posts. Positions are handled as Vec2, whose y stands for the scene's z. Templates hold
 * only the level number, so the random draws happen when a layout is built.
 */
#include "content/arena/ArenaLayouts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/RotateObject.h"
#include "content/common/ShapePart.h"
#include "core/Level.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

constexpr Vec4 kCrystalCyan{0.35f, 0.95f, 1.f, 1.f};
constexpr Vec4 kCrystalCore{0.85f, 1.f, 1.f, 1.f};
constexpr Vec4 kBarRed{0.9f, 0.16f, 0.14f, 1.f};
constexpr Vec4 kBarWhite{0.97f, 0.97f, 0.95f, 1.f};
constexpr Vec4 kPostGrey{0.35f, 0.36f, 0.42f, 1.f};
/// Crystals keep this far inside the island's edges, from each other and from the hero's start.
constexpr float kCrystalEdge = 0.7f;
// Centre to centre, like the other distances here; they are compared squared through dist2.
constexpr float kCrystalSpacing = 1.3f;
constexpr float kCrystalFromStart = 1.6f;
/// Crystals lie outside every bar's sweep by this much.
constexpr float kCrystalFromSweep = 0.75f;
/// Bar posts keep this far from each other, from the hero's start and from the island's sides.
constexpr float kBarSpacing = 2.f * kBarHalfLength + 0.9f;
constexpr float kBarFromStart = kBarHalfLength + 1.4f;
constexpr float kBarEdge = 1.2f;
// Attempts per bar or crystal. When they run out that item is dropped, so a layout may hold fewer
// than planned.
constexpr int kTries = 200;
/// The walkable ground, for keeping every crystal within reach: cells of kCell units; the hero's
/// centre keeps kWalkMargin clear of every sweep (beyond its own radius) and kWalkEdge inside the edges.
constexpr float kCell = 0.25f;
// 9 / 0.25 = 36 columns and 12 / 0.25 = 48 rows. Adding 0.5 rounds to nearest, so a float result
// just under a whole number does not lose a row.
constexpr int kCellsX = static_cast<int>(2.f * kIslandHalfWidth / kCell + 0.5f);
constexpr int kCellsZ = static_cast<int>(2.f * kIslandHalfDepth / kCell + 0.5f);
constexpr float kHeroRadius = 0.28f;
constexpr float kWalkMargin = 0.3f;
constexpr float kWalkEdge = 0.35f;

float dist2(Vec2 a, Vec2 b) {
  const Vec2 d = a - b;
  return d.x * d.x + d.y * d.y;
}

const Vec2 kStart2{kHeroStart.x, kHeroStart.z};

void makeCrystal(engine::Scene& s, GameObject& root, Vec2 at, int index) {
  GameObject* c = s.createObject("Crystal" + std::to_string(index + 1), &root);
  c->setTag("Crystal");
  c->transform().setLocalPosition(Vec3(at.x, 0.f, at.y));
  c->addComponent<ArenaCrystal>();
  // With the hero's radius of 0.28, this sphere is touched from about 0.73 away. It sits on the
  // tagged object because ArenaRound::heroTouched reads tag and ArenaCrystal from the collider's
  // own object.
  c->addComponent<engine::SphereCollider>(0.45f)->setCenter(Vec3(0.f, 0.5f, 0.f));
  c->getComponent<engine::SphereCollider>()->setIsTrigger(true);
  // A glowing gem turning above its spot.
  GameObject* gem = s.createObject("Gem", c);
  gem->transform().setLocalPosition(Vec3(0.f, 0.6f, 0.f));
  gem->addComponent<RotateObject>()->rotateSpeed = 90.f;
  GameObject* body = part(*gem, "Body", Vec3(0.f), Vec3(0.34f, 0.34f, 0.34f), kCrystalCyan);
  body->transform().setLocalEulerAngles(Vec3(45.f, 0.f, 45.f));
  GameObject* core = part(*gem, "Core", Vec3(0.f), Vec3(0.2f, 0.48f, 0.2f), kCrystalCore);
  core->transform().setLocalEulerAngles(Vec3(0.f, 45.f, 0.f));
  for (GameObject* g : {body, core})
    if (auto* r = g->getComponent<engine::MeshRenderer>()) r->material->unlit = true;
  part(*c, "Glow", Vec3(0.f, 0.02f, 0.f), Vec3(0.7f, 0.02f, 0.7f), Vec4(0.55f, 0.95f, 1.f, 0.45f),
       engine::PrimitiveType::Cylinder);
}

void makeBar(engine::Scene& s, GameObject& root, Vec2 at, float speed, float startAngle, bool clockwise, int index) {
  GameObject* post = s.createObject("BarPost" + std::to_string(index + 1), &root);
  post->transform().setLocalPosition(Vec3(at.x, 0.f, at.y));
  part(*post, "Post", Vec3(0.f, 0.3f, 0.f), Vec3(0.28f, 0.3f, 0.28f), kPostGrey, engine::PrimitiveType::Cylinder);
  // Only this pivot turns. The bar and its trigger box hang below it and sweep round together,
  // while the post stands still.
  GameObject* pivot = s.createObject("Spinner", post);
  pivot->transform().setLocalEulerAngles(Vec3(0.f, startAngle, 0.f));
  auto* spin = pivot->addComponent<RotateObject>();
  spin->rotateSpeed = clockwise ? speed : -speed;
  GameObject* bar = s.createObject("Bar", pivot);
  bar->setTag("Bar");
  bar->transform().setLocalPosition(Vec3(0.f, 0.5f, 0.f));
  // A trigger reports the touch without pushing the hero; losing the round is decided in
  // ArenaRound::heroTouched.
  bar->addComponent<engine::BoxCollider>(Vec3(2.f * kBarHalfLength, 0.3f, 0.26f))->setIsTrigger(true);
  // Red and white stripes along the bar.
  constexpr int kStripes = 7;
  const float w = 2.f * kBarHalfLength / kStripes;
  for (int i = 0; i < kStripes; ++i) {
    const float x = -kBarHalfLength + w * (static_cast<float>(i) + 0.5f);
    part(*bar, "Stripe", Vec3(x, 0.f, 0.f), Vec3(w, 0.22f, 0.22f), i % 2 ? kBarWhite : kBarRed);
  }
}

// Row-major index of the cell holding p, or -1 outside the island; a point exactly on the far edge
// counts as outside. The hero's start gives column 18, row 5, so 5 * 36 + 18 = 198.
int cellOf(Vec2 p) {
  // floor, since a plain cast would pull a point slightly outside the island (-0.4) into cell 0.
  const int ix = static_cast<int>(std::floor((p.x + kIslandHalfWidth) / kCell));
  const int iz = static_cast<int>(std::floor((p.y + kIslandHalfDepth) / kCell));
  if (ix < 0 || iz < 0 || ix >= kCellsX || iz >= kCellsZ) return -1;
  return iz * kCellsX + ix;
}

/// The cells the hero can walk to from its start without touching a sweep or leaving the island.
std::vector<char> reachable(const std::vector<Vec2>& posts) {
  const size_t n = static_cast<size_t>(kCellsX * kCellsZ);
  std::vector<char> open(n, 0), seen(n, 0);
  // 1.35 + 0.28 + 0.3 = 1.93 from a post to the hero's centre. Posts may stand 3.6 apart, less
  // than 2 * 1.93, so two of them can close the gap between them; that is why the fill is needed.
  const float r = kBarHalfLength + kHeroRadius + kWalkMargin;
  for (int c = 0; c < kCellsX * kCellsZ; ++c) {
    // A cell is judged by its centre alone.
    const Vec2 p(-kIslandHalfWidth + kCell * (static_cast<float>(c % kCellsX) + 0.5f),
                 -kIslandHalfDepth + kCell * (static_cast<float>(c / kCellsX) + 0.5f));
    bool ok = std::fabs(p.x) < kIslandHalfWidth - kWalkEdge && std::fabs(p.y) < kIslandHalfDepth - kWalkEdge;
    for (Vec2 q : posts) ok = ok && dist2(p, q) >= r * r;
    open[static_cast<size_t>(c)] = ok;
  }
  // Breadth-first fill, with the vector as queue and head as its read position. An index stays
  // valid when push_back reallocates. If the start cell were closed, nothing would be reachable
  // and no crystal placed.
  std::vector<int> queue;
  if (const int start = cellOf(kStart2); start >= 0 && open[static_cast<size_t>(start)]) {
    queue.push_back(start);
    seen[static_cast<size_t>(start)] = 1;
  }
  for (size_t head = 0; head < queue.size(); ++head) {
    const int c = queue[head], cx = c % kCellsX, cz = c / kCellsX;
    const int next[4][2] = {{cx + 1, cz}, {cx - 1, cz}, {cx, cz + 1}, {cx, cz - 1}};
    for (const auto& nb : next) {
      // Checked as column and row before forming the index; otherwise column 36 would wrap into
      // the next row.
      if (nb[0] < 0 || nb[1] < 0 || nb[0] >= kCellsX || nb[1] >= kCellsZ) continue;
      const size_t i = static_cast<size_t>(nb[1] * kCellsX + nb[0]);
      if (seen[i] || !open[i]) continue;
      // Marked when queued, not when read, so a cell enters the queue at most once.
      seen[i] = 1;
      queue.push_back(static_cast<int>(i));
    }
  }
  return seen;
}

void buildLayout(GameObject& root, int level) {
  engine::Scene& s = root.scene();
  engine::Random& rnd = s.random();
  root.addComponent<Level>();
  const ArenaLevelPlan plan = arenaLevelPlan(level);

  std::vector<Vec2> posts;
  for (int b = 0; b < plan.bars; ++b) {
    for (int t = 0; t < kTries; ++t) {
      // Posts keep z at -2.8 or more, so the band of cells from about -5.65 to -4.73 along the
      // near edge stays walkable across the island.
      const Vec2 p(rnd.range(-kIslandHalfWidth + kBarEdge, kIslandHalfWidth - kBarEdge),
                   rnd.range(-kIslandHalfDepth + 3.2f, kIslandHalfDepth - kBarEdge));
      if (dist2(p, kStart2) < kBarFromStart * kBarFromStart) continue;
      if (std::any_of(posts.begin(), posts.end(), [&](Vec2 q) { return dist2(p, q) < kBarSpacing * kBarSpacing; }))
        continue;
      posts.push_back(p);
      break;
    }
  }
  // Half a turn of starting angles is enough, as the bar is symmetric about its post.
  for (size_t b = 0; b < posts.size(); ++b)
    makeBar(s, root, posts[b], plan.barSpeed, rnd.range(0.f, 180.f), rnd.value() < 0.5f, static_cast<int>(b));

  // Crystals only where the hero can walk to: never in a pocket that sweeps and edges close off.
  const std::vector<char> walk = reachable(posts);
  std::vector<Vec2> gems;
  // 1.35 + 0.75 = 2.1 from a post, beyond the 1.93 the walkable cells keep.
  const float sweep = kBarHalfLength + kCrystalFromSweep;
  for (int c = 0; c < plan.crystals; ++c) {
    for (int t = 0; t < kTries; ++t) {
      const Vec2 p(rnd.range(-kIslandHalfWidth + kCrystalEdge, kIslandHalfWidth - kCrystalEdge),
                   rnd.range(-kIslandHalfDepth + kCrystalEdge, kIslandHalfDepth - kCrystalEdge));
      if (dist2(p, kStart2) < kCrystalFromStart * kCrystalFromStart) continue;
      if (std::any_of(gems.begin(), gems.end(), [&](Vec2 q) { return dist2(p, q) < kCrystalSpacing * kCrystalSpacing; }))
        continue;
      if (std::any_of(posts.begin(), posts.end(), [&](Vec2 q) { return dist2(p, q) < sweep * sweep; })) continue;
      if (const int cell = cellOf(p); cell < 0 || !walk[static_cast<size_t>(cell)]) continue;
      gems.push_back(p);
      break;
    }
  }
  for (size_t c = 0; c < gems.size(); ++c) makeCrystal(s, root, gems[c], static_cast<int>(c));
}

}  // namespace

// Level 10, for example, gives 3 + 10 / 3 = 6 crystals, 1 + 8 / 5 = 2 bars and 45 + 5 * 8 = 85
// degrees per second. Integer division makes the counts step: crystals reach 9 at level 18, bars 4
// at level 17. Levels below 1 count as 1, which has no bars.
ArenaLevelPlan arenaLevelPlan(int level) {
  level = std::max(1, level);
  ArenaLevelPlan p;
  p.crystals = std::min(9, 3 + level / 3);
  if (level >= 2) {
    p.bars = std::min(4, 1 + (level - 2) / 5);
    p.barSpeed = std::min(150.f, 45.f + 5.f * static_cast<float>(level - 2));
  }
  return p;
}

std::vector<const engine::Template*> arenaLayoutTemplates(engine::Scene& scene) {
  std::vector<const engine::Template*> out;
  for (int level = 1; level <= kArenaLayouts; ++level) {
    const std::string name = "ArenaLayout" + std::to_string(level);
    const engine::Template* t = scene.findTemplate(name);
    // The level is captured by value because the builder can run after this loop has ended.
    if (!t) t = scene.addTemplate({name, [level](GameObject& root) { buildLayout(root, level); }});
    out.push_back(t);
  }
  return out;
}

}  // namespace content
