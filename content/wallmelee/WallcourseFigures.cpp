// The wall course's figures: a humanoid of boxes and a sphere head, limbs hung from pivots at the
// joints, posed each frame by the clip of the state it plays.

#include "content/wallmelee/WallcourseFigures.h"

#include <algorithm>
#include <cmath>

#include "content/common/ShapePart.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorGraph.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Labels.h"
#include "engine/render/ParticleSystem.h"
#include "modes/learned/TorchAiAgent.h"
#include "modes/learned/TorchRunnerAiCharacter.h"
#include "modes/learned/TorchRunnerAiPersonControl.h"
#include "modes/pushbounce/ParticleRandomPosition.h"
#include "modes/wallmelee/AttackStateMachine.h"
#include "modes/wallmelee/DrunkStateMachine.h"
#include "modes/wallmelee/RayTambloPlayer.h"
#include "modes/wallmelee/TambloCharacterCenter.h"
#include "modes/wallmelee/AttackedObject.h"
#include "modes/wallmelee/BossScript.h"
#include "modes/wallmelee/DieStatemachine.h"
#include "modes/wallmelee/GruntDelayVictory.h"
#include "modes/wallmelee/JumpAttackMachine.h"
#include "modes/wallmelee/LongWeapon.h"
#include "modes/wallmelee/RodBeatAcard.h"
#include "modes/wallmelee/RodBeatAi.h"
#include "modes/wallmelee/WalkingScript.h"
#include "race/AiWeapon.h"
#include "race/BadAi.h"
#include "race/RayHitObject.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

constexpr float kPi = 3.14159265f;
// Proportions of a figure one unit tall at the shoulders' scale 1 (feet at the origin).
constexpr float kHip = 0.58f, kShoulder = 1.02f, kLeg = 0.56f, kArm = 0.44f;
constexpr float kFigureHeight = 1.5f;
constexpr float kFigureRadius = 0.3f;
// The attack: one swing of the rod, this long.
constexpr float kAttackSeconds = 0.45f;
// A friendly runner's pace at full forward, units per second (its brain scales it up to 3 times).
constexpr float kRunnerPace = 5.f;
constexpr float kBossMass = 3.f;

// The three colours that tell one kind of figure from another; the eyes have a fixed colour of
// their own.
struct Look {
  Vec4 skin, shirt, trousers;
};

// Returns an unscaled pivot at the joint with the box hung half its length below it, so turning
// the pivot swings the whole limb about its upper end. The name matters, since swing() finds the
// pivot by it.
GameObject* limb(GameObject& figure, const char* name, Vec3 joint, float length, float thick, Vec4 colour) {
  GameObject* pivot = figure.scene().createObject(name, &figure);
  pivot->transform().setLocalPosition(joint);
  part(*pivot, "Part", Vec3(0.f, -length * 0.5f, 0.f), Vec3(thick, length, thick), colour);
  return pivot;
}

/// A figure below `root` ("Figure"), `scale` times the standard size.
GameObject* humanoid(GameObject& root, const Look& look, float scale) {
  GameObject* figure = root.scene().createObject("Figure", &root);
  // The scale sits on this child and not on the root, so the root's collider, label and other
  // children keep their own sizes. apply() looks this object up by the name "Figure".
  figure->transform().setLocalScale(Vec3(scale));
  part(*figure, "Hips", Vec3(0.f, kHip, 0.f), Vec3(0.3f, 0.12f, 0.2f), look.trousers);
  // Centred at 0.5 * (0.58 + 1.02) = 0.8 and 0.46 tall, the torso spans 0.57 to 1.03 and so
  // overlaps the hips, leaving no gap when the figure leans.
  part(*figure, "Torso", Vec3(0.f, 0.5f * (kHip + kShoulder), 0.f), Vec3(0.36f, 0.46f, 0.22f), look.shirt);
  GameObject* head = part(*figure, "Head", Vec3(0.f, kShoulder + 0.18f, 0.f), Vec3(0.32f), look.skin,
                          engine::PrimitiveType::Sphere);
  part(*head, "EyeL", Vec3(-0.22f, 0.1f, 0.45f), Vec3(0.14f), Vec4(0.1f, 0.1f, 0.12f, 1.f), engine::PrimitiveType::Sphere);
  part(*head, "EyeR", Vec3(0.22f, 0.1f, 0.45f), Vec3(0.14f), Vec4(0.1f, 0.1f, 0.12f, 1.f), engine::PrimitiveType::Sphere);
  limb(*figure, "ArmL", Vec3(-0.23f, kShoulder - 0.04f, 0.f), kArm, 0.11f, look.shirt);
  limb(*figure, "ArmR", Vec3(0.23f, kShoulder - 0.04f, 0.f), kArm, 0.11f, look.shirt);
  // A leg of 0.56 hung from the hip at 0.58 ends 0.02 above the root's origin, which is therefore
  // the sole of the figure.
  limb(*figure, "LegL", Vec3(-0.09f, kHip, 0.f), kLeg, 0.13f, look.trousers);
  limb(*figure, "LegR", Vec3(0.09f, kHip, 0.f), kLeg, 0.13f, look.trousers);
  return figure;
}

