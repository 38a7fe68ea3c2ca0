/*
 * Builds the hero as a template: primitive parts under "Figure", a capsule body on the root, and
 * an animator running one shared graph. The graph's pose functions turn a time into a Pose, and
 * apply() writes it to the figure's pivots by name, so the names used there and in the template
 * have to agree. HeroGait turns the stick into the move bool; playHeroDash sets the values that
 * start the lunge. Poses move only the figure, leaving the root to physics.
 */
#include "content/arena/ArenaHero.h"

#include <algorithm>
#include <cmath>

#include "content/common/ShapePart.h"
#include "core/GameStatusManager.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "modes/arena/AiControl.h"
#include "modes/arena/RockerContralPlayer.h"
#include "modes/arena/Skill1AniDeal.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

constexpr float kPi = 3.14159265f;
constexpr Vec4 kOrange{1.f, 0.55f, 0.16f, 1.f};
constexpr Vec4 kOrangeDeep{0.9f, 0.38f, 0.1f, 1.f};
constexpr Vec4 kSkin{1.f, 0.8f, 0.62f, 1.f};
constexpr Vec4 kDark{0.2f, 0.16f, 0.16f, 1.f};
constexpr float kHip = 0.55f;
constexpr float kShoulder = 0.98f;
constexpr float kLeg = 0.52f;
constexpr float kArm = 0.42f;
// ArenaLayouts.cpp repeats this radius as kHeroRadius for its walkable-ground test, so the two
// have to change together.
constexpr float kRadius = 0.28f;
constexpr float kHeight = 1.4f;

// Returns an empty pivot at the joint with the capsule hung half a length below it, so turning the
// pivot swings the limb about hip or shoulder instead of its middle.
GameObject* limb(GameObject& figure, const char* name, Vec3 joint, float length, float thick, Vec4 colour) {
  GameObject* pivot = figure.scene().createObject(name, &figure);
  pivot->transform().setLocalPosition(joint);
  part(*pivot, "Part", Vec3(0.f, -0.5f * length, 0.f), Vec3(thick, length, thick), colour,
       engine::PrimitiveType::Capsule);
  return pivot;
}

// Angles are in degrees and lift in scene units. Fields a pose leaves out keep these defaults.
struct Pose {
  float legL = 0.f, legR = 0.f, armL = 0.f, armR = 0.f, armOut = 8.f, lift = 0.f, lean = 0.f;
};

void apply(GameObject& root, const Pose& p) {
  GameObject* figure = root.findChild("Figure");
  if (!figure) return;
  figure->transform().setLocalPosition(Vec3(0.f, p.lift, 0.f));
  figure->transform().setLocalEulerAngles(Vec3(p.lean, 0.f, 0.f));
  auto swing = [figure](const char* name, float pitch, float roll) {
    if (GameObject* l = figure->findChild(name)) l->transform().setLocalEulerAngles(Vec3(pitch, 0.f, roll));
  };
  swing("LegL", p.legL, 0.f);
  swing("LegR", p.legR, 0.f);
  // Opposite roll signs mirror the arms, so one positive armOut spreads both away from the body.
  swing("ArmL", p.armL, -p.armOut);
  swing("ArmR", p.armR, p.armOut);
}

// One sine cycle per unit of t, so t = 0 and t = 1 give the same pose and the loop has no jump.
// The arms breathe between 4 and 10 degrees.
void idlePose(GameObject& o, float t) {
  const float b = std::sin(t * 2.f * kPi);
  apply(o, {.armOut = 7.f + 3.f * b, .lift = 0.012f * b});
}

// Legs swing against each other and arms against the leg on their side. The body is highest as the
// legs pass (t = 0 and 0.5) and lowest at full stride (t = 0.25).
void walkPose(GameObject& o, float t) {
  const float s = std::sin(t * 2.f * kPi);
  apply(o, {.legL = 38.f * s, .legR = -38.f * s, .armL = -34.f * s, .armR = 34.f * s, .armOut = 9.f,
            .lift = 0.04f * std::abs(std::cos(t * 2.f * kPi)), .lean = 6.f});
}

void dashPose(GameObject& o, float t) {
  // Rises to 1 by t = 0.25, holds until 0.7 and falls to 0 at t = 1: t = 0.1 gives 0.4, t = 0.85
  // gives 0.5.
  const float k = std::min(1.f, t * 4.f) * (t > 0.7f ? (1.f - t) / 0.3f : 1.f);
  apply(o, {.legL = -55.f * k, .legR = 40.f * k, .armL = 70.f * k, .armR = 70.f * k, .armOut = 25.f * k,
            .lift = 0.08f * k, .lean = 35.f * k});
}

}  // namespace

void HeroGait::update() {
  auto* animator = gameObject().getComponent<engine::Animator>();
  if (!animator) return;
  const PelunControl::RockerContralPlayer* s = stick.get();
  const bool playing = GameStatusManager::singleton && GameStatusManager::singleton->IfPlay();
  // Written on every update, so a missing stick or a level not in play also ends the walk.
  animator->setBool(kHeroMoveBool, playing && s && (s->inputH != 0.f || s->inputV != 0.f));
}

