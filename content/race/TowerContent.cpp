// The podium's finish, the glass tower and its coins, the coin counter, and the player's win.

#include "content/race/TowerContent.h"

#include <algorithm>
#include <functional>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "common/CameraSmoothing.h"
#include "core/CoinRotate.h"
#include "core/CoinTrigger.h"
#include "core/GameStatusManager.h"
#include "core/GoldManager.h"
#include "core/LastCoinPackage.h"
#include "engine/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorGraph.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/Widgets.h"
#include "modes/wallmelee/GunParticleSystem.h"
#include "race/BreakableObject.h"
#include "race/CreateFlatByScript.h"
#include "race/FlatObject.h"
#include "race/LastFlatObject.h"
#include "race/PlayerAcard.h"
#include "race/PodiumWin.h"
#include "race/WinPodiumPeopleFollow.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Material;
using engine::PrimitiveType;
using engine::Vec3;
using engine::Vec4;

constexpr float kPi = 3.14159265f;
// The flat: a slab of frosted glass one unit deep, a pane standing on it, the coin inside the pane.
constexpr Vec3 kSlabSize{3.2f, 0.16f, 1.f};
constexpr Vec3 kPaneSize{2.4f, 0.84f, 0.12f};
constexpr float kPaneHeight = 0.5f;
constexpr int kShardColumns = 2, kShardRows = 2;
constexpr int kShardLayer = 14;
constexpr float kShardMass = 1.f;
// The crowd: people in a ring under a platform of hands the carried racer stands on.
constexpr int kCrowdPeople = 7;
constexpr float kCrowdHeight = 1.1f;
// The shards shrink to this share of their size before they vanish.
constexpr float kShardEndScale = 0.15f;
// Where the coin sits in front of its pane (toward the near side of the tower).
constexpr float kCoinFront = -0.1f;
// The shot: four shots per 0.4 s cycle.
constexpr float kShootCycle = 0.4f;
constexpr std::array<float, 4> kShotTimes{0.2f, 0.45f, 0.7f, 0.95f};
// The cheer before the win screen: three beats.
constexpr float kVictoryLength = 2.1f;

std::shared_ptr<Material> shared(Vec4 colour, bool transparent = false, bool unlit = false) {
  auto m = Material::make(colour, transparent);
  m->unlit = unlit;
  return m;
}

struct Palette {
  std::shared_ptr<Material> slab = shared({0.7f, 0.86f, 0.97f, 1.f}, false, true);
  std::shared_ptr<Material> pane = shared({0.58f, 0.84f, 0.98f, 1.f});
  std::shared_ptr<Material> frame = shared({0.92f, 0.96f, 1.f, 1.f});
  std::shared_ptr<Material> coin = shared({1.f, 0.8f, 0.15f, 1.f});
  std::shared_ptr<Material> gold = shared({1.f, 0.78f, 0.25f, 1.f});
  std::shared_ptr<Material> chest = shared({0.62f, 0.34f, 0.16f, 1.f});
  // The tower's glass is drawn opaque, tinted and a little bright, so a hundred panes draw in a
  // handful of instanced calls.
  std::shared_ptr<Material> shard = shared({0.66f, 0.9f, 1.f, 1.f});
  std::vector<std::shared_ptr<Material>> shirts{shared({0.95f, 0.3f, 0.3f, 1.f}), shared({0.3f, 0.6f, 0.95f, 1.f}),
                                                shared({0.35f, 0.8f, 0.4f, 1.f}), shared({0.95f, 0.75f, 0.2f, 1.f}),
                                                shared({0.7f, 0.4f, 0.9f, 1.f})};
  std::shared_ptr<Material> skin = shared({1.f, 0.82f, 0.66f, 1.f});
};

const Palette& palette() {
  // Glass, coins and gold shine under the full look (the plain look ignores gloss).
  static const Palette p = [] {
    Palette q;
    q.pane->gloss = 0.7f;
    q.shard->gloss = 0.7f;
    q.frame->gloss = 0.3f;
    q.coin->gloss = 0.8f;
    q.gold->gloss = 0.6f;
    return q;
  }();
  return p;
}