/// Pitch of each limb in degrees (negative swings forward), arm roll outward, body lift and lean.
struct Pose {
  // The defaults are a relaxed stand, so a clip names just the fields it moves. Every field is
  // written on each apply(), which keeps an angle of the last clip from lingering in the next.
  float legL = 0.f, legR = 0.f, armL = 0.f, armR = 0.f, armOut = 8.f, lift = 0.f, lean = 0.f;
};

// A figure without the named limb is left as it is.
void swing(GameObject* figure, const char* name, float pitch, float roll = 0.f) {
  if (GameObject* l = figure->findChild(name)) l->transform().setLocalEulerAngles(Vec3(pitch, 0.f, roll));
}

// Writes a pose onto the figure below the root. The root itself is not touched, as physics moves
// that one; a root without a figure is ignored.
void apply(GameObject& root, const Pose& p) {
  GameObject* figure = root.findChild("Figure");
  if (!figure) return;
  const float scale = figure->transform().localScale().y;
  // The figure's position is measured in the root's space, outside its own scale, so the lift is
  // scaled by hand. A lift of 0.06 raises a runner of scale 0.8 by 0.048.
  figure->transform().setLocalPosition(Vec3(0.f, p.lift * scale, 0.f));
  figure->transform().setLocalEulerAngles(Vec3(p.lean, 0.f, 0.f));
  swing(figure, "LegL", p.legL);
  swing(figure, "LegR", p.legR);
  // The roll is mirrored between the arms, so one positive armOut spreads both away from the body.
  swing(figure, "ArmL", p.armL, -p.armOut);
  swing(figure, "ArmR", p.armR, p.armOut);
}

// One full sine per unit of t. The values at 0 and 1 agree, so the looping clips built on it
// repeat without a jump.
float wave(float t) { return std::sin(t * 2.f * kPi); }

void idlePose(GameObject& o, float t) { apply(o, {.armOut = 8.f + 4.f * wave(t), .lift = 0.01f * wave(t)}); }

// The legs swing in opposite phase. The right arm is held at -70 degrees because the fighter's rod
// hangs from it and would wave about with a swinging arm. The lift peaks twice a cycle, when the
// legs pass each other, and is zero at full stride.
void runPose(GameObject& o, float t) {
  const float s = wave(t);
  apply(o, {.legL = 50.f * s, .legR = -50.f * s, .armL = -45.f * s, .armR = -70.f, .armOut = 10.f,
            .lift = 0.06f * std::abs(std::cos(t * 2.f * kPi)), .lean = 12.f});
}

void attackPose(GameObject& o, float t) {
  // Up with both arms, then the rod comes down hard.
  const float k = std::clamp(t, 0.f, 1.f);
  // Both halves meet at -170 degrees when k is 0.45: the arms rise to there over the first 45% of
  // the clip, then sweep 230 degrees to end at 60. The hop in the lift below peaks at k = 0.5,
  // just as the downswing starts, and is back at zero when the clip ends.
  const float arm = k < 0.45f ? -170.f * (k / 0.45f) : -170.f + 230.f * ((k - 0.45f) / 0.55f);
  apply(o, {.legL = -40.f, .legR = 20.f, .armL = arm, .armR = arm, .armOut = 6.f,
            .lift = 0.5f * std::sin(k * kPi), .lean = 20.f * k});
}

void diePose(GameObject& o, float t) {
  // The fall is over at t = 0.5 and then holds. At t = 0.25, k is 0.5 and the figure leans back 40
  // degrees; from t = 0.5 on it lies at 80 degrees, sunk by 0.2 so that it rests near the ground.
  const float k = std::min(1.f, t * 2.f);
  apply(o, {.legL = -10.f * k, .legR = 10.f * k, .armL = -20.f * k, .armR = -30.f * k, .armOut = 60.f * k,
            .lift = -0.2f * k, .lean = -80.f * k});
}