std::shared_ptr<const engine::AnimatorGraph> arenaHeroGraph() {
  // Built on the first call and then shared, so nothing that belongs to a single hero may be
  // stored in it.
  static const std::shared_ptr<const engine::AnimatorGraph> graph = [] {
    auto g = std::make_shared<engine::AnimatorGraph>();
    g->addBool(kHeroMoveBool);
    g->addBool(kHeroDashBool);
    g->addBool("ifSkill");
    g->addInt(kHeroSkillInt);
    using Mode = engine::AnimCondition::Mode;
    g->addState("Idle", {.length = 1.6f, .pose = idlePose});
    g->addState("Walk", {.length = 0.6f, .pose = walkPose});
    PelunControl::Skill1AniDeal hook;
    hook.parameName = kHeroSkillInt;
    hook.boolName = kHeroMoveBool;
    hook.myBoolName = kHeroDashBool;
    hook.status = true;
    g->addState(kHeroDashState, {.length = 0.35f, .loop = false, .pose = dashPose}).addBehaviour(hook);
    // Starts from any state and holds for as long as the integer is 1; ArenaRound::Reset puts it
    // back to 0.
    g->addAnyTransition(kHeroDashState).when(kHeroSkillInt, Mode::Equals, 1.f);
    // The lunge plays out in full. With the stick still held, the Idle to Walk transition then
    // picks the walk up again.
    g->addTransition(kHeroDashState, "Idle").afterExitTime(1.f);
    g->addTransition("Idle", "Walk").when(kHeroMoveBool, true);
    g->addTransition("Walk", "Idle").when(kHeroMoveBool, false);
    return g;
  }();
  return graph;
}

const engine::Template* arenaHeroTemplate(engine::Scene& scene) {
  if (const engine::Template* t = scene.findTemplate("ArenaHero")) return t;
  return scene.addTemplate({"ArenaHero", [](GameObject& root) {
    root.setName("ArenaHero");
    root.setTag("Player");
    GameObject* figure = root.scene().createObject("Figure", &root);
    part(*figure, "Hips", Vec3(0.f, kHip, 0.f), Vec3(0.3f, 0.14f, 0.2f), kOrangeDeep);
    part(*figure, "Torso", Vec3(0.f, 0.5f * (kHip + kShoulder), 0.f), Vec3(0.36f, 0.46f, 0.24f), kOrange,
         engine::PrimitiveType::Capsule);
    GameObject* head = part(*figure, "Head", Vec3(0.f, kShoulder + 0.2f, 0.f), Vec3(0.32f), kSkin,
                            engine::PrimitiveType::Sphere);
    part(*head, "Cap", Vec3(0.f, 0.32f, -0.05f), Vec3(1.04f, 0.5f, 1.04f), kOrangeDeep, engine::PrimitiveType::Sphere);
    part(*head, "EyeL", Vec3(-0.18f, 0.05f, 0.45f), Vec3(0.14f), kDark, engine::PrimitiveType::Sphere);
    part(*head, "EyeR", Vec3(0.18f, 0.05f, 0.45f), Vec3(0.14f), kDark, engine::PrimitiveType::Sphere);
    limb(*figure, "ArmL", Vec3(-0.25f, kShoulder - 0.04f, 0.f), kArm, 0.12f, kOrange);
    limb(*figure, "ArmR", Vec3(0.25f, kShoulder - 0.04f, 0.f), kArm, 0.12f, kOrange);
    limb(*figure, "LegL", Vec3(-0.09f, kHip, 0.f), kLeg, 0.14f, kOrangeDeep);
    limb(*figure, "LegR", Vec3(0.09f, kHip, 0.f), kLeg, 0.14f, kOrangeDeep);

    auto* body = root.addComponent<engine::Rigidbody>();
    body->setMass(1.f);
    body->setFreezeRotation(true);
    auto* capsule = root.addComponent<engine::CapsuleCollider>(kRadius, kHeight, 1);
    // Raised by half its height, the capsule has its bottom at the root's origin, so the root's y
    // is the height of the feet.
    capsule->setCenter(Vec3(0.f, 0.5f * kHeight, 0.f));
    // Minimum takes the smaller friction of the two surfaces, so contact stays frictionless
    // whatever the hero touches.
    capsule->setMaterial({.staticFriction = 0.f, .dynamicFriction = 0.f,
                          .frictionCombine = engine::PhysicMaterialCombine::Minimum});
    auto* animator = root.addComponent<engine::Animator>(arenaHeroGraph());
    animator->setApplyRootMotion(false);
    root.addComponent<PelunControl::AiControl>();
    // The stick handle is still empty here; until it is set, the hero stays out of the walk state.
    root.addComponent<HeroGait>();
  }});
}

void playHeroDash(GameObject& hero) {
  if (auto* animator = hero.getComponent<engine::Animator>()) {
    animator->setInteger(kHeroSkillInt, 1);
    animator->setBool(kHeroDashBool, true);
  }
}

}  // namespace content