GameObject* mesh(GameObject& parent, const char* name, Vec3 at, Vec3 size, const std::shared_ptr<Material>& m,
                 PrimitiveType shape = PrimitiveType::Box) {
  GameObject* o = parent.scene().createObject(name, &parent);
  o->transform().setLocalPosition(at);
  o->transform().setLocalScale(size);
  auto* r = o->addComponent<engine::MeshRenderer>(engine::Mesh::primitive(shape), m);
  r->castShadows = false;
  return o;
}

/// A coin standing upright, its face toward the player; CoinRotate spins the visible part.
void buildCoin(GameObject& root) {
  const Palette& p = palette();
  root.setName("Coin");
  root.addComponent<CoinTrigger>();
  GameObject* face = mesh(root, "Face", Vec3(0.f), Vec3(0.46f, 0.06f, 0.46f), p.coin, PrimitiveType::Cylinder);
  face->transform().setLocalEulerAngles(Vec3(90.f, 0.f, 0.f));
  face->addComponent<CoinRotate>();
}

/// A breakable pane on a flat: child "object" is the intact look (with a frame bar over it, which
/// goes dark with it at the break); its own box and kinematic body.
BreakableObject* buildPane(GameObject& flat, const TowerTemplates& t, Vec3 at, Vec3 size) {
  const Palette& p = palette();
  GameObject* pane = flat.scene().createObject("Glass", &flat);
  pane->transform().setLocalPosition(at);
  mesh(*pane, BreakableObject::kObjectName, Vec3(0.f), size, p.pane);
  mesh(*pane, "Frame", Vec3(0.f, 0.5f * size.y, 0.f), Vec3(size.x + 0.1f, 0.08f, size.z + 0.04f), p.frame);
  pane->addComponent<engine::BoxCollider>(size);
  pane->addComponent<engine::Rigidbody>()->setIsKinematic(true);
  auto* glass = pane->addComponent<BreakableObject>();
  glass->fragments = t.shards;
  glass->breakParticles = t.sparkle;
  return glass;
}

// Few objects per flat: a tower holds a hundred and more of them.
void buildFlat(GameObject& root, const TowerTemplates& t) {
  const Palette& p = palette();
  root.setName("GlassFlat");
  root.addComponent<FlatObject>();
  // The step reaches one unit back, so the staircase reads as one climb.
  mesh(root, "Slab", Vec3(0.f, -0.08f, 0.f), kSlabSize, p.slab);
  BreakableObject* glass = buildPane(root, t, Vec3(0.f, kPaneHeight, 0.f), kPaneSize);
  GameObject* coin = root.scene().instantiate(*t.coin, &root.transform());
  coin->transform().setLocalPosition(Vec3(0.f, kPaneHeight, kCoinFront));
  glass->coinTransfor = coin;
}

void buildLastFlat(GameObject& root, const TowerTemplates& t) {
  const Palette& p = palette();
  root.setName("LastFlat");
  auto* flat = root.addComponent<FlatObject>();
  flat->ifLast = true;
  mesh(root, "Stage", Vec3(0.f, -0.15f, 0.f), Vec3(5.f, 0.3f, 4.f), p.gold);
  mesh(root, "Chest", Vec3(0.f, 0.35f, 0.f), Vec3(1.f, 0.7f, 0.7f), p.chest);
  mesh(root, "Lid", Vec3(0.f, 0.75f, 0.f), Vec3(1.05f, 0.12f, 0.75f), p.gold);
  BreakableObject* glass = buildPane(root, t, Vec3(0.f, 1.1f, -1.2f), Vec3(4.2f, 2.2f, 0.15f));
  GameObject* package = root.scene().createObject("CoinPackage", &root);
  package->transform().setLocalPosition(Vec3(0.f, 1.f, 0.f));
  package->addComponent<LastCoinPackage>()->coinObject = t.coin;
  glass->lastCoinPackageTransfor = package;

  GameObject* fx = root.scene().createObject("Confetti", &root);
  fx->transform().setLocalPosition(Vec3(0.f, 2.5f, 0.f));
  auto* confetti = fx->addComponent<engine::ParticleSystem>();
  confetti->playOnAwake = false;
  confetti->looping = true;
  confetti->duration = 2.f;
  confetti->rateOverTime = 80.f;
  confetti->startLifetime = {1.5f, 2.5f};
  confetti->startSpeed = {3.f, 6.f};
  confetti->startSize = {0.12f, 0.22f};
  confetti->gravityModifier = 0.35f;
  confetti->coneAngle = 55.f;
  confetti->look = engine::ParticleLook::Square;
  confetti->randomColors = {{1.f, 0.3f, 0.3f, 1.f}, {0.3f, 0.8f, 1.f, 1.f}, {1.f, 0.9f, 0.2f, 1.f},
                            {0.5f, 1.f, 0.4f, 1.f}, {1.f, 0.5f, 0.9f, 1.f}};
  root.addComponent<LastFlatObject>()->confettiCelebration = confetti;
}