// The arms wave between 130 and 170 degrees out from the sides. Taking the absolute value of the
// sine gives two hops per cycle and never pushes the figure below the ground.
void cheerPose(GameObject& o, float t) {
  const float s = wave(t);
  apply(o, {.legL = 12.f * s, .legR = -12.f * s, .armOut = 150.f + 20.f * s, .lift = 0.12f * std::abs(s)});
}

// The limbs thrash around raised arms and split legs. There is no lift here, so a runner's height
// in the air comes from its body alone.
void flailPose(GameObject& o, float t) {
  const float s = wave(t);
  apply(o, {.legL = -40.f + 30.f * s, .legR = 20.f - 30.f * s, .armL = -150.f + 30.f * s, .armR = -150.f - 30.f * s,
            .armOut = 40.f, .lean = -10.f});
}

// A restless shuffle: the arms pump in opposite phase between -55 and -5 degrees while the legs
// barely move.
void gruntPose(GameObject& o, float t) {
  const float s = wave(t);
  apply(o, {.legL = 6.f * s, .legR = -6.f * s, .armL = -30.f + 25.f * s, .armR = -30.f - 25.f * s, .armOut = 25.f,
            .lift = 0.03f * std::abs(s), .lean = 8.f});
}

// Arms overhead, shaken in opposite phase between -180 and -140 degrees, with the legs planted.
void tauntPose(GameObject& o, float t) {
  const float s = wave(t);
  apply(o, {.armL = -160.f + 20.f * s, .armR = -160.f - 20.f * s, .armOut = 30.f, .lift = 0.04f * std::abs(s)});
}

// The legs stay fixed and just the arms sway. It serves both the fighter's drunken gait and the
// knocked boss, so a change here shows in both.
void limpPose(GameObject& o, float t) {
  const float s = wave(t);
  apply(o, {.legL = -60.f, .legR = -40.f, .armL = -120.f + 15.f * s, .armR = -100.f - 15.f * s, .armOut = 70.f,
            .lean = -25.f});
}

// Gives the root its rigidbody and capsule. The capsule's centre is raised by half its height to
// put its lower end at the root's origin, level with the feet. Rotation is frozen so that hits
// push a figure without toppling it; tilting is left to the poses.
engine::Rigidbody* body(GameObject& root, float mass, float radius, float height) {
  auto* rb = root.addComponent<engine::Rigidbody>();
  rb->setMass(mass);
  rb->setFreezeRotation(true);
  auto* capsule = root.addComponent<engine::CapsuleCollider>(radius, height, 1);
  capsule->setCenter(Vec3(0.f, height * 0.5f, 0.f));
  return rb;
}

/// A runner's graph: it flails in the air and runs on the ground ("Grounded"), its limbs swinging
/// and its run's root motion scaled by how much it moves forward.
std::shared_ptr<const engine::AnimatorGraph> runnerGraph() {
  // Built on the first call and shared by all runners after that, which is why it is handed out as
  // const.
  static const auto graph = [] {
    auto g = std::make_shared<engine::AnimatorGraph>();
    g->addBool("OnGround");
    g->addBool("Crouch");
    g->addFloat("Forward");
    g->addFloat("Turn");
    g->addFloat("Jump");
    g->addFloat("JumpLeg");
    g->addState("Airborne", {.length = 0.4f, .pose = flailPose});
    auto& grounded = g->addState("Grounded", {.length = 0.4f, .rootVelocity = {0.f, 0.f, kRunnerPace}, .pose = runPose});
    // The run's pace is multiplied by this parameter: at Forward 0.5 the clip's root velocity is
    // 2.5 units per second instead of 5.
    grounded.speedParameter = "Forward";
    g->addTransition("Airborne", "Grounded").when("OnGround", true);
    g->addTransition("Grounded", "Airborne").when("OnGround", false);
    return g;
  }();
  return graph;
}

/// A knocked-out runner: its limbs go still, it tumbles over backwards and, just before it is
/// removed, vanishes in a puff of dust (the puff stays with the wall that threw the runner out, so
/// a course restart clears it too).
class RunnerKnockOut : public engine::Component {
 public:
  static constexpr float kTumbleSeconds = 0.5f;
  static constexpr float kPuffSeconds = 0.8f;

