// The race runner: figure, animation graph and the components of a racer.

#include "content/race/RaceRunner.h"

#include "content/race/TowerContent.h"
#include "content/common/Figure.h"

#include <cmath>

#include "engine/Handle.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorGraph.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/GameObject.h"
#include "engine/render/Labels.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "input/TouchControl.h"
#include "modes/pushbounce/ParticleRandomPosition.h"
#include "modes/pushbounce/PlayBounce.h"
#include "modes/pushbounce/PlayerBounce.h"
#include "race/PlayerAcard.h"
#include "race/ThirdPersonCharacter.h"
#include "race/ThirdPersonUserControl.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

constexpr float kPi = 3.14159265f;
// Figure proportions (world units, feet at the origin).
constexpr float kHipHeight = 0.58f;
constexpr float kShoulderHeight = 1.02f;
// Legs are 0.02 shorter than the hip height, and feet sit at the origin, so change the two
// together.
constexpr float kLegLength = 0.56f;
constexpr float kArmLength = 0.44f;
// The motor's settings for this figure.
constexpr float kJumpPower = 7.5f;        // step jump (0, 7.5, 3.75): about 1.4 up with double gravity
constexpr float kGroundRays = 0.3f;       // first ground-ray length, before any jump
// The bounce fan: rays at knee height, a little longer than the capsule's reach.
constexpr float kFanHeight = 0.35f;
constexpr float kFanLength = 0.6f;

void apply(GameObject& root, const FigurePose& p) { poseFigure(root, p); }

// The sine has period 1 in t, so t = 0 and t = 1 give the same pose and a looped clip shows no
// jump. Here armOut breathes between 3 and 9.
void idlePose(GameObject& o, float t) {
  const float b = std::sin(t * 2.f * kPi);
  apply(o, {.armOut = 6.f + 3.f * b, .lift = 0.01f * b});
}

// Each arm swings against the leg on its own side. The lift uses the cosine's absolute value, so
// the body rises twice per cycle, as the legs pass: t = 0 gives lift 0.05 with legs together, t =
// 0.25 gives lift 0 with legs at 45 and -45.
void runPose(GameObject& o, float t) {
  const float s = std::sin(t * 2.f * kPi);
  apply(o, {.legL = 45.f * s, .legR = -45.f * s, .armL = -40.f * s, .armR = 40.f * s, .armOut = 10.f,
            .lift = 0.05f * std::abs(std::cos(t * 2.f * kPi)), .lean = 10.f});
}

// A one-way move into the tuck, held from t = 1/3 on because k is capped at 1. At t = 0.1, k is
// 0.3, so legL is -21 and both arms are at -45.
void jumpPose(GameObject& o, float t) {
  const float k = std::min(1.f, t * 3.f);
  apply(o, {.legL = -70.f * k, .legR = -30.f * k, .armL = -150.f * k, .armR = -150.f * k, .armOut = 20.f,
            .lean = 5.f});
}

// The legs change by opposite amounts, so they open and close: -35 and 25 at the widest, -15 and 5
// at the narrowest.
void airPose(GameObject& o, float t) {
  const float s = std::sin(t * 2.f * kPi);
  apply(o, {.legL = -25.f + 10.f * s, .legR = 15.f - 10.f * s, .armL = -30.f, .armR = -30.f,
            .armOut = 65.f + 10.f * s});
}

void shootPose(GameObject& o, float) { apply(o, {.armL = -90.f, .armR = -90.f, .armOut = 0.f}); }

// The absolute value in the lift gives two hops per cycle, landing at t = 0 and t = 0.5.
void dancePose(GameObject& o, float t) {
  const float s = std::sin(t * 2.f * kPi);
  apply(o, {.legL = 15.f * s, .legR = -15.f * s, .armL = 0.f, .armR = 0.f, .armOut = 150.f + 25.f * s,
            .lift = 0.15f * std::abs(s)});
}