void buildShards(GameObject& root) {
  const Palette& p = palette();
  root.setName("GlassShards");
  GameObject* holder = root.scene().createObject(BreakableObject::kFragmentsName, &root);
  const Vec3 piece(kPaneSize.x / kShardColumns, kPaneSize.y / kShardRows, kPaneSize.z);
  for (int r = 0; r < kShardRows; ++r)
    for (int c = 0; c < kShardColumns; ++c) {
      const Vec3 at(-0.5f * kPaneSize.x + (static_cast<float>(c) + 0.5f) * piece.x,
                    -0.5f * kPaneSize.y + (static_cast<float>(r) + 0.5f) * piece.y, 0.f);
      // Slightly smaller than their share of the pane, so no two start touching. The glass you see
      // is a child of the body, so that shrinking it never makes physics rebuild the body.
      GameObject* o = holder->scene().createObject("Shard", holder);
      o->setLayer(kShardLayer);
      o->transform().setLocalPosition(at);
      o->transform().setLocalScale(piece * 0.9f);
      o->transform().setLocalEulerAngles(Vec3(0.f, 0.f, (c + r) % 2 ? 12.f : -9.f));
      mesh(*o, "Glass", Vec3(0.f), Vec3(1.f), p.shard);
      auto* body = o->addComponent<engine::Rigidbody>();
      body->setMass(kShardMass);
      // Shards are only for the eye: no swept tests for them (thin as they are, they would sweep on
      // every step), they may rattle through each other.
      body->setCollisionDetectionMode(engine::CollisionDetectionMode::Discrete);
      o->addComponent<engine::BoxCollider>(Vec3(1.f));
    }
  root.addComponent<ShardFade>();
}

void buildSparkle(GameObject& root) {
  root.setName("GlassSparkle");
  auto* fx = root.addComponent<engine::ParticleSystem>();
  fx->duration = 0.8f;
  fx->rateOverTime = 0.f;
  fx->bursts = {{0.f, 18}};
  fx->startLifetime = {0.3f, 0.7f};
  fx->startSpeed = {2.f, 5.f};
  fx->startSize = {0.08f, 0.18f};
  fx->startColor = Vec4(0.85f, 0.97f, 1.f, 1.f);
  fx->shape = engine::EmitterShape::Sphere;
  fx->radius = 0.6f;
  fx->gravityModifier = 0.4f;
  fx->look = engine::ParticleLook::Glow;
}

void buildCrowd(GameObject& root) {
  const Palette& p = palette();
  root.setName("WinCrowd");
  root.addComponent<WinPodiumPeopleFollow>();
  root.addComponent<CrowdCheer>();
  // The hands the carried racer stands on.
  GameObject* hands = root.scene().createObject("Hands", &root);
  hands->transform().setLocalPosition(Vec3(0.f, -0.1f, 0.f));
  hands->addComponent<engine::BoxCollider>(Vec3(1.6f, 0.2f, 1.6f));
  for (int i = 0; i < kCrowdPeople; ++i) {
    const float a = 2.f * kPi * static_cast<float>(i) / kCrowdPeople;
    const float ring = i == 0 ? 0.f : 0.75f;
    GameObject* person = root.scene().createObject("Fan", &root);
    person->transform().setLocalPosition(Vec3(ring * std::cos(a), -kCrowdHeight - 0.1f, ring * std::sin(a)));
    mesh(*person, "Body", Vec3(0.f, 0.45f, 0.f), Vec3(0.34f, 0.9f, 0.24f), p.shirts[static_cast<size_t>(i) % p.shirts.size()]);
    mesh(*person, "Head", Vec3(0.f, 1.05f, 0.f), Vec3(0.26f), p.skin, PrimitiveType::Sphere);
    mesh(*person, "ArmL", Vec3(-0.2f, 1.1f, 0.f), Vec3(0.09f, 0.5f, 0.09f), p.skin);
    mesh(*person, "ArmR", Vec3(0.2f, 1.1f, 0.f), Vec3(0.09f, 0.5f, 0.09f), p.skin);
  }
}