  void update() override {
    const auto* control = gameObject().getComponent<TorchRunnerAiPersonControl>();
    // Idle until the runner's control reports it dead, and finished for good once the puff is out.
    if (!control || !control->ifDie || puffed_) return;
    // Zero marks the first frame of the knock-out. The animator has to stop here, because its
    // clips write the same figure position and angles as the tumble below and would overwrite it.
    if (knocked_ == 0.f)
      if (auto* a = gameObject().getComponent<engine::Animator>()) a->setEnabled(false);
    knocked_ += scene().clock().deltaTime();
    if (GameObject* figure = gameObject().findChild("Figure")) {
      // Runs from 0 to 1 in half a second and then holds. At 0.25 s the figure is pitched back
      // 42.5 degrees, at the top of its 0.15 hop and 0.15 behind its start; at the end it is down
      // on the ground.
      const float k = std::min(knocked_ / kTumbleSeconds, 1.f);
      figure->transform().setLocalEulerAngles(Vec3(-85.f * k, 0.f, 0.f));
      figure->transform().setLocalPosition(Vec3(0.f, 0.15f * std::sin(k * kPi), -0.3f * k));
    }
    // The puff must start while this component still exists, so it comes 0.1 s ahead of the
    // runner's removal.
    if (knocked_ < TorchRunnerAiPersonControl::kDieRemoveDelay - 0.1f) return;
    puffed_ = true;
    // The puff goes under the runner's parent and not under the runner, whose removal would take
    // the dust with it. A runner without a parent leaves its puff at the top of the scene.
    engine::Transform* wall = transform().parent();
    GameObject* puff = scene().createObject("KnockOutPuff", wall ? &wall->gameObject() : nullptr);
    puff->transform().setPosition(transform().position() + Vec3(0.f, 0.4f, 0.f));
    auto* p = puff->addComponent<engine::ParticleSystem>();
    p->duration = 0.2f;
    p->rateOverTime = 0.f;
    p->bursts = {{0.f, 18}};
    p->startLifetime = {0.35f, 0.7f};
    p->startSpeed = {0.8f, 2.2f};
    p->startSize = {0.2f, 0.45f};
    p->shape = engine::EmitterShape::Sphere;
    p->radius = 0.35f;
    p->gravityModifier = -0.1f;
    p->randomColors = {Vec4(0.95f, 0.95f, 0.95f, 1.f), Vec4(0.8f, 0.8f, 0.82f, 1.f), Vec4(0.7f, 0.68f, 0.65f, 1.f)};
    // Hides the body and leaves the root active until its removal.
    if (GameObject* figure = gameObject().findChild("Figure")) figure->setActive(false);
    // All 18 particles leave at once and live at most 0.7 s, so 0.8 s lets the last one fade
    // before the object goes.
    scene().destroy(puff, kPuffSeconds);
  }

 private:
  // Seconds since the knock-out began; zero means it has not been noticed yet.
  float knocked_ = 0.f;
  bool puffed_ = false;
};

/// A chaser's swing: a friend its rays see ahead (within their 2 units) is knocked out. A chaser
/// slows as it closes in (0.1 x distance squared), so it would never quite bump into a friend that
/// stands still; its weapon reaches instead.
class ChaserStrike : public engine::Component {
 public:
  void lateUpdate() override {
    // A chaser that is itself knocked out no longer strikes. The object its fan last hit may be
    // gone or on its way out, so both are checked before the tag, which limits the strike to
    // friendly runners.
    const auto* fan = gameObject().getComponent<RayHitObject>();
    const auto* own = gameObject().getComponent<TorchRunnerAiPersonControl>();
    if (!fan || (own && own->ifDie)) return;
    GameObject* seen = fan->hitObject.get();
    if (!seen || seen->isDestroying() || !seen->compareTag("AiPlayer")) return;
    if (auto* victim = seen->getComponent<TorchRunnerAiPersonControl>()) victim->DieAi();
  }
};

