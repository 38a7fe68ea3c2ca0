/*
 * Assembles a block-stack character from primitives and animates it with pose functions instead of
 * recorded clips. buildBlockCharacter makes a root that physics moves and, below it, a Figure that
 * carries the visible parts. The animator runs on the graph from blockCharacterGraph: each state's
 * pose function sets the limbs through apply, while its root velocity reaches the rigid body
 * through BlockRootMotion. Object names tie the builder to the poses, so a limb renamed on one
 * side only stops moving.
 */
#include "content/blockstack/BlockCharacter.h"

#include <cmath>

#include "content/common/ShapePart.h"
#include "core/GameData.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorGraph.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "modes/blockstack/TetrisPlayerAcard.h"
#include "modes/pushbounce/ParticleRandomPosition.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

constexpr float kPi = 3.14159265f;
// Joint heights are measured from the root, whose origin is at the feet: a leg of 0.48 hung from
// the hip at 0.5 ends 0.02 above the ground line.
constexpr float kHip = 0.5f;
constexpr float kShoulder = 0.88f;
constexpr float kLeg = 0.48f;
constexpr float kArm = 0.38f;
constexpr float kHeight = 1.15f;
constexpr float kRadius = 0.22f;

// The pivot sits at the joint and the part hangs half its length below it, so turning the pivot
// swings the limb about its upper end. For an arm of 0.38 the part's centre is 0.19 under the
// shoulder.
GameObject* limb(GameObject& figure, const char* name, Vec3 joint, float length, float thick, Vec4 colour) {
  GameObject* pivot = figure.scene().createObject(name, &figure);
  pivot->transform().setLocalPosition(joint);
  part(*pivot, "Part", Vec3(0.f, -0.5f * length, 0.f), Vec3(thick, length, thick), colour);
  return pivot;
}

// Angles are in degrees. The legs and arms pitch about their joints, armOut opens both arms
// sideways, and lean and sway tip the whole figure. A field that a pose leaves out takes the
// default given here.
struct Pose {
  float legL = 0.f, legR = 0.f, armL = 0.f, armR = 0.f, armOut = 8.f, lift = 0.f, lean = 0.f, sway = 0.f;
};

void swing(GameObject* figure, const char* name, float pitch, float roll) {
  if (GameObject* l = figure->findChild(name)) l->transform().setLocalEulerAngles(Vec3(pitch, 0.f, roll));
}

// Sets positions and angles outright instead of adding to them, so nothing carries over from the
// previous pose. The root, with its body and capsule, is left alone, so lift and lean do not
// disturb the collisions.
void apply(GameObject& root, const Pose& p) {
  GameObject* figure = root.findChild("Figure");
  if (!figure) return;
  figure->transform().setLocalPosition(Vec3(0.f, p.lift, 0.f));
  figure->transform().setLocalEulerAngles(Vec3(p.lean, 0.f, p.sway));
  swing(figure, "LegL", p.legL, 0.f);
  swing(figure, "LegR", p.legR, 0.f);
  // The roll is mirrored because the arms hang on opposite sides: an armOut of 10 gives -10 on the
  // left and 10 on the right, and both open outwards.
  swing(figure, "ArmL", p.armL, -p.armOut);
  swing(figure, "ArmR", p.armR, p.armOut);
}

void idlePose(GameObject& o, float t) {
  const float b = std::sin(t * 2.f * kPi);
  apply(o, {.armOut = 6.f + 3.f * b, .lift = 0.01f * b});
}

// Each arm swings against the leg on its own side. The figure is highest as the legs pass: at t 0
// the legs are at 0 and the lift is 0.05, at t 0.25 they are at 45 and -45 and the lift is 0.
void runPose(GameObject& o, float t) {
  const float s = std::sin(t * 2.f * kPi);
  apply(o, {.legL = 45.f * s, .legR = -45.f * s, .armL = -40.f * s, .armR = 40.f * s, .armOut = 10.f,
            .lift = 0.05f * std::abs(std::cos(t * 2.f * kPi)), .lean = 12.f});
}

void walkPose(GameObject& o, float t) {
  const float s = std::sin(t * 2.f * kPi);
  apply(o, {.legL = 25.f * s, .legR = -25.f * s, .armL = -20.f * s, .armR = 20.f * s, .armOut = 6.f,
            .lift = 0.02f * std::abs(std::cos(t * 2.f * kPi))});
}