/// The racer's face: happy from the win on, dizzy while thrown back, sad when the level is lost.
/// Reads the racer's state only.
class RacerMood : public engine::Component {
 public:
  // The lookups wait for start because runnerTemplate adds this component before the Animator,
  // PlayerBounce and PlayerAcard; searching while it is being added would miss them.
  void start() override {
    racer_ = gameObject().getComponent<PlayerAcard>();
    bounce_ = gameObject().getComponent<PlayerBounce>();
    animator_ = gameObject().getComponent<engine::Animator>();
    face_ = gameObject().getComponentInChildren<FigureFace>(true);
  }
  // The mood is worked out afresh from Calm on each call, so nothing has to reset the face when a
  // bounce ends. A win is tested first and outranks dizzy when both hold.
  void lateUpdate() override {
    if (!face_) return;
    FigureMood mood = FigureMood::Calm;
    if (animator_ && animator_->getBool("IfWin"))
      mood = FigureMood::Happy;
    else if ((bounce_ && bounce_->BounceFlag) || (racer_ && racer_->ifBounce))
      mood = FigureMood::Dizzy;
    face_->mood = mood;
  }

 private:
  engine::Handle<PlayerAcard> racer_;
  engine::Handle<PlayerBounce> bounce_;
  engine::Handle<engine::Animator> animator_;
  engine::Handle<FigureFace> face_;
};

// The position is local to the parent, so the effect travels with the racer. With playOnAwake off
// it stays silent until something plays it.
engine::ParticleSystem* effect(engine::Scene& s, const char* name, GameObject* parent, Vec3 at) {
  GameObject* o = s.createObject(name, parent);
  o->transform().setLocalPosition(at);
  auto* p = o->addComponent<engine::ParticleSystem>();
  p->playOnAwake = false;
  return p;
}

}  // namespace

// The same constants set the objects' layers and the bounce fan's mask, so names and numbers stay
// in step.
void nameRaceLayers(engine::Scene& scene) {
  scene.setLayerName(kPlayerLayer, "Player");
  scene.setLayerName(kObstacleLayer, "Obstacle");
  scene.setLayerName(kJumpItemLayer, "JumpItem");
  scene.setLayerName(kWinFloorLayer, "WinFloor");
}