// Returns the template already registered under this name, or registers it. The builder captures
// the look and the flag by value because it is kept in the scene and runs for later instances,
// long after the caller's arguments are gone.
const engine::Template* runnerTemplate(engine::Scene& scene, const char* name, const Look& look, bool friendly) {
  if (const engine::Template* t = scene.findTemplate(name)) return t;
  return scene.addTemplate({name, [look, friendly](GameObject& root) {
    root.setName(friendly ? "FriendlyRunner" : "HostileRunner");
    if (friendly) root.setTag("AiPlayer");
    // The layer decides whom the runner meets: friends and chasers have different collision rules,
    // and the chasers' rays search the friends' layer.
    root.setLayer(friendly ? kWallRunnerLayer : kWallChaserLayer);
    humanoid(root, look, 0.8f);
    body(root, 1.f, 0.24f, 1.2f);
    // Both run on their own legs, their centre of mass kept low.
    GameObject* centre = root.scene().createObject("Centre", &root);
    centre->transform().setLocalPosition(Vec3(0.f, 0.2f, 0.f));
    // The run clip's root velocity is not applied by the animator, so the clip alone does not
    // carry the runner forward.
    root.addComponent<engine::Animator>(runnerGraph())->setApplyRootMotion(false);
    root.addComponent<TorchRunnerAiCharacter>();
    root.addComponent<TorchRunnerAiPersonControl>();
    root.addComponent<RunnerKnockOut>();
    if (friendly) {
      // A friend follows the fighter; its trigger volume tells its agent when it has reached it.
      root.addComponent<TambloCharacterCenter>()->tf = centre;
      root.addComponent<RodBeatAi>();
      root.addComponent<TorchAiAgent>();
      GameObject* reach = root.scene().createObject("ReachVolume", &root);
      // The volume needs a child with its own layer. The runner layer does not collide with the
      // fighter's, so a trigger placed on the runner itself would never notice the fighter.
      reach->setLayer(kWallReachLayer);
      reach->transform().setLocalPosition(Vec3(0.f, 0.6f, 0.f));
      reach->addComponent<engine::SphereCollider>(kRunnerReach)->setIsTrigger(true);
      return;
    }
    // A chaser runs down a friend and knocks out the first it bumps into; its fan of rays looks out
    // for friends ahead.
    root.addComponent<BadAi>();
    root.addComponent<TorchAiAgent>();
    root.addComponent<AiWeapon>();
    auto* fan = root.addComponent<RayHitObject>();
    fan->Angles = {-20.f, 0.f, 20.f};
    fan->RayDistance = kChaserFanReach;
    fan->HeightOffset = kSensorHeight;
    // The mask holds the friends' layer alone, so the rays pass through cubes, monsters and other
    // chasers and do not report them.
    fan->CollisionLayer = 1u << kWallRunnerLayer;
    root.addComponent<ChaserStrike>();
  }});
}

}  // namespace

// Names the course's layers and switches off the pairs that must pass through each other. Pairs
// not mentioned keep the setting they had, so a new layer needs its own lines here if it should
// ignore something.
void setUpWallcourseLayers(engine::Scene& scene) {
  scene.setLayerName(kWallFighterLayer, "Player");
  scene.setLayerName(kWallRunnerLayer, "Runner");
  scene.setLayerName(kWallCubeLayer, "WallCube");
  auto& physics = scene.system<engine::PhysicsWorld>();
  physics.setLayersCollide(kWallFighterLayer, kWallRunnerLayer, false);
  // Loose cubes pass through one another but still meet the ground and the figures.
  physics.setLayersCollide(kWallCubeLayer, kWallCubeLayer, false);
  physics.setLayersCollide(kWallRunnerLayer, kWallRunnerLayer, false);
  // Chasers bump into the friends they run down, never into the fighter, the monsters or one another.
  scene.setLayerName(kWallChaserLayer, "Chaser");
  physics.setLayersCollide(kWallFighterLayer, kWallChaserLayer, false);
  physics.setLayersCollide(kWallChaserLayer, kWallChaserLayer, false);
  physics.setLayersCollide(kWallMonsterLayer, kWallChaserLayer, false);
  // A friend's reach volume only meets the fighter.
  scene.setLayerName(kWallReachLayer, "Reach");
  // Goes through all 32 layers, the reach layer included, so the volumes of two friends ignore
  // each other too. A layer added later is already covered.
  for (int layer = 0; layer < 32; ++layer)
    if (layer != kWallFighterLayer) physics.setLayersCollide(kWallReachLayer, layer, false);
  scene.setLayerName(kWallMonsterLayer, "Monster");
}

