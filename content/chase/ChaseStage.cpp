/*
 * Builds the played and trained halves' common stage: the island, the hero and the red chasers,
 * with the small behaviours that drive them. Two paths meet in the hero's body: HeroPace runs
 * whichever mover it holds, the stick's or ScriptedEvader::Step, and turns the place it chose into
 * a velocity. ChaseLead then reads that position and velocity back for the chaser that hunts the
 * hero. ChaserAgent's heuristic picks steering and speed choices when a baseline is wanted, and
 * the animator graph turns the "Forward" amount into a run.
 */
#include "content/chase/ChaseStage.h"

#include <algorithm>
#include <cmath>

#include "content/arena/ArenaHero.h"
#include "content/common/ShapePart.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "modes/arena/AiControl.h"
#include "modes/learned/TorchRunnerAiCharacter.h"
#include "modes/learned/TorchRunnerAiPersonControl.h"
#include "modes/wallmelee/RodBeatAcard.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

constexpr float kPi = 3.14159265f;
constexpr Vec4 kGrass{0.45f, 0.78f, 0.38f, 1.f};
constexpr Vec4 kGrassEdge{0.34f, 0.63f, 0.3f, 1.f};
constexpr Vec4 kRock{0.55f, 0.46f, 0.4f, 1.f};
constexpr Vec4 kRockDeep{0.42f, 0.35f, 0.32f, 1.f};
constexpr Vec4 kWater{0.1f, 0.34f, 0.6f, 1.f};
constexpr Vec4 kRed{0.86f, 0.16f, 0.14f, 1.f};
constexpr Vec4 kRedDeep{0.62f, 0.1f, 0.1f, 1.f};
constexpr Vec4 kDark{0.15f, 0.1f, 0.1f, 1.f};
constexpr Vec4 kEyeWhite{1.f, 0.95f, 0.8f, 1.f};

// The pivot sits at the joint and the capsule hangs half its length below it, so turning the pivot
// swings the limb from its upper end, not about its middle. chaserPose finds these pivots by name.
GameObject* limb(GameObject& figure, const char* name, Vec3 joint, float length, float thick, Vec4 colour) {
  GameObject* pivot = figure.scene().createObject(name, &figure);
  pivot->transform().setLocalPosition(joint);
  part(*pivot, "Part", Vec3(0.f, -0.5f * length, 0.f), Vec3(thick, length, thick), colour,
       engine::PrimitiveType::Capsule);
  return pivot;
}

/// The chaser's limbs swing as far as its "Forward" amount says.
void chaserPose(GameObject& root, float t) {
  GameObject* figure = root.findChild("Figure");
  if (!figure) return;
  // Without an animator the amount is 0, which leaves the limbs hanging and the figure upright.
  const auto* animator = root.getComponent<engine::Animator>();
  const float forward = animator ? std::clamp(animator->getFloat("Forward"), 0.f, 1.f) : 0.f;
  // One full swing per unit of t. With Forward 0.5 and t 0.25 the sine is 1, so s is 0.5: LegL
  // pitches 21 degrees and ArmL -20.
  const float s = std::sin(t * 2.f * kPi) * forward;
  auto swing = [figure](const char* name, float pitch, float roll) {
    if (GameObject* l = figure->findChild(name)) l->transform().setLocalEulerAngles(Vec3(pitch, 0.f, roll));
  };
  // Each arm swings against the leg of its own side, and the constant roll of 12 degrees on the
  // arms stays even when s is 0.
  swing("LegL", 42.f * s, 0.f);
  swing("LegR", -42.f * s, 0.f);
  swing("ArmL", -40.f * s, -12.f);
  swing("ArmR", 40.f * s, 12.f);
  figure->transform().setLocalEulerAngles(Vec3(10.f * forward, 0.f, 0.f));
}