// Built once, on the first call, then shared as const by each runner's Animator. Parameter and
// state names are matched as strings, and RacerMood also reads "IfWin", so a rename must reach
// every use.
std::shared_ptr<const engine::AnimatorGraph> runnerGraph() {
  static const std::shared_ptr<const engine::AnimatorGraph> graph = [] {
    auto g = std::make_shared<engine::AnimatorGraph>();
    for (const char* b : {"IfWin", "OnGround", "TouchJump", "Left", "Right", "Up", "Down"}) g->addBool(b);
    for (const char* f : {"Forward", "Turn", "Jump", "JumpLeg"}) g->addFloat(f);
    // The default of 1 leaves the clip at its normal speed for a racer whose Pace is never set.
    g->addFloat("Pace", 1.f);  // scales the running clip: an opponent's own pace (RacerPace)
    using Mode = engine::AnimCondition::Mode;
    g->addState("HumanoidIdle", {.length = 2.f, .pose = idlePose});
    // Of the states added here, only this one sets a root velocity, which the Animator can apply
    // because runnerTemplate turns root motion on.
    g->addState("Running", {.length = 0.5f, .rootVelocity = Vec3(0.f, 0.f, kRunSpeed), .pose = runPose})
        .speedParameter = "Pace";
    g->addState("Jump", {.length = 0.45f, .loop = false, .pose = jumpPose});
    g->addState("Airborne", {.length = 0.8f, .pose = airPose});
    g->addState("Shooting", {.length = 0.6f, .loop = false, .pose = shootPose});
    g->addState("WinDance", {.length = 0.7f, .pose = dancePose});
    g->addAnyTransition("WinDance").when("IfWin", true);
    g->addTransition("WinDance", "HumanoidIdle").when("IfWin", false);
    // With OnGround false and TouchJump true, this transition and the next both hold. The narrower
    // one stands first and relies on that order to be chosen.
    g->addTransition("HumanoidIdle", "Jump").when("OnGround", false).when("TouchJump", true);
    g->addTransition("HumanoidIdle", "Airborne").when("OnGround", false);
    g->addTransition("HumanoidIdle", "Running").when("OnGround", true).when("Forward", Mode::Greater, 0.5f);
    // No transition here leads from Running to Jump, so leaving the ground at a run shows Airborne
    // whether or not TouchJump is set.
    g->addTransition("Running", "Airborne").when("OnGround", false);
    // The gap between 0.5 to start and 0.3 to stop prevents flicker: at Forward 0.4 an idle racer
    // stays idle and a running one keeps running.
    g->addTransition("Running", "HumanoidIdle").when("Forward", Mode::Less, 0.3f);
    g->addTransition("Jump", "Running").when("OnGround", true).when("Forward", Mode::Greater, 0.5f);
    // A landing with Forward at 0.5 or less cannot leave Jump directly. The clip plays out, passes
    // to Airborne, and goes from there to HumanoidIdle.
    g->addTransition("Jump", "Airborne").afterExitTime(1.f);
    g->addTransition("Airborne", "Running").when("OnGround", true).when("Forward", Mode::Greater, 0.5f);
    // Fallback for a landing without enough Forward to run. It also holds when the line above
    // does, so it must stay second.
    g->addTransition("Airborne", "HumanoidIdle").when("OnGround", true);
    g->addTransition("Shooting", "HumanoidIdle").afterExitTime(1.f);
    // Must run before the return, after which the graph can no longer be changed.
    addWinStates(*g);  // the shots at the glass tower and the cheer before the win screen
    return g;
  }();
  return graph;
}