// The fighter's state graph, built once and shared by both kinds of fighter. Scripts drive it
// through the bools; an attack, plain or jumping, and the return to Idle start from Running, so a
// bool set during Walking or Drunk waits until that gait ends.
std::shared_ptr<const engine::AnimatorGraph> wallFighterGraph() {
  static const auto graph = [] {
    auto g = std::make_shared<engine::AnimatorGraph>();
    for (const char* b : {"Run", "Walking", "Drunk", "Attack", "IfWin", "Die", "JumpAttack"}) g->addBool(b);
    g->addState("Idle", {.length = 1.6f, .pose = idlePose});
    g->addState("Running", {.length = 0.45f, .pose = runPose}).addBehaviour(WalkingScript{});
    g->addState("JumpAttack", {.length = kAttackSeconds, .loop = false, .pose = attackPose})
        .addBehaviour(JumpAttackMachine{})
        .addBehaviour(AttackStateMachine{});
    g->addState("Die", {.length = 1.f, .loop = false, .pose = diePose}).addBehaviour(DieStatemachine{});
    g->addState("Victory", {.length = 0.7f, .pose = cheerPose});
    // The gaits the scene's triggers may call for: a walk, a drunken sway, a plain swing.
    g->addState("Walking", {.length = 0.7f, .pose = runPose}).addBehaviour(WalkingScript{});
    g->addState("Drunk", {.length = 1.2f, .pose = limpPose}).addBehaviour(DrunkStateMachine{});
    g->addState("Attack", {.length = kAttackSeconds, .loop = false, .pose = attackPose}).addBehaviour(AttackStateMachine{});
    g->addTransition("Running", "Walking").when("Walking", true);
    g->addTransition("Walking", "Running").when("Walking", false);
    g->addTransition("Running", "Drunk").when("Drunk", true);
    g->addTransition("Walking", "Drunk").when("Drunk", true);
    g->addTransition("Drunk", "Running").when("Drunk", false);
    g->addTransition("Running", "Attack").when("Attack", true);
    // Leaves after one full swing whatever Run says; if Run is off by then, the transition from
    // Running takes it on to Idle.
    g->addTransition("Attack", "Running").afterExitTime(1.f);
    g->addAnyTransition("Die").when("Die", true);
    g->addTransition("Die", "Idle").when("Die", false);
    // Die has to be false here because both transitions start from any state. With both bools set,
    // the fighter would otherwise be pulled back and forth between the two; this way death wins.
    g->addAnyTransition("Victory").when("IfWin", true).when("Die", false);
    g->addTransition("Victory", "Idle").when("IfWin", false);
    g->addTransition("Idle", "Running").when("Run", true);
    g->addTransition("Running", "Idle").when("Run", false);
    g->addTransition("Running", "JumpAttack").when("JumpAttack", true);
    // The swing is played to its end, then Run picks one of these two exits, so exactly one of
    // them applies.
    g->addTransition("JumpAttack", "Running").afterExitTime(1.f).when("Run", true);
    g->addTransition("JumpAttack", "Idle").afterExitTime(1.f).when("Run", false);
    return g;
  }();
  return graph;
}

namespace {

// Builds a one-shot burst that waits to be played. With no steady rate, each play throws out
// `count` particles at once, at between half of `speed` and all of it.
engine::ParticleSystem* effect(GameObject& parent, const char* name, Vec3 at, std::vector<Vec4> colours, int count,
                               float speed) {
  GameObject* o = parent.scene().createObject(name, &parent);
  o->transform().setLocalPosition(at);
  auto* p = o->addComponent<engine::ParticleSystem>();
  p->playOnAwake = false;
  p->duration = 0.3f;
  p->rateOverTime = 0.f;
  p->bursts = {{0.f, count}};
  p->startLifetime = {0.4f, 0.9f};
  p->startSpeed = {0.5f * speed, speed};
  p->startSize = {0.08f, 0.2f};
  p->shape = engine::EmitterShape::Sphere;
  p->radius = 0.3f;
  p->gravityModifier = 0.6f;
  p->randomColors = std::move(colours);
  return p;
}

}  // namespace

