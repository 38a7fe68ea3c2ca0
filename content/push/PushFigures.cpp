// The push character and the goal figure: primitives, poses and animation graphs.

#include "content/push/PushFigures.h"

#include <cmath>

#include "content/common/ShapePart.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorGraph.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "modes/pushbounce/PlayerBounce.h"
#include "modes/pushbounce/PlayerLevel.h"
#include "modes/pushbounce/QuilloPushAcard.h"
#include "race/ThirdPersonCharacter.h"
#include "race/ThirdPersonUserControl.h"

namespace content {

namespace {

using engine::GameObject;
using engine::PrimitiveType;
using engine::Vec3;
using engine::Vec4;

constexpr float kPi = 3.14159265f;
// Figure proportions at size 1 (feet at the origin).
constexpr float kBodyCentre = 0.72f;
// The joints lie just inside the body sphere, so limbs swing without showing a gap. The body's
// underside beside a leg (x 0.15) is at about y 0.35, below the hip at 0.38, and the shoulder at x
// 0.36, y 0.8 is about 0.37 from the body centre, within the radius of 0.4. Check both when
// changing one of these sizes.
constexpr float kBodyRadius = 0.4f;
constexpr float kHip = 0.38f;
constexpr float kLeg = 0.36f;
constexpr float kShoulder = 0.8f;
constexpr float kArm = 0.34f;
// The ground rays before the first jump.
constexpr float kGroundRays = 0.3f;

const Vec4 kBodyColour{1.f, 0.62f, 0.2f, 1.f};
const Vec4 kBellyColour{1.f, 0.86f, 0.55f, 1.f};
const Vec4 kLimbColour{0.95f, 0.45f, 0.15f, 1.f};
const Vec4 kShoeColour{0.25f, 0.3f, 0.6f, 1.f};
const Vec4 kEyeWhite{1.f, 1.f, 1.f, 1.f};
const Vec4 kPupil{0.1f, 0.1f, 0.15f, 1.f};
const Vec4 kMouth{0.75f, 0.2f, 0.25f, 1.f};

/// A limb: a pivot at the joint with a capsule hanging below it and a round end.
GameObject* limb(GameObject& figure, const char* name, Vec3 joint, float length, float thick, Vec4 colour,
                 Vec4 endColour) {
  // The pivot carries the name and sits at the joint, while the visible parts hang below it.
  // Rotating the pivot alone therefore swings the whole limb about its joint, which is all the
  // poses do.
  GameObject* pivot = figure.scene().createObject(name, &figure);
  pivot->transform().setLocalPosition(joint);
  // The capsule primitive is 2 tall: half the length in y.
  part(*pivot, "Part", Vec3(0.f, -0.5f * length, 0.f), Vec3(thick, 0.5f * length, thick), colour, PrimitiveType::Capsule);
  part(*pivot, "End", Vec3(0.f, -length, 0.02f), Vec3(thick * 1.4f), endColour, PrimitiveType::Sphere);
  return pivot;
}

/// A face on a round body of radius r centred at c, looking ahead and turned `turn` degrees toward
/// the figure's right (toward the side-on camera).
void face(GameObject& figure, Vec3 c, float r, float turn) {
  GameObject* f = figure.scene().createObject("Face", &figure);
  f->transform().setLocalPosition(c);
  // Eyes and mouth are placed for a face looking along +z. Turning their common node moves them
  // around the body centre together, so they stay on its surface at any turn.
  f->transform().setLocalEulerAngles(Vec3(0.f, turn, 0.f));
  for (float side : {-1.f, 1.f}) {
    part(*f, "Eye", Vec3(0.35f * r * side, 0.25f * r, 0.86f * r), Vec3(0.34f * r), kEyeWhite, PrimitiveType::Sphere);
    // The pupil has to stand out of the eye white to be seen: the white ends at 0.86r + 0.17r =
    // 1.03r, the pupil at 1r + 0.08r = 1.08r.
    part(*f, "Pupil", Vec3(0.35f * r * side, 0.25f * r, 1.f * r), Vec3(0.16f * r), kPupil, PrimitiveType::Sphere);
  }
  part(*f, "Mouth", Vec3(0.f, -0.22f * r, 0.93f * r), Vec3(0.45f * r, 0.12f * r, 0.12f * r), kMouth);
}

// Sets the limb's whole rotation rather than adding to it, so calls don't accumulate. A name that
// finds no child is skipped silently, so a renamed limb simply stops moving.
void swing(GameObject* figure, const char* name, float pitch, float roll = 0.f) {
  if (GameObject* l = figure->findChild(name)) l->transform().setLocalEulerAngles(Vec3(pitch, 0.f, roll));
}

/// Limb pitches in degrees (negative swings forward), arm roll outward, body lift and lean.
struct Pose {
  // A pose that leaves a field out gets the neutral value given here. The poses use designated
  // initializers, which must follow the declaration order, so reordering these fields breaks them.
  float legL = 0.f, legR = 0.f, armL = 0.f, armR = 0.f, armOut = 12.f, lift = 0.f, lean = 0.f;
};

// Moves only the "Figure" node and its limbs, never the root, which holds the body and collider; a
// bob or hop is therefore purely visual. Each call writes every channel, so nothing of the
// previous state's pose remains after a transition.
void apply(GameObject& root, const Pose& p) {
  GameObject* figure = root.findChild("Figure");
  if (!figure) return;
  figure->transform().setLocalPosition(Vec3(0.f, p.lift, 0.f));
  figure->transform().setLocalEulerAngles(Vec3(p.lean, 0.f, 0.f));
  swing(figure, "LegL", p.legL);
  swing(figure, "LegR", p.legR);
  // The left arm's roll is negated so that one positive value spreads both arms: 0 hangs down, 90
  // is level, 160 is nearly overhead.
  swing(figure, "ArmL", p.armL, -p.armOut);
  swing(figure, "ArmR", p.armR, p.armOut);
}

// The looping poses are built from sines of t that close after one unit of t, so the end of a
// cycle meets its start without a jump.
void idlePose(GameObject& o, float t) {
  const float b = std::sin(t * 2.f * kPi);
  apply(o, {.armOut = 10.f + 4.f * b, .lift = 0.015f * b});
}

// Each arm swings against the leg on its side. At t = 0.25 the left leg is 50 degrees back, the
// left arm 55 forward and the lift 0; at t = 0 and 0.5 the legs pass each other and the lift peaks
// at 0.06, giving two bobs per cycle, one for each step.
void runPose(GameObject& o, float t) {
  const float s = std::sin(t * 2.f * kPi);
  apply(o, {.legL = 50.f * s, .legR = -50.f * s, .armL = -55.f * s, .armR = 55.f * s, .armOut = 18.f,
            .lift = 0.06f * std::abs(std::cos(t * 2.f * kPi)), .lean = 8.f});
}

// Ramps from the neutral limbs and then holds: t = 0.1 gives k = 0.3 and arms at -42 degrees, and
// from t = 1/3 the clamp keeps them at -140.
void jumpPose(GameObject& o, float t) {
  const float k = std::min(1.f, t * 3.f);
  apply(o, {.legL = -60.f * k, .legR = -20.f * k, .armL = -140.f * k, .armR = -140.f * k, .armOut = 25.f});
}

// The legs stay split, left forward and right back, and only paddle by 12 degrees around that, so
// the pose can loop for a fall of any length.
void airPose(GameObject& o, float t) {
  const float s = std::sin(t * 2.f * kPi);
  apply(o, {.legL = -30.f + 12.f * s, .legR = 20.f - 12.f * s, .armL = -20.f, .armR = -20.f,
            .armOut = 70.f + 15.f * s});
}

void winPose(GameObject& o, float t) {
  const float s = std::sin(t * 2.f * kPi);
  apply(o, {.legL = 10.f * s, .legR = -10.f * s, .armL = 0.f, .armR = 0.f, .armOut = 160.f + 15.f * s,
            .lift = 0.12f * std::abs(s)});
}

void boyIdlePose(GameObject& o, float t) {
  const float b = std::sin(t * 2.f * kPi);
  apply(o, {.armOut = 15.f + 6.f * b, .lift = 0.01f * b});
}

// The absolute sine makes two hops per cycle, with both legs tucked forward at the top. The arms
// wave between 125 and 175 degrees at twice the base frequency, so they pass 150 as each hop
// peaks.
void boyCheerPose(GameObject& o, float t) {
  const float s = std::sin(t * 2.f * kPi);
  const float wave = std::sin(t * 4.f * kPi);
  apply(o, {.legL = -15.f * std::abs(s), .legR = -15.f * std::abs(s), .armL = 0.f, .armR = 0.f,
            .armOut = 150.f + 25.f * wave, .lift = 0.45f * std::abs(s)});
}

engine::ParticleSystem* effect(GameObject& parent, const char* name, Vec3 at) {
  GameObject* o = parent.scene().createObject(name, &parent);
  o->transform().setLocalPosition(at);
  auto* p = o->addComponent<engine::ParticleSystem>();
  // Keeps the effect silent when the figure appears; it has to be started explicitly.
  p->playOnAwake = false;
  return p;
}

/// The figure's parts below a "Figure" node of `root`, at size 1.
void buildFigure(GameObject& root, Vec4 body, Vec4 belly, Vec4 limbs, Vec4 shoes, float faceTurn) {
  GameObject* figure = root.scene().createObject("Figure", &root);
  part(*figure, "Body", Vec3(0.f, kBodyCentre, 0.f), Vec3(2.f * kBodyRadius), body, PrimitiveType::Sphere);
  part(*figure, "Belly", Vec3(0.08f, kBodyCentre - 0.12f, 0.14f), Vec3(0.55f, 0.5f, 0.5f), belly, PrimitiveType::Sphere);
  face(*figure, Vec3(0.f, kBodyCentre + 0.05f, 0.f), kBodyRadius, faceTurn);
  // These four names are the ones the poses look up through swing, so change them in both places.
  limb(*figure, "ArmL", Vec3(-0.36f, kShoulder, 0.f), kArm, 0.12f, limbs, belly);
  limb(*figure, "ArmR", Vec3(0.36f, kShoulder, 0.f), kArm, 0.12f, limbs, belly);
  limb(*figure, "LegL", Vec3(-0.15f, kHip, 0.f), kLeg, 0.15f, limbs, shoes);
  limb(*figure, "LegR", Vec3(0.15f, kHip, 0.f), kLeg, 0.15f, limbs, shoes);
}

}  // namespace

void namePushLayers(engine::Scene& scene) {
  scene.setLayerName(kPushPlayerLayer, "Player");
  scene.setLayerName(kPushJumpItemLayer, "JumpItem");
  scene.setLayerName(kPushWinFloorLayer, "WinFloor");
}

std::shared_ptr<const engine::AnimatorGraph> pushCharacterGraph() {
  // Built on the first call and then shared by every caller. The graph is const and its pose
  // functions get the object as an argument, so nothing belonging to one figure may be stored in
  // it.
  static const std::shared_ptr<const engine::AnimatorGraph> graph = [] {
    auto g = std::make_shared<engine::AnimatorGraph>();
    for (const char* b : {"IfWin", "OnGround", "TouchJump"}) g->addBool(b);
    for (const char* f : {"Forward", "Turn", "Jump", "JumpLeg"}) g->addFloat(f);
    using Mode = engine::AnimCondition::Mode;
    g->addState("HumanoidIdle", {.length = 1.6f, .pose = idlePose});
    // The only state with a root velocity. The template turns root motion on, which ties the
    // forward run to this state.
    g->addState("Running", {.length = 0.45f, .rootVelocity = Vec3(0.f, 0.f, kPushRunSpeed), .pose = runPose});
    g->addState("Jump", {.length = 0.4f, .loop = false, .pose = jumpPose});
    g->addState("Airborne", {.length = 0.7f, .pose = airPose});
    g->addState("Win", {.length = 0.6f, .pose = winPose});
    g->addAnyTransition("Win").when("IfWin", true);
    g->addTransition("Win", "HumanoidIdle").when("IfWin", false);
    // With OnGround false and TouchJump true, this transition and the next both match, so the
    // narrower one is listed first.
    g->addTransition("HumanoidIdle", "Jump").when("OnGround", false).when("TouchJump", true);
    g->addTransition("HumanoidIdle", "Airborne").when("OnGround", false);
    // Starting needs Forward above 0.5 and stopping needs it below 0.3. A value of 0.4 keeps
    // whichever state is current, so small wavering doesn't flip between idle and running.
    g->addTransition("HumanoidIdle", "Running").when("OnGround", true).when("Forward", Mode::Greater, 0.5f);
    g->addTransition("Running", "Airborne").when("OnGround", false);
    g->addTransition("Running", "HumanoidIdle").when("Forward", Mode::Less, 0.3f);
    g->addTransition("Jump", "Running").when("OnGround", true).when("Forward", Mode::Greater, 0.5f);
    // Jump has no direct way to idle: a character that lands without moving forward finishes the
    // clip, passes to Airborne and reaches idle from there.
    g->addTransition("Jump", "Airborne").afterExitTime(1.f);
    // Also overlaps with the next one: landing with Forward at 0.8 satisfies both, and running
    // comes first so that the character doesn't drop into idle for a moment.
    g->addTransition("Airborne", "Running").when("OnGround", true).when("Forward", Mode::Greater, 0.5f);
    g->addTransition("Airborne", "HumanoidIdle").when("OnGround", true);
    return g;
  }();
  return graph;
}

std::shared_ptr<const engine::AnimatorGraph> endBoyGraph() {
  static const std::shared_ptr<const engine::AnimatorGraph> graph = [] {
    auto g = std::make_shared<engine::AnimatorGraph>();
    g->addBool("IfWin");
    g->addState("Idle", {.length = 1.4f, .pose = boyIdlePose});
    g->addState("Cheer", {.length = 0.55f, .pose = boyCheerPose});
    g->addTransition("Idle", "Cheer").when("IfWin", true);
    g->addTransition("Cheer", "Idle").when("IfWin", false);
    return g;
  }();
  return graph;
}

const engine::Template* pushCharacterTemplate(engine::Scene& scene) {
  // Registers once per scene; later calls return the template already there.
  if (const engine::Template* t = scene.findTemplate("PushPlayer")) return t;
  return scene.addTemplate({"PushPlayer", [](GameObject& root) {
    root.setName("Player");
    root.setTag("Player");
    root.setLayer(kPushPlayerLayer);
    buildFigure(root, kBodyColour, kBellyColour, kLimbColour, kShoeColour, 45.f);

    auto* body = root.addComponent<engine::Rigidbody>();
    body->setMass(1.f);
    auto* capsule = root.addComponent<engine::CapsuleCollider>(kPushFigureRadius, kPushFigureHeight, 1);
    // Half the height puts the capsule's lower end at the root's origin, the point from which the
    // figure's feet are measured.
    capsule->setCenter(Vec3(0.f, 0.5f * kPushFigureHeight, 0.f));
    // Zero friction alone isn't enough, since the other surface counts too: against 0.6, averaging
    // would still give 0.3, while Minimum gives 0.
    capsule->setMaterial({.staticFriction = 0.f, .dynamicFriction = 0.f,
                          .frictionCombine = engine::PhysicMaterialCombine::Minimum});

    auto* animator = root.addComponent<engine::Animator>(pushCharacterGraph());
    animator->setApplyRootMotion(true);
    auto* motor = root.addComponent<ThirdPersonCharacter>();
    motor->m_JumpPower = kPushJumpPower;
    motor->m_GroundCheckDistance = kGroundRays;
    root.addComponent<PlayerBounce>();  // the motor's sensor, with no rays: nothing throws it back
    root.addComponent<ThirdPersonUserControl>();
    root.addComponent<PlayerLevel>();

    engine::ParticleSystem* stars = effect(root, "CollectStars", Vec3(0.f, 0.9f, 0.f));
    stars->duration = 0.4f;
    // With no steady rate, the burst of 18 at time 0 is the entire effect.
    stars->rateOverTime = 0.f;
    stars->bursts = {{0.f, 18}};
    stars->startLifetime = {0.35f, 0.6f};
    stars->startSpeed = {1.5f, 3.f};
    stars->startSize = {0.1f, 0.18f};
    stars->shape = engine::EmitterShape::Sphere;
    stars->randomColors = {{1.f, 0.95f, 0.3f, 1.f}, {1.f, 1.f, 0.8f, 1.f}, {0.6f, 1.f, 0.5f, 1.f}};
    engine::ParticleSystem* confetti = effect(root, "Confetti", Vec3(0.f, 2.f, 0.f));
    confetti->duration = 1.5f;
    confetti->rateOverTime = 60.f;
    confetti->startLifetime = {1.2f, 2.f};
    confetti->startSpeed = {2.f, 4.f};
    confetti->startSize = {0.08f, 0.14f};
    confetti->gravityModifier = 0.3f;
    confetti->coneAngle = 50.f;
    confetti->look = engine::ParticleLook::Square;
    confetti->randomColors = {{1.f, 0.3f, 0.3f, 1.f}, {0.3f, 0.8f, 1.f, 1.f}, {1.f, 0.9f, 0.2f, 1.f},
                              {0.5f, 1.f, 0.4f, 1.f}};

    // Added after both effects because it is handed the pointers to them.
    auto* character = root.addComponent<QuilloPushAcard>();
    character->collectStarSystem = stars;
    character->celeSystem = confetti;
  }});
}

GameObject* buildEndBoy(engine::Scene& scene, GameObject& parent, Vec3 at) {
  GameObject* boy = scene.createObject("EndBoy", &parent);
  boy->transform().setLocalPosition(at);
  // Turned to face back along the course, toward the arriving character. The face turn is
  // therefore -45 where the character has 45: both faces then look to the same side of the lane.
  boy->transform().setLocalEulerAngles(Vec3(0.f, 180.f, 0.f));
  // Scales the pose offsets as well: the cheer's hop of 0.45 becomes 0.315 in the parent's units.
  boy->transform().setLocalScale(Vec3(0.7f));
  buildFigure(*boy, Vec4(0.35f, 0.7f, 1.f, 1.f), Vec4(0.85f, 0.95f, 1.f, 1.f), Vec4(0.25f, 0.5f, 0.9f, 1.f),
              Vec4(0.9f, 0.3f, 0.3f, 1.f), -45.f);
  boy->addComponent<engine::Animator>(endBoyGraph());
  return boy;
}

}  // namespace content