// The sway runs at half the rate of the legs: while t goes from 0 to 1 they make a full cycle, and
// the figure tips to 14 degrees at t 0.5 and comes back.
void drunkPose(GameObject& o, float t) {
  const float s = std::sin(t * 2.f * kPi);
  apply(o, {.legL = 20.f * s, .legR = -20.f * s, .armL = -60.f, .armR = -10.f, .armOut = 40.f + 20.f * s,
            .lean = 6.f, .sway = 14.f * std::sin(t * kPi)});
}

void winPose(GameObject& o, float t) {
  const float s = std::sin(t * 2.f * kPi);
  apply(o, {.legL = 15.f * s, .legR = -15.f * s, .armOut = 150.f + 25.f * s, .lift = 0.15f * std::abs(s)});
}

engine::ParticleSystem* effect(GameObject& parent, const char* name, Vec3 at) {
  GameObject* o = parent.scene().createObject(name, &parent);
  o->transform().setLocalPosition(at);
  auto* p = o->addComponent<engine::ParticleSystem>();
  p->playOnAwake = false;
  return p;
}

}  // namespace

// Built on the first call and shared from then on. Run switches movement on; Walking and Drunk
// choose the gait, with Drunk taking precedence when both are set.
std::shared_ptr<const engine::AnimatorGraph> blockCharacterGraph() {
  static const std::shared_ptr<const engine::AnimatorGraph> graph = [] {
    auto g = std::make_shared<engine::AnimatorGraph>();
    for (const char* b : {"Run", "Walking", "Drunk", "IfWin"}) g->addBool(b);
    g->addState("Idle", {.length = 2.f, .pose = idlePose});
    g->addState("Run", {.length = 0.55f, .rootVelocity = Vec3(0.f, 0.f, kBlockRunSpeed), .pose = runPose});
    g->addState("Walk", {.length = 0.9f, .rootVelocity = Vec3(0.f, 0.f, kBlockWalkSpeed), .pose = walkPose});
    g->addState("Drunk", {.length = 1.4f, .rootVelocity = Vec3(0.f, 0.f, kBlockDrunkSpeed), .pose = drunkPose});
    g->addState("Win", {.length = 0.7f, .pose = winPose});
    g->addAnyTransition("Win").when("IfWin", true);
    g->addTransition("Win", "Idle").when("IfWin", false);
    for (const char* moving : {"Run", "Walk", "Drunk"}) g->addTransition(moving, "Idle").when("Run", false);
    // These conditions overlap: Run alone also holds when Drunk or Walking is set. The narrower
    // ones therefore stand before the plain one, as they do for leaving Drunk below.
    g->addTransition("Idle", "Drunk").when("Run", true).when("Drunk", true);
    g->addTransition("Idle", "Walk").when("Run", true).when("Walking", true);
    g->addTransition("Idle", "Run").when("Run", true);
    g->addTransition("Run", "Drunk").when("Drunk", true);
    g->addTransition("Run", "Walk").when("Walking", true);
    g->addTransition("Walk", "Drunk").when("Drunk", true);
    g->addTransition("Walk", "Run").when("Walking", false);
    g->addTransition("Drunk", "Walk").when("Drunk", false).when("Walking", true);
    g->addTransition("Drunk", "Run").when("Drunk", false);
    return g;
  }();
  return graph;
}

void BlockRootMotion::start() {
  body_ = gameObject().getComponent<engine::Rigidbody>();
  animator_ = gameObject().getComponent<engine::Animator>();
}

// Dividing the frame's root displacement by its duration gives a velocity: 0.65 units in half a
// second is 1.3 per second. A zero time step would divide by zero, and a kinematic body is being
// held in place, so both are skipped. Sideways and forward velocity are replaced on each call.
void BlockRootMotion::onAnimatorMove() {
  engine::Rigidbody* body = body_.get();
  engine::Animator* animator = animator_.get();
  const float dt = scene().clock().deltaTime();
  if (!body || !animator || !(dt > 0.f) || body->isKinematic()) return;
  Vec3 v = animator->deltaPosition() / dt;
  v.y = body->velocity().y;
  body->setVelocity(v);
}