// The two variants need different names, since templates are looked up by name: with a shared one,
// the second caller would get the fighter the first had asked for.
const engine::Template* fighterTemplate(engine::Scene& scene, bool steered) {
  const char* name = steered ? "RodFighter" : "WallFighter";
  if (const engine::Template* t = scene.findTemplate(name)) return t;
  return scene.addTemplate({name, [steered](GameObject& root) {
    root.setName("Fighter");
    root.setTag("Player");
    root.setLayer(kWallFighterLayer);
    GameObject* figure = humanoid(root, {Vec4(1.f, 0.84f, 0.7f, 1.f), Vec4(1.f, 0.62f, 0.12f, 1.f),
                                         Vec4(0.2f, 0.3f, 0.55f, 1.f)}, 1.f);
    // The rod, held in the right hand and pointing forward; it grows with its level.
    GameObject* hand = figure->findChild("ArmR");
    GameObject* rod = root.scene().createObject("Rod", hand);
    rod->transform().setLocalPosition(Vec3(0.f, -kArm, 0.f));
    rod->addComponent<LongWeapon>();
    // Centred at 0.45 and 1.1 long, the stick runs from -0.1, just behind the hand, to 1.0, where
    // the tip sits.
    part(*rod, "Stick", Vec3(0.f, 0.f, 0.45f), Vec3(0.09f, 0.09f, 1.1f), Vec4(0.55f, 0.32f, 0.12f, 1.f));
    part(*rod, "Tip", Vec3(0.f, 0.f, 1.0f), Vec3(0.2f), Vec4(1.f, 0.85f, 0.2f, 1.f), engine::PrimitiveType::Sphere);
    // A spark where each collected cube joins the rod.
    effect(*rod, "RodSpark", Vec3(0.f, 0.f, 0.5f), {Vec4(1.f, 0.95f, 0.5f, 1.f), Vec4(1.f, 0.7f, 0.2f, 1.f)}, 6, 2.f);
    GameObject* centre = root.scene().createObject("CentreOfMass", &root);
    centre->transform().setLocalPosition(Vec3(0.f, 0.5f, 0.f));
    // The rod's level, above the fighter's head.
    GameObject* label = root.scene().createObject("RodLevel", &root);
    // Hung from the root, the number does not bob or lean with the figure. It stands 1.5 + 0.9 =
    // 2.4 above the feet; RodbeatAutoPlayer finds it by its name and divides by the same 2.4 to
    // get its unit of length, so name and height must change together with it.
    label->transform().setLocalPosition(Vec3(0.f, kFigureHeight + 0.9f, 0.f));
    auto* text = label->addComponent<engine::TextLabel>("10", Vec4(1.f, 0.95f, 0.3f, 1.f));
    text->characterSize = 0.6f;
    text->bold = true;
    text->shadowColor = Vec4(0.f, 0.f, 0.f, 0.7f);

    // Steered, it moves sideways between the rails; the preview's fighter runs straight down the
    // middle (loose cubes may slow it, never push it off its line).
    uint8_t constraints = engine::RigidbodyConstraints::FreezeRotation;
    // The mask starts with FreezeRotation again because it is handed over as a whole after body()
    // has set up the rigidbody.
    if (!steered) constraints |= engine::RigidbodyConstraints::FreezePositionX;
    body(root, 1.f, kFigureRadius, kFigureHeight)->setConstraints(constraints);
    auto* animator = root.addComponent<engine::Animator>(wallFighterGraph());
    animator->setApplyRootMotion(false);
    auto* fighter = root.addComponent<RodBeatAcard>();
    fighter->IfAi = false;
    fighter->tf = centre;
    fighter->confettiCelebration =
        effect(root, "Confetti", Vec3(0.f, 2.f, 0.f),
               {Vec4(1.f, 0.3f, 0.3f, 1.f), Vec4(0.3f, 0.8f, 1.f, 1.f), Vec4(1.f, 0.9f, 0.2f, 1.f)}, 40, 5.f);
    engine::ParticleSystem* fireworks =
        effect(root, "Fireworks", Vec3(0.f, 3.f, 0.f), {Vec4(1.f, 0.6f, 0.9f, 1.f), Vec4(0.7f, 1.f, 0.5f, 1.f)}, 30, 6.f);
    fireworks->gameObject().addComponent<ParticleRandomPosition>();
    fighter->bouncyFireworks = fireworks;
    // The attack sensor: five rays at the waist.
    auto* sensor = root.addComponent<RayTambloPlayer>();
    sensor->Angles = {-20.f, -10.f, 0.f, 10.f, 20.f};
    sensor->RayDistance = kSensorReach;
    sensor->HeightOffset = kSensorHeight;
    // Friends and chasers are not in the mask, so they never set off an attack. The outer rays at
    // 20 degrees reach about a third of kSensorReach to each side.
    sensor->CollisionLayer = (1u << kWallMonsterLayer) | (1u << kWallCubeLayer);
  }});
}