void poseFigure(GameObject& root, float legL, float legR, float armL, float armR, float armOut, float lift) {
  GameObject* figure = root.findChild("Figure");
  if (!figure) return;
  figure->transform().setLocalPosition(Vec3(0.f, lift, 0.f));
  auto swing = [&](const char* n, float pitch, float roll) {
    if (GameObject* l = figure->findChild(n)) l->transform().setLocalEulerAngles(Vec3(pitch, 0.f, roll));
  };
  swing("LegL", legL, 0.f);
  swing("LegR", legR, 0.f);
  swing("ArmL", armL, -armOut);
  swing("ArmR", armR, armOut);
}

/// Jumps with both fists up, three times.
void victoryPose(GameObject& o, float t) {
  const float beat = std::fmod(t * 3.f, 1.f);
  const float hop = std::sin(beat * kPi);
  poseFigure(o, -20.f * hop, -20.f * hop, -170.f, -170.f, 15.f + 20.f * hop, 0.35f * hop);
}

PlayerAcard* racerOf(engine::Animator& a) { return a.gameObject().getComponent<PlayerAcard>(); }

GameState stateNow() {
  return GameStatusManager::singleton ? GameStatusManager::singleton->gameState : GameState::WaitPlay;
}

}  // namespace

TowerTemplates towerTemplates(engine::Scene& scene) {
  auto add = [&scene](const char* name, std::function<void(GameObject&)> build) {
    const engine::Template* t = scene.findTemplate(name);
    return t ? t : scene.addTemplate({name, std::move(build)});
  };
  // Shards bounce off the tower and the podium but pass through each other: a burst is six of them
  // side by side, and a breaking tower has a hundred in the air.
  engine::Physics::ignoreLayerCollision(scene, kShardLayer, kShardLayer);
  TowerTemplates t;
  t.coin = add("TowerCoin", buildCoin);
  t.shards = add("GlassShards", buildShards);
  t.sparkle = add("GlassSparkle", buildSparkle);
  t.crowd = add("WinCrowd", buildCrowd);
  t.flat = add("GlassFlat", [](GameObject& r) { buildFlat(r, towerTemplates(r.scene())); });
  t.lastFlat = add("LastFlat", [](GameObject& r) { buildLastFlat(r, towerTemplates(r.scene())); });
  return t;
}

void addPodiumFinish(GameObject& podiumRoot, float depth) {
  engine::Scene& s = podiumRoot.scene();
  const TowerTemplates t = towerTemplates(s);
  // The win volume stands over the podium floor, from a little past its near edge to the barrier.
  GameObject* volume = s.createObject("WinVolume", &podiumRoot);
  volume->transform().setLocalPosition(Vec3(0.f, 1.f, 0.1f * depth));
  volume->addComponent<engine::BoxCollider>(Vec3(5.f, 2.f, 0.7f * depth))->setIsTrigger(true);
  volume->addComponent<PodiumWin>()->winPodiumPeople = t.crowd;
  GameObject* tower = s.createObject("GlassTower", &podiumRoot);
  auto* builder = tower->addComponent<CreateFlatByScript>();
  builder->flatTemplate = t.flat;
  builder->lastFlatTemplate = t.lastFlat;
}

