// The sword mode's figures: runner, sword, apple and apple halves.

#include "content/swords/SwordsFigures.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/common/ShapePart.h"
#include "content/swords/SwordsLayout.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorGraph.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Labels.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "modes/collectslice/Fruit.h"
#include "modes/collectslice/HalfFruit.h"
#include "modes/collectslice/Sword.h"
#include "modes/collectslice/SwordsPlayerAcard.h"

namespace content {

namespace {

using engine::GameObject;
using engine::PrimitiveType;
using engine::Vec3;
using engine::Vec4;

constexpr float kPi = 3.14159265f;
constexpr float kHip = 0.62f, kShoulder = 1.12f, kLeg = 0.6f, kArm = 0.48f;
const Vec4 kShirt(0.2f, 0.45f, 0.95f, 1.f), kTrousers(0.18f, 0.2f, 0.32f, 1.f), kSkin(1.f, 0.8f, 0.64f, 1.f);
const Vec4 kSteel(0.86f, 0.9f, 0.96f, 1.f), kGold(1.f, 0.78f, 0.2f, 1.f), kGrip(0.45f, 0.25f, 0.12f, 1.f);
const Vec4 kAppleRed(0.9f, 0.1f, 0.12f, 1.f), kAppleInside(1.f, 0.95f, 0.72f, 1.f);
const Vec4 kStem(0.4f, 0.25f, 0.1f, 1.f), kLeaf(0.25f, 0.75f, 0.25f, 1.f);

/// A limb: a pivot at the joint, the visible part hanging below it.
void limb(GameObject& figure, const char* name, Vec3 joint, float length, float thick, Vec4 colour) {
  // The pivot takes the limb's name because swing() looks it up by that name. Turning the pivot
  // rotates the capsule about the joint instead of about its own middle.
  GameObject* pivot = figure.scene().createObject(name, &figure);
  pivot->transform().setLocalPosition(joint);
  part(*pivot, "Part", Vec3(0.f, -0.5f * length, 0.f), Vec3(thick, length, thick), colour, PrimitiveType::Capsule);
}

// Sets absolute angles, so repeated calls do not add up. A figure without the named limb is left
// as it is.
void swing(GameObject& figure, const char* name, float pitch, float roll) {
  if (GameObject* l = figure.findChild(name)) l->transform().setLocalEulerAngles(Vec3(pitch, 0.f, roll));
}

// Writes the whole pose on each call, so nothing of a run stays behind when the idle pose follows
// it. Legs move against each other and each arm against the leg on its side: legs 45 and arms 40
// give LegL 45, LegR -45, ArmL -40, ArmR 40.
void pose(GameObject& root, float legs, float arms, float lift, float lean) {
  // Lift and lean go to the "Figure" child, not to the root, because the root carries the body and
  // the capsule, which must not bob with the steps.
  GameObject* figure = root.findChild("Figure");
  if (!figure) return;
  figure->transform().setLocalPosition(Vec3(0.f, lift, 0.f));
  figure->transform().setLocalEulerAngles(Vec3(lean, 0.f, 0.f));
  swing(*figure, "LegL", legs, 0.f);
  swing(*figure, "LegR", -legs, 0.f);
  swing(*figure, "ArmL", -arms, -8.f);
  swing(*figure, "ArmR", arms, 8.f);
}

void idlePose(GameObject& o, float) { pose(o, 0.f, 0.f, 0.f, 0.f); }

void runPose(GameObject& o, float t) {
  // One stride takes t from 0 to 1, with the legs widest at 0.25 and 0.75. The lift uses the
  // absolute cosine, so it peaks twice per stride, at 0 and 0.5, when the legs pass each other,
  // and is zero when they are spread.
  const float s = std::sin(t * 2.f * kPi);
  pose(o, 45.f * s, 40.f * s, 0.06f * std::abs(std::cos(t * 2.f * kPi)), 10.f);
}

/// A cut half: it fades out over its last second and is gone after kHalfLifetime.
class FadingHalf : public engine::Component {
 public:
  void awake() override {
    // The birth time and the delayed destroy start together and use the same lifetime, so the
    // alpha reaches zero as the object goes.
    born_ = scene().clock().time();
    scene().destroy(&gameObject(), kHalfLifetime);
  }
  void update() override {
    // With a life of 2 s and a fade of 1 s, a half aged 0.8 s has 1.2 s left and stays untouched;
    // at 1.5 s it has 0.5 s left and gets alpha 0.5.
    const float left = kHalfLifetime - (scene().clock().time() - born_);
    if (left > kHalfFadeSeconds) return;
    const float alpha = std::clamp(left / kHalfFadeSeconds, 0.f, 1.f);
    for (auto* r : gameObject().getComponentsInChildren<engine::MeshRenderer>()) {
      engine::Material& m = r->ownMaterial();
      m.transparent = true;
      // The alpha is replaced, not scaled. That fits the skin and the cut face, whose colours
      // start at alpha 1; a part that began translucent would jump to opaque when the fade starts.
      m.color.w = alpha;
    }
  }