const engine::Template* wallFighterTemplate(engine::Scene& scene) { return fighterTemplate(scene, false); }
const engine::Template* rodFighterTemplate(engine::Scene& scene) { return fighterTemplate(scene, true); }

const engine::Template* friendlyRunnerTemplate(engine::Scene& scene) {
  return runnerTemplate(scene, "FriendlyRunner",
                        {Vec4(1.f, 0.84f, 0.7f, 1.f), Vec4(0.2f, 0.65f, 1.f, 1.f), Vec4(0.15f, 0.25f, 0.5f, 1.f)}, true);
}

const engine::Template* hostileRunnerTemplate(engine::Scene& scene) {
  return runnerTemplate(scene, "HostileRunner",
                        {Vec4(0.95f, 0.75f, 0.65f, 1.f), Vec4(0.9f, 0.12f, 0.1f, 1.f), Vec4(0.35f, 0.05f, 0.05f, 1.f)},
                        false);
}

// The course's small enemy, registered once per scene like the runners.
const engine::Template* monsterTemplate(engine::Scene& scene) {
  if (const engine::Template* t = scene.findTemplate("Monster")) return t;
  return scene.addTemplate({"Monster", [](GameObject& root) {
    root.setName("Monster");
    root.setTag("Monster");
    root.setLayer(kWallMonsterLayer);
    humanoid(root, {Vec4(0.45f, 0.8f, 0.3f, 1.f), Vec4(0.3f, 0.55f, 0.2f, 1.f), Vec4(0.35f, 0.25f, 0.15f, 1.f)}, 1.1f);
    body(root, 0.6f, 0.32f, 1.6f)->setSleepAllowed(true);  // an idle monster rests until it is hit
    // Shared by all monsters. No transition joins the two states, so the switch has to be asked
    // for by state name from code. Note that "Idle" plays the grunting clip and "Stand" the quiet
    // one.
    static const auto graph = [] {
      auto gr = std::make_shared<engine::AnimatorGraph>();
      gr->addState("Stand", {.length = 1.f, .pose = idlePose});
      gr->addState("Idle", {.length = 0.9f, .pose = gruntPose});
      return std::shared_ptr<const engine::AnimatorGraph>(gr);
    }();
    root.addComponent<engine::Animator>(graph);
    root.addComponent<AttackedObject>();
    root.addComponent<GruntDelayVictory>();
  }});
}

const engine::Template* bossTemplate(engine::Scene& scene) {
  if (const engine::Template* t = scene.findTemplate("Boss")) return t;
  return scene.addTemplate({"Boss", [](GameObject& root) {
    root.setName("Boss");
    root.setTag("Boss");
    root.setLayer(kWallMonsterLayer);
    humanoid(root, {Vec4(0.75f, 0.55f, 0.95f, 1.f), Vec4(0.45f, 0.15f, 0.6f, 1.f), Vec4(0.2f, 0.1f, 0.3f, 1.f)}, 2.2f);
    // Heavy enough that a full rod (120) slides it about to the tower's top, not past it.
    engine::Rigidbody* rb = body(root, kBossMass, 0.7f, 3.3f);
    // With sideways movement frozen as well, a hit sends the boss straight along the course,
    // however far off centre it lands.
    rb->setConstraints(engine::RigidbodyConstraints::FreezeRotation | engine::RigidbodyConstraints::FreezePositionX);
    // Friction brings the sliding boss to rest, so these values and kBossMass together set how far
    // a hit carries it; change one and the slide needs tuning again.
    if (auto* c = root.getComponent<engine::CapsuleCollider>())
      c->setMaterial({.staticFriction = 0.3f, .dynamicFriction = 0.3f});
    static const auto graph = [] {
      auto gr = std::make_shared<engine::AnimatorGraph>();
      // Here "Idle" being true means knocked: it switches the boss from its taunt to the limp
      // pose, and clearing it brings the taunt back.
      gr->addBool("Idle");
      gr->addState("Taunt", {.length = 1.1f, .pose = tauntPose});
      gr->addState("Knocked", {.length = 0.5f, .pose = limpPose});
      gr->addTransition("Taunt", "Knocked").when("Idle", true);
      gr->addTransition("Knocked", "Taunt").when("Idle", false);
      return std::shared_ptr<const engine::AnimatorGraph>(gr);
    }();
    root.addComponent<engine::Animator>(graph);
    root.addComponent<AttackedObject>();
    root.addComponent<BossScript>();
  }});
}

}  // namespace content