// Built on the first call and shared by all chasers. It is const because a change would reach
// every animator that holds it.
std::shared_ptr<const engine::AnimatorGraph> chaserGraph() {
  static const std::shared_ptr<const engine::AnimatorGraph> graph = [] {
    auto g = std::make_shared<engine::AnimatorGraph>();
    g->addFloat("Forward");
    g->addFloat("Turn");
    g->addFloat("Jump");
    g->addFloat("JumpLeg");
    g->addBool("Crouch");
    g->addBool("OnGround");
    using Mode = engine::AnimCondition::Mode;
    g->addState("Grounded", {.length = 0.5f, .pose = chaserPose});
    // Only Run carries root motion, at kChaserPace along the figure's +z; Grounded uses the same
    // pose but gives no travel.
    g->addState("Run", {.length = 0.5f, .rootVelocity = Vec3(0.f, 0.f, kChaserPace), .pose = chaserPose});
    g->addTransition("Grounded", "Run").when("Forward", Mode::Greater, 0.1f);
    g->addTransition("Run", "Grounded").when("Forward", Mode::Less, 0.1f);
    return g;
  }();
  return graph;
}

}  // namespace

// Levels below 1 count as 1. Level 11 gives 3 + 0.03 * 10 = 3.3, and the cap of 3.6 is reached at
// level 21.
float chaseHeroSpeed(int level) {
  return std::min(3.6f, kChaseHeroSpeed + 0.03f * static_cast<float>(std::max(level, 1) - 1));
}

// A lone chaser stands in the middle of the far side. Otherwise index 0 takes x = -4 and any other
// index x = 4, so a third chaser would share the second one's place.
Vec3 chaserStart(int index, int count) {
  if (count <= 1) return Vec3(0.f, 0.f, 6.f);
  return Vec3(index == 0 ? -4.f : 4.f, 0.f, 6.f);
}

// With the hero gone this gives the island's centre, so callers get a usable point instead of a
// null.
Vec3 ChaseLead::GetPlayerVector3() const {
  const GameObject* f = fighter.get();
  return f ? f->transform().position() : Vec3(0.f);
}

// The velocity is the one HeroPace wrote into the body; a missing hero or body reads as standing
// still.
Vec3 ChaseLead::GetPlayerSpeedVector3() const {
  const GameObject* f = fighter.get();
  const auto* body = f ? f->getComponent<engine::Rigidbody>() : nullptr;
  return body ? body->velocity() : Vec3(0.f);
}

// The played level sets no onReset, so there this does nothing; the training stage uses it to put
// the hero and the chaser back.
void ChaseLead::Reset() {
  if (onReset) onReset();
}

void ChaserAgent::heuristic(std::span<int> actions) {
  switch (brain) {
    case ChaseBrain::Fallback: TorchAiAgent::heuristic(actions); return;
    case ChaseBrain::Scripted: {
      // Steers along the larger of the two world-axis offsets, x winning a tie. For an offset of
      // (3, 0, -4) the z part is larger and negative, so the choice is 5. The numbering matches
      // the outputs of handPursuer.
      const Vec3 to = (rodBeatAi ? rodBeatAi->GetPlayerVector3() : Vec3(0.f)) - transform().position();
      if (actions.size() > 0) {
        if (std::fabs(to.x) >= std::fabs(to.z))
          actions[0] = to.x >= 0.f ? 1 : 2;
        else
          actions[0] = to.z >= 0.f ? 4 : 5;
      }
      // The size checks let a shorter action list through without writing past its end.
      if (actions.size() > 1) actions[1] = 0;
      return;
    }
    case ChaseBrain::Random:
      if (actions.size() > 0) actions[0] = dice.range(0, kSteerChoices);
      if (actions.size() > 1) actions[1] = dice.range(0, kSpeedChoices);
      return;
  }
}

void HeroPace::fixedUpdate() {
  auto* body = gameObject().getComponent<engine::Rigidbody>();
  const float dt = scene().clock().fixedDeltaTime();
  // Written as !(dt > 0) so that a NaN step is refused as well as zero, since dt is a divisor
  // below.
  if (!body || !(dt > 0.f) || !move) return;
  const Vec3 before = transform().position();
  move();
  const Vec3 after = transform().position();
  const Vec3 moved = after - before;
  // The mover has already placed the hero, so the place is put back; otherwise the hero would jump
  // there and then be carried the same way again by its velocity. Only the position is restored,
  // so a turn made by the mover stays.
  transform().setPosition(before);
  const Vec3 v = body->velocity();
  // A move of 0.06 in a step of 0.02 s becomes 3 units per second. The vertical speed is kept, so
  // a fall over the edge goes on building up.
  body->setVelocity(Vec3(moved.x / dt, v.y, moved.z / dt));
}

void ScriptedEvader::pickWaypoint() {
  // 8 - 1 = 7, so waypoints lie within -7..7 on both axes.
  const float r = kChaseHalf - kEdgeClear;
  waypoint_ = Vec3(dice.range(-r, r), 0.f, dice.range(-r, r));
  have_ = true;
}