GameObject* buildBlockCharacter(GameObject& field, Vec3 localPosition, bool player, const BlockCharacterLook& look) {
  engine::Scene& s = field.scene();
  GameObject* root = s.createObject(player ? GameData::playerName : "BlockRival", &field);
  root->transform().setLocalPosition(localPosition);
  if (player) root->setTag("Player");

  GameObject* figure = s.createObject("Figure", root);
  part(*figure, "Hips", Vec3(0.f, kHip, 0.f), Vec3(0.28f, 0.11f, 0.18f), look.trousers);
  part(*figure, "Torso", Vec3(0.f, 0.5f * (kHip + kShoulder), 0.f), Vec3(0.3f, 0.4f, 0.18f), look.shirt);
  GameObject* head = part(*figure, "Head", Vec3(0.f, kShoulder + 0.15f, 0.f), Vec3(0.27f), look.skin,
                          engine::PrimitiveType::Sphere);
  part(*head, "Nose", Vec3(0.f, 0.f, 0.5f), Vec3(0.2f), look.skin);
  limb(*figure, "ArmL", Vec3(-0.2f, kShoulder - 0.03f, 0.f), kArm, 0.09f, look.shirt);
  limb(*figure, "ArmR", Vec3(0.2f, kShoulder - 0.03f, 0.f), kArm, 0.09f, look.shirt);
  limb(*figure, "LegL", Vec3(-0.08f, kHip, 0.f), kLeg, 0.12f, look.trousers);
  limb(*figure, "LegR", Vec3(0.08f, kHip, 0.f), kLeg, 0.12f, look.trousers);

  GameObject* centre = s.createObject("CentreOfMass", root);
  centre->transform().setLocalPosition(Vec3(0.f, 0.45f, 0.f));

  auto* body = root->addComponent<engine::Rigidbody>();
  body->setMass(1.f);
  body->setFreezeRotation(true);
  auto* capsule = root->addComponent<engine::CapsuleCollider>(kRadius, kHeight, 1);
  // Half the height up, so that the capsule's bottom is at the root's origin, level with the feet.
  capsule->setCenter(Vec3(0.f, 0.5f * kHeight, 0.f));
  // With the Minimum rule, zero friction here wins against whatever is touched, so contact does
  // not slow the speed set from the root motion.
  capsule->setMaterial({.staticFriction = 0.f, .dynamicFriction = 0.f,
                        .frictionCombine = engine::PhysicMaterialCombine::Minimum});
  auto* animator = root->addComponent<engine::Animator>(blockCharacterGraph());
  animator->setApplyRootMotion(true);
  root->addComponent<BlockRootMotion>();

  engine::ParticleSystem* confetti = effect(*root, "Confetti", Vec3(0.f, 2.f, 0.f));
  confetti->duration = 1.2f;
  confetti->rateOverTime = 60.f;
  confetti->startLifetime = {1.2f, 2.f};
  confetti->startSpeed = {2.f, 4.f};
  confetti->startSize = {0.08f, 0.14f};
  confetti->gravityModifier = 0.3f;
  confetti->coneAngle = 50.f;
  confetti->look = engine::ParticleLook::Square;
  confetti->randomColors = {{1.f, 0.3f, 0.3f, 1.f}, {0.3f, 0.8f, 1.f, 1.f}, {1.f, 0.9f, 0.2f, 1.f}, {0.5f, 1.f, 0.4f, 1.f}};
  engine::ParticleSystem* fireworks = effect(*root, "Fireworks", Vec3(0.f, 1.f, 0.f));
  fireworks->duration = 1.5f;
  fireworks->looping = true;
  fireworks->rateOverTime = 0.f;
  fireworks->bursts = {{0.f, 40}};
  fireworks->startSpeed = {3.f, 5.f};
  fireworks->startLifetime = {0.6f, 1.f};
  fireworks->shape = engine::EmitterShape::Point;
  fireworks->randomColors = confetti->randomColors;
  fireworks->gameObject().addComponent<ParticleRandomPosition>();

  auto* character = root->addComponent<TetrisPlayerAcard>();
  // The goal, puddle and fall volume search upwards from a collider for this component, so it must
  // stay on the capsule's object or above it. IfAi then selects how they treat the character.
  character->IfAi = !player;
  character->confettiCelebration = confetti;
  character->bouncyFireworks = fireworks;
  character->tf = centre;
  return root;
}

}  // namespace content