GoldManager* addCoinCounter(engine::Scene& scene, GameObject& canvas) {
  GameObject* counter = scene.createObject("GoldCounter", &canvas);
  auto* rect = counter->addComponent<engine::UiRect>(engine::Vec2(1.f, 1.f), engine::Vec2(330.f, 110.f), engine::Vec2(1.f, 1.f));
  rect->setAnchoredPosition(engine::Vec2(-36.f, -26.f));
  auto* back = counter->addComponent<engine::UiImage>(Vec4(0.f, 0.f, 0.f, 0.35f));
  back->raycastTarget = false;
  GameObject* icon = scene.createObject("Icon", counter);
  icon->addComponent<engine::UiRect>(engine::Vec2(0.f, 0.5f), engine::Vec2(84.f, 84.f))->setAnchoredPosition({58.f, 0.f});
  auto* disc = icon->addComponent<engine::UiImage>(Vec4(1.f, 0.78f, 0.15f, 1.f));
  disc->sprite = "circle";
  GameObject* inner = scene.createObject("Shine", icon);
  inner->addComponent<engine::UiRect>(engine::Vec2(0.5f, 0.5f), engine::Vec2(50.f, 50.f));
  inner->addComponent<engine::UiImage>(Vec4(1.f, 0.9f, 0.45f, 1.f))->sprite = "circle";
  GameObject* text = scene.createObject(GoldManager::kTextName, counter);
  text->addComponent<engine::UiRect>(engine::Vec2(1.f, 0.5f), engine::Vec2(210.f, 100.f), engine::Vec2(1.f, 0.5f))
      ->setAnchoredPosition({-18.f, 0.f});
  auto* label = text->addComponent<engine::UiText>("0", 64.f);
  label->alignment = engine::TextAlign::MiddleRight;
  return counter->addComponent<GoldManager>();
}

void addRunnerWin(GameObject& runner) {
  engine::Scene& s = runner.scene();
  GameObject* gun = s.createObject("Gun", &runner);
  gun->transform().setLocalPosition(Vec3(0.f, 1.f, 0.45f));
  gun->transform().setLocalEulerAngles(Vec3(60.f, 0.f, 0.f));  // the flash sprays forward and up
  auto* flash = gun->addComponent<engine::ParticleSystem>();
  flash->playOnAwake = false;
  flash->duration = 0.1f;
  flash->rateOverTime = 0.f;
  flash->bursts = {{0.f, 10}};
  flash->startLifetime = {0.08f, 0.16f};
  flash->startSpeed = {4.f, 8.f};
  flash->startSize = {0.1f, 0.2f};
  flash->startColor = Vec4(1.f, 0.85f, 0.35f, 1.f);
  flash->coneAngle = 12.f;
  gun->addComponent<GunParticleSystem>()->gunParticleSystem = flash;
  runner.addComponent<RaceWinShow>();
}

void addWinStates(engine::AnimatorGraph& g) {
  const int shooting = g.stateIndex("Shooting");
  engine::AnimClip clip = shooting >= 0 ? g.states()[static_cast<size_t>(shooting)].clip : engine::AnimClip{};
  clip.length = kShootCycle;
  clip.loop = false;
  clip.events.clear();
  for (float at : kShotTimes)
    clip.events.push_back({at, "ShootBullet", [](engine::Animator& a) {
                             if (PlayerAcard* p = racerOf(a)) p->ShootBullet();
                           }});
  g.addState("Shooting", clip);
  g.addState("Victory", {.length = kVictoryLength,
                         .loop = false,
                         .events = {{0.98f, "WinPassDeal", [](engine::Animator& a) {
                                       if (PlayerAcard* p = racerOf(a)) p->WinPassDeal();
                                     }}},
                         .pose = victoryPose});
}

void addRaceWinCamera(GameObject& camera, GameObject& runner, engine::Component* follow) {
  auto* turn = camera.addComponent<RaceWinCamera>();
  turn->runner = &runner;
  turn->follow = follow;
}

// --- RaceWinShow ---------------------------------------------------------------------------------

void RaceWinShow::lateUpdate() {
  PlayerAcard* racer = gameObject().getComponent<PlayerAcard>();
  auto* animator = gameObject().getComponent<engine::Animator>();
  if (!racer || !animator) return;
  switch (stateNow()) {
    case GameState::Win:
      if (!animator->isInState("Shooting") && FlatObject::GetMinFlat(FlatObject::InScene(scene())))
        racer->Shooting();
      break;
    case GameState::WinDance:
      if (!danced_) animator->play("Victory");
      danced_ = true;
      break;
    case GameState::WaitPlay:
      danced_ = false;
      break;
    default:
      break;
  }
}