void ScriptedEvader::Step() {
  const float dt = scene().clock().fixedDeltaTime();
  const Vec3 p = transform().position();
  // Distance is measured flat, so the height of the hero's body cannot keep a waypoint from
  // counting as reached.
  if (!have_ || glm::length(Vec3(waypoint_.x - p.x, 0.f, waypoint_.z - p.z)) < 0.5f) pickWaypoint();
  Vec3 dir(waypoint_.x - p.x, 0.f, waypoint_.z - p.z);
  // Turn away from the nearest chaser within reach.
  float nearest = kFleeWithin;
  // The search starts at the flee distance, so chasers 3 or more units away leave the waypoint
  // direction alone. With chasers at 2.5 and 1.5 the hero ends up running from the one at 1.5. One
  // standing on the same spot is skipped because it gives no direction to run in.
  for (const auto& h : chasers) {
    const GameObject* c = h.get();
    if (!c || !c->activeInHierarchy()) continue;
    const Vec3 away(p.x - c->transform().position().x, 0.f, p.z - c->transform().position().z);
    const float d = glm::length(away);
    if (d < nearest && d > 1e-4f) {
      nearest = d;
      dir = away;
    }
  }
  // Normalizing a zero-length direction would give NaN and spread it to the position.
  if (glm::length(dir) < 1e-5f) return;
  dir = glm::normalize(dir);
  // Keep 1 unit clear of the edges: slide along an edge instead of crossing the line.
  const float r = kChaseHalf - kEdgeClear;
  Vec3 next = p + dir * (speed * dt);
  if (std::fabs(next.x) > r) {
    next.x = std::clamp(next.x, -r, r);
    // A flight that meets the edge drops the waypoint, so the next step draws a new one.
    if (nearest < kFleeWithin) have_ = false;
  }
  if (std::fabs(next.z) > r) {
    next.z = std::clamp(next.z, -r, r);
    if (nearest < kFleeWithin) have_ = false;
  }
  next.x = std::clamp(next.x, -r, r);
  next.z = std::clamp(next.z, -r, r);
  // Taken after the clamping, so it is the real move, shorter than speed * dt when an edge cut it.
  lastMove = next - p;
  transform().setPosition(next);
  // A step that an edge stopped completely has no direction, so the old facing is kept.
  if (glm::length(lastMove) > 1e-5f) transform().setRotation(engine::lookRotation(glm::normalize(lastMove)));
}

void buildChaseIsland(engine::Scene& scene) {
  GameObject* island = scene.createObject("Island");
  const float w = 2.f * kChaseHalf;
  // Centred 0.15 down and 0.3 thick, which puts the upper face at y = 0, the height of the start
  // places.
  GameObject* top = part(*island, "Grass", Vec3(0.f, -0.15f, 0.f), Vec3(w, 0.3f, w), kGrass);
  top->setTag("Ground");
  top->addComponent<engine::BoxCollider>(Vec3(1.f));
  part(*island, "GrassLip", Vec3(0.f, -0.34f, 0.f), Vec3(w + 0.12f, 0.1f, w + 0.12f), kGrassEdge);
  part(*island, "Rock", Vec3(0.f, -1.5f, 0.f), Vec3(w - 0.4f, 2.2f, w - 0.4f), kRock);
  part(*island, "RockLow", Vec3(0.f, -3.2f, 0.f), Vec3(w - 2.5f, 1.4f, w - 2.5f), kRockDeep);
  part(*island, "RockTip", Vec3(0.f, -4.4f, 0.f), Vec3(w - 6.f, 1.2f, w - 6.f), kRockDeep);
  part(*scene.createObject("Sea"), "Water", Vec3(0.f, kChaseWater - 0.1f, 10.f), Vec3(200.f, 0.2f, 200.f), kWater);
}

GameObject* buildChaseHero(engine::Scene& scene, Vec3 at) {
  GameObject* hero = scene.instantiate(*arenaHeroTemplate(scene), at, engine::kIdentity);
  hero->setName("Hero");
  // The stick's mover walks the hero only through HeroPace (as a velocity).
  auto* mover = hero->getComponent<PelunControl::AiControl>();
  mover->moveSpeed = kChaseHeroSpeed;
  mover->setEnabled(false);
  auto* fighter = hero->addComponent<RodBeatAcard>();
  fighter->IfAi = false;
  engine::Handle<PelunControl::AiControl> walk(mover);
  // The handle lets the step do nothing once the mover is gone. The training stage replaces this
  // function with the evader's step.
  hero->addComponent<HeroPace>()->move = [walk] {
    if (PelunControl::AiControl* m = walk.get()) m->MoveToCrystle();
  };
  return hero;
}