// The first call in a scene fixes the look; later calls return the registered template and ignore
// theirs. The look is captured by value because the builder can run after the caller's reference
// has gone.
const engine::Template* runnerTemplate(engine::Scene& scene, const RunnerLook& look) {
  if (const engine::Template* t = scene.findTemplate("Player")) return t;
  return scene.addTemplate({"Player", [look](GameObject& root) {
    engine::Scene& s = root.scene();
    root.setName("Player");
    root.setTag("Player");
    root.setLayer(kPlayerLayer);

    // The figure: drawn only, no colliders; its face shows how the race goes.
    buildFigure(root, {.body = look.shirt, .legs = look.trousers, .skin = look.skin},
                {.hipHeight = kHipHeight, .shoulderHeight = kShoulderHeight, .legLength = kLegLength,
                 .armLength = kArmLength});
    root.addComponent<RacerMood>();

    // Body: a capsule from the feet to the top of the head, turned only by the motor.
    auto* body = root.addComponent<engine::Rigidbody>();
    body->setMass(1.f);
    auto* capsule = root.addComponent<engine::CapsuleCollider>(kRunnerRadius, kRunnerHeight, 1);
    // The collider is centred on its object by default, so without this shift half the capsule
    // would lie below the feet.
    capsule->setCenter(Vec3(0.f, kRunnerHeight * 0.5f, 0.f));
    // Minimum takes the lower friction of the two surfaces, so 0 against 0.6 gives 0 and the racer
    // does not cling to a block's side.
    capsule->setMaterial({.staticFriction = 0.f, .dynamicFriction = 0.f,
                          .frictionCombine = engine::PhysicMaterialCombine::Minimum});

    auto* animator = root.addComponent<engine::Animator>(runnerGraph());
    animator->setApplyRootMotion(true);

    auto* motor = root.addComponent<ThirdPersonCharacter>();
    motor->m_JumpPower = kJumpPower;
    motor->m_GroundCheckDistance = kGroundRays;

    auto* bounce = root.addComponent<PlayerBounce>();
    // A bit mask, not a layer number: layer 3 would give 8. Racers are on kPlayerLayer, so the fan
    // ignores them.
    bounce->CollisionLayer = 1 << kObstacleLayer;
    // At 0.35 above the feet, the fan lies below the low wall's top at 0.55 but above the
    // turntable bar's top at 0.3.
    bounce->HeightOffset = kFanHeight;
    bounce->RayDistance = kFanLength;
    // One ray ahead and one 25 degrees to each side; at length 0.6 the side rays reach about 0.54
    // forward and 0.25 across.
    bounce->Angles = {0.f, -25.f, 25.f};

    root.addComponent<ThirdPersonUserControl>();
    root.addComponent<TouchControl>();

    // Effects: dust under the feet on a bounce, confetti and fireworks for a win.
    engine::ParticleSystem* dust = effect(s, "BounceDust", &root, Vec3(0.f, 0.2f, 0.3f));
    // All 24 particles come at once, since the steady rate is 0.
    dust->bursts = {{0.f, 24}};
    dust->rateOverTime = 0.f;
    dust->duration = 0.5f;
    dust->startLifetime = {0.3f, 0.6f};
    dust->startSpeed = {1.f, 2.5f};
    dust->startSize = {0.1f, 0.22f};
    dust->startColor = Vec4(0.9f, 0.85f, 0.75f, 1.f);
    dust->shape = engine::EmitterShape::Sphere;
    dust->gameObject().addComponent<PlayBounce>();

    engine::ParticleSystem* confetti = effect(s, "Confetti", &root, Vec3(0.f, 2.2f, 0.f));
    confetti->duration = 1.2f;
    // Over the 1.2 s duration this makes about 72 pieces.
    confetti->rateOverTime = 60.f;
    confetti->startLifetime = {1.2f, 2.f};
    confetti->startSpeed = {2.f, 4.f};
    confetti->startSize = {0.08f, 0.14f};
    confetti->gravityModifier = 0.3f;
    confetti->coneAngle = 50.f;
    confetti->look = engine::ParticleLook::Square;
    confetti->randomColors = {{1.f, 0.3f, 0.3f, 1.f}, {0.3f, 0.8f, 1.f, 1.f}, {1.f, 0.9f, 0.2f, 1.f},
                              {0.5f, 1.f, 0.4f, 1.f}};
    engine::ParticleSystem* fireworks = effect(s, "Fireworks", &root, Vec3(0.f, 1.f, 0.f));
    fireworks->duration = 1.5f;
    fireworks->looping = true;
    fireworks->rateOverTime = 0.f;
    // The burst repeats with each 1.5 s loop, and sparks live 1 s at most, so one shell fades
    // before the next.
    fireworks->bursts = {{0.f, 40}};
    fireworks->startSpeed = {3.f, 5.f};
    fireworks->startLifetime = {0.6f, 1.f};
    fireworks->shape = engine::EmitterShape::Point;
    // Copied from the confetti, so its colours must be set first.
    fireworks->randomColors = confetti->randomColors;
    fireworks->gameObject().addComponent<ParticleRandomPosition>();

    // Rank label above the head.
    GameObject* rank = s.createObject("Rank", &root);
    rank->transform().setLocalPosition(Vec3(0.f, kRunnerHeight + 0.35f, 0.f));
    auto* label = rank->addComponent<engine::TextLabel>("1", Vec4(1.f));
    label->characterSize = 0.4f;
    label->bold = true;

    // Added after the label and effects because it needs pointers to them; all belong to this same
    // runner.
    auto* racer = root.addComponent<PlayerAcard>();
    racer->orderText = label;
    racer->confettiCelebration = confetti;
    racer->bouncyFireworks = fireworks;
  }});
}

}  // namespace content