// --- RaceWinCamera -------------------------------------------------------------------------------

void RaceWinCamera::start() { oriRotation_ = transform().rotation(); }

engine::Vec3 RaceWinCamera::focus() const {
  if (GameObject* r = runner.get())
    if (auto* racer = r->getComponent<PlayerAcard>(); racer && racer->BreakGlassPosition != Vec3(0.f))
      return racer->BreakGlassPosition + PlayerAcard::kBreakGlassBack * engine::kForward;
  if (FlatObject* next = FlatObject::GetMinFlat(FlatObject::InScene(scene())))
    return next->transform().position();
  return focus_;
}

void RaceWinCamera::lateUpdate() {
  const GameState state = stateNow();
  engine::Component* side = follow.get();
  const float dt = scene().clock().deltaTime();
  if (state == GameState::Win) {
    // The arrival on the podium first, as the race saw it; then the turn to the tower.
    if (winSince_ < 0.f) winSince_ = scene().clock().time();
    if (scene().clock().time() - winSince_ < podiumHold) return;
    if (side) side->setEnabled(false);
    turned_ = true;
    focus_ = focus();
    // The camera climbs only part of the way with the breaking glass, so the tower grows away from
    // it and the coins reach the top of the screen while the tower breaks.
    const Vec3 base = runner ? runner->transform().position() : focus_;
    const Vec3 goal = base + (focus_ - base) * towerFollow + towerOffset;
    transform().setPosition(camera_smoothing::Toward(transform().position(), goal, dt, smooth));
    const engine::Quat look = engine::lookRotation(focus_ - goal);
    transform().setRotation(camera_smoothing::Nlerp(transform().rotation(), look, camera_smoothing::Fraction(dt, rotateSpeed)));
    return;
  }
  if (turned_ && (state == GameState::WinDance || state == GameState::WinPass)) {
    // Down from the tower to face the winner on the podium, a little from the side.
    if (GameObject* r = runner.get()) {
      const Vec3 p = r->transform().position();
      const Vec3 goal = p + danceOffset;
      transform().setPosition(camera_smoothing::Toward(transform().position(), goal, dt, smooth));
      const engine::Quat look = engine::lookRotation(p + Vec3(0.f, danceLookHeight, 0.f) - transform().position());
      transform().setRotation(
          camera_smoothing::Nlerp(transform().rotation(), look, camera_smoothing::Fraction(dt, rotateSpeed)));
    }
    return;
  }
  winSince_ = -1.f;
  if (!turned_) return;
  transform().setRotation(oriRotation_);
  if (side) side->setEnabled(true);
  turned_ = false;
}

// --- ShardFade -----------------------------------------------------------------------------------

void ShardFade::update() {
  age_ += scene().clock().deltaTime();
  if (pieces_.empty())
    for (auto* r : gameObject().getComponentsInChildren<engine::MeshRenderer>())
      pieces_.push_back({&r->transform(), r->transform().localScale()});
  const float k = 1.f - (1.f - kShardEndScale) * std::clamp(age_ / lifetime, 0.f, 1.f);
  for (const Piece& p : pieces_) p.transform->setLocalScale(p.size * k);
}

// --- CrowdCheer ----------------------------------------------------------------------------------

void CrowdCheer::update() {
  const float t = scene().clock().time();
  int i = 0;
  for (engine::Transform* c : transform().children()) {
    GameObject& person = c->gameObject();
    if (person.name() != "Fan") continue;
    const float phase = t * 7.f + static_cast<float>(i++) * 1.3f;
    Vec3 p = c->localPosition();
    p.y = -kCrowdHeight - 0.1f + 0.08f * std::abs(std::sin(phase));
    c->setLocalPosition(p);
    const float wave = 25.f * std::sin(phase);
    if (GameObject* a = person.findChild("ArmL")) a->transform().setLocalEulerAngles(Vec3(0.f, 0.f, 20.f + wave));
    if (GameObject* a = person.findChild("ArmR")) a->transform().setLocalEulerAngles(Vec3(0.f, 0.f, -20.f - wave));
  }
}

}  // namespace content