GameObject* buildChaser(engine::Scene& scene, GameObject& hero, Vec3 at, const char* name) {
  GameObject* root = scene.createObject(name);
  root->setTag("AiPlayer");
  root->transform().setPositionAndRotation(at, engine::lookRotation(Vec3(0.f, 0.f, -1.f)));
  GameObject* figure = scene.createObject("Figure", root);
  part(*figure, "Hips", Vec3(0.f, 0.55f, 0.f), Vec3(0.32f, 0.14f, 0.22f), kRedDeep);
  part(*figure, "Torso", Vec3(0.f, 0.77f, 0.f), Vec3(0.4f, 0.5f, 0.26f), kRed, engine::PrimitiveType::Capsule);
  GameObject* head = part(*figure, "Head", Vec3(0.f, 1.18f, 0.f), Vec3(0.34f), kRed, engine::PrimitiveType::Sphere);
  part(*head, "Horns", Vec3(0.f, 0.45f, 0.f), Vec3(0.9f, 0.18f, 0.18f), kDark);
  part(*head, "EyeL", Vec3(-0.2f, 0.08f, 0.44f), Vec3(0.2f, 0.12f, 0.1f), kEyeWhite, engine::PrimitiveType::Sphere);
  part(*head, "EyeR", Vec3(0.2f, 0.08f, 0.44f), Vec3(0.2f, 0.12f, 0.1f), kEyeWhite, engine::PrimitiveType::Sphere);
  limb(*figure, "ArmL", Vec3(-0.27f, 0.96f, 0.f), 0.44f, 0.13f, kRed);
  limb(*figure, "ArmR", Vec3(0.27f, 0.96f, 0.f), 0.44f, 0.13f, kRed);
  limb(*figure, "LegL", Vec3(-0.1f, 0.55f, 0.f), 0.52f, 0.15f, kRedDeep);
  limb(*figure, "LegR", Vec3(0.1f, 0.55f, 0.f), 0.52f, 0.15f, kRedDeep);

  auto* body = root->addComponent<engine::Rigidbody>();
  body->setMass(1.f);
  body->setFreezeRotation(true);
  auto* capsule = root->addComponent<engine::CapsuleCollider>(0.3f, 1.4f, 1);
  // Half the capsule's height of 1.4, so its lower end is at the root's origin, where the feet
  // are.
  capsule->setCenter(Vec3(0.f, 0.7f, 0.f));
  // Zero friction combined by Minimum stays zero whatever the other surface has, so contact does
  // not brake the chaser.
  capsule->setMaterial({.staticFriction = 0.f, .dynamicFriction = 0.f,
                        .frictionCombine = engine::PhysicMaterialCombine::Minimum});
  GameObject* reach = scene.createObject("Reach", root);
  reach->transform().setLocalPosition(Vec3(0.f, 0.7f, 0.f));
  // A trigger reports a touch without pushing the hero away, and it extends well past the 0.3 body
  // capsule.
  reach->addComponent<engine::SphereCollider>(0.9f)->setIsTrigger(true);
  root->addComponent<engine::Animator>(chaserGraph());
  root->addComponent<TorchRunnerAiCharacter>();
  root->addComponent<TorchRunnerAiPersonControl>();
  auto* lead = root->addComponent<ChaseLead>();
  lead->fighter = &hero;
  lead->follow = false;
  root->addComponent<ChaserAgent>();
  return root;
}

// Replaces whatever the vectors held. Inputs 0 to 5 are positions, so the edge at 8 maps to 1;
// inputs 6 to 11 are velocities, so 2.4 maps to 0.6. The offsets are zero because the island is
// centred on the origin.
void chaseInputMapping(std::vector<float>& offset, std::vector<float>& scale) {
  offset.assign(12, 0.f);
  scale.assign(12, 1.f / kChaseHalf);
  for (int i = 6; i < 12; ++i) scale[static_cast<size_t>(i)] = 0.25f;
}

}  // namespace content