 private:
  float born_ = 0.f;
};

/// The runner goes only where the controller puts it: each physics step drops the sideways and
/// forward speed a knock left on its body (falling is kept).
class NoDrift : public engine::Component {
 public:
  void fixedUpdate() override {
    auto* body = gameObject().getComponent<engine::Rigidbody>();
    if (!body) return;
    const Vec3 v = body->velocity();
    // Sideways or forward motion given as velocity is wiped here, so moving the runner has to go
    // through its position.
    if (v.x != 0.f || v.z != 0.f) body->setVelocity(Vec3(0.f, v.y, 0.f));
  }
};

// The name is the key: once it is registered, later calls return that template and ignore `side`.
// The two mirrored halves therefore need two names. The builder captures `side` by value, so it
// stays valid after this function returns.
const engine::Template* halfTemplate(engine::Scene& scene, const char* name, float side) {
  if (const engine::Template* t = scene.findTemplate(name)) return t;
  return scene.addTemplate({name, [side](GameObject& root) {
    root.setLayer(kFruitHalfLayer);
    // Half an apple: the red skin and the pale cut face towards the other half.
    part(root, "Skin", Vec3(0.12f * side, 0.f, 0.f), Vec3(0.42f, 0.62f, 0.62f), kAppleRed, PrimitiveType::Sphere);
    // For side 1 the skin reaches down to x = -0.09, where the sphere narrows to a point. This
    // thin disc at -0.08 is far wider there and so shows as the flat cut.
    part(root, "Cut", Vec3(-0.08f * side, 0.f, 0.f), Vec3(0.03f, 0.56f, 0.56f), kAppleInside, PrimitiveType::Sphere);
    root.addComponent<engine::Rigidbody>();  // 1 kg: the cut's push throws it 3.5 to 7 up
    // The box runs from x = 0 to 0.3 on the half's own side, so two halves placed at the same spot
    // meet at x = 0 without overlapping.
    root.addComponent<engine::BoxCollider>(Vec3(0.3f, 0.55f, 0.55f))->setCenter(Vec3(0.15f * side, 0.f, 0.f));
    root.addComponent<HalfFruit>();
    root.addComponent<FadingHalf>();
  }});
}

}  // namespace

void nameSwordsLayers(engine::Scene& scene) {
  scene.setLayerName(kSwordsPlayerLayer, "Player");
  scene.setLayerName(kFruitHalfLayer, "FruitHalf");
}

std::shared_ptr<const engine::AnimatorGraph> swordsRunnerGraph() {
  // Built on the first call and then shared by later callers. This works because the pose
  // functions keep no state and receive the object to pose as an argument.
  static const std::shared_ptr<const engine::AnimatorGraph> graph = [] {
    auto g = std::make_shared<engine::AnimatorGraph>();
    g->addBool("IfRun");
    g->addState("Idle", {.length = 1.f, .pose = idlePose});
    g->addState("Running", {.length = 0.5f, .pose = runPose});
    g->addTransition("Idle", "Running").when("IfRun", true);
    g->addTransition("Running", "Idle").when("IfRun", false);
    return g;
  }();
  return graph;
}

const engine::Template* swordTemplate(engine::Scene& scene) {
  if (const engine::Template* t = scene.findTemplate("Sword")) return t;
  return scene.addTemplate({"Sword", [](GameObject& root) {
    engine::Scene& s = root.scene();
    root.setName("Sword");
    // The tip points along -y: down while the sword circles, at the fruit once it flies.
    part(root, "Blade", Vec3(0.f, -0.42f, 0.f), Vec3(0.11f, 0.84f, 0.03f), kSteel);
    // The blade ends at y = -0.84 and the tip starts at -0.825, so the two overlap and leave no
    // gap. The origin lies in the guard, which makes it the point the sword turns about.
    part(root, "Tip", Vec3(0.f, -0.86f, 0.f), Vec3(0.07f, 0.07f, 0.03f), kSteel);
    part(root, "Guard", Vec3(0.f, 0.f, 0.f), Vec3(0.34f, 0.06f, 0.08f), kGold);
    part(root, "Grip", Vec3(0.f, 0.13f, 0.f), Vec3(0.06f, 0.22f, 0.06f), kGrip);
    part(root, "Pommel", Vec3(0.f, 0.27f, 0.f), Vec3(0.09f), kGold, PrimitiveType::Sphere);
    GameObject* trail = s.createObject("Trail", &root);
    trail->transform().setLocalPosition(Vec3(0.f, -0.4f, 0.f));
    auto* tr = trail->addComponent<engine::TrailRenderer>();
    tr->time = 0.25f;
    tr->startWidth = 0.18f;
    tr->startColor = Vec4(0.75f, 0.9f, 1.f, 0.8f);
    // Same colour as the start but with zero alpha, so the trail thins out to nothing without
    // changing hue.
    tr->endColor = Vec4(0.75f, 0.9f, 1.f, 0.f);
    // The trail starts switched off and is handed to the Sword component, which holds it from then
    // on.
    trail->setActive(false);
    root.addComponent<Sword>()->trail = trail;
  }});
}

GameObject* buildApple(engine::Scene& scene, GameObject& parent, Vec3 at) {
  GameObject* apple = scene.createObject("Apple", &parent);
  apple->transform().setLocalPosition(at);
  part(*apple, "Skin", Vec3(0.f), Vec3(0.62f), kAppleRed, PrimitiveType::Sphere);
  part(*apple, "Stem", Vec3(0.f, 0.36f, 0.f), Vec3(0.05f, 0.16f, 0.05f), kStem);
  GameObject* leaf = part(*apple, "Leaf", Vec3(0.1f, 0.38f, 0.f), Vec3(0.18f, 0.04f, 0.1f), kLeaf,
                          PrimitiveType::Sphere);
  leaf->transform().setLocalEulerAngles(Vec3(0.f, 0.f, 25.f));
  auto* fruit = apple->addComponent<Fruit>();
  // The side values 1 and -1 mirror the halves along x. Their skins are 0.62 high, like the whole
  // apple, so the size does not jump when they replace it.
  fruit->Apple_R_Half_Back = halfTemplate(scene, "AppleHalfBack", 1.f);
  fruit->Apple_R_Half_Front = halfTemplate(scene, "AppleHalfFront", -1.f);
  return apple;
}

GameObject* buildSwordsRunner(engine::Scene& scene, GameObject& parent) {
  GameObject* root = scene.createObject("CuteCollectPlayer", &parent);
  root->setTag("Player");
  root->setLayer(kSwordsPlayerLayer);

  // pose() finds this child by the name "Figure" and its limbs by "ArmL", "ArmR", "LegL" and
  // "LegR"; a renamed part would simply stop moving.
  GameObject* figure = scene.createObject("Figure", root);
  part(*figure, "Hips", Vec3(0.f, kHip, 0.f), Vec3(0.36f, 0.16f, 0.24f), kTrousers);
  part(*figure, "Torso", Vec3(0.f, 0.5f * (kHip + kShoulder), 0.f), Vec3(0.4f, 0.52f, 0.26f), kShirt,
       PrimitiveType::Capsule);
  GameObject* head = part(*figure, "Head", Vec3(0.f, kShoulder + 0.22f, 0.f), Vec3(0.36f), kSkin, PrimitiveType::Sphere);
  part(*head, "Hair", Vec3(0.f, 0.2f, -0.08f), Vec3(1.02f, 0.7f, 0.95f), Vec4(0.3f, 0.18f, 0.08f, 1.f),
       PrimitiveType::Sphere);
  limb(*figure, "ArmL", Vec3(-0.27f, kShoulder - 0.04f, 0.f), kArm, 0.12f, kShirt);
  limb(*figure, "ArmR", Vec3(0.27f, kShoulder - 0.04f, 0.f), kArm, 0.12f, kShirt);
  limb(*figure, "LegL", Vec3(-0.11f, kHip, 0.f), kLeg, 0.15f, kTrousers);
  limb(*figure, "LegR", Vec3(0.11f, kHip, 0.f), kLeg, 0.15f, kTrousers);

  // Body: keeps gravity (it can fall), never turns; the controller moves it by position steps, and
  // what it kicks (apple halves) does not set it drifting.
  auto* body = root->addComponent<engine::Rigidbody>();
  body->setMass(5.f);
  root->addComponent<NoDrift>();
  body->setFreezeRotation(true);
  auto* capsule = root->addComponent<engine::CapsuleCollider>(kSwordsRunnerRadius, kSwordsRunnerHeight, 1);
  // The capsule is centred at half its height, 0.9, which puts its lower end at the feet, the
  // object's origin.
  capsule->setCenter(Vec3(0.f, 0.5f * kSwordsRunnerHeight, 0.f));
  // Zero friction combined by minimum stays zero whatever the other surface has, so the runner
  // does not stick to walls or blocks it is pushed along.
  capsule->setMaterial({.staticFriction = 0.f, .dynamicFriction = 0.f,
                        .frictionCombine = engine::PhysicMaterialCombine::Minimum});
  root->addComponent<engine::Animator>(swordsRunnerGraph());

  GameObject* confettiObj = scene.createObject("Confetti", root);
  confettiObj->transform().setLocalPosition(Vec3(0.f, 2.4f, 0.f));
  auto* confetti = confettiObj->addComponent<engine::ParticleSystem>();
  // Stays quiet at creation; the runner component gets it as celeSystem below. One burst gives
  // about 105 pieces, 70 per second for 1.5 s.
  confetti->playOnAwake = false;
  confetti->duration = 1.5f;
  confetti->rateOverTime = 70.f;
  confetti->startLifetime = {1.2f, 2.f};
  confetti->startSpeed = {2.f, 4.5f};
  confetti->startSize = {0.1f, 0.16f};
  confetti->gravityModifier = 0.3f;
  confetti->coneAngle = 50.f;
  confetti->look = engine::ParticleLook::Square;
  confetti->randomColors = {{1.f, 0.3f, 0.3f, 1.f}, {0.3f, 0.8f, 1.f, 1.f}, {1.f, 0.9f, 0.2f, 1.f}};

  auto* runner = root->addComponent<SwordsPlayerAcard>();
  runner->swordObject = swordTemplate(scene);
  // makeSwordsLayout() starts its running best count from the same constant, so the course stays
  // winnable only while the runner begins with this number.
  runner->i_sword_num = kStartSwords;
  runner->celeSystem = confetti;
  return root;
}

}  // namespace content
