/*
 * Builds the cube tower's objects out of primitive shapes: the runner directly in the scene, and
 * the loose cube, the bomb and the bomb's burst as templates that a scene looks up by name and
 * registers only when missing. The runner's root carries the physics and the game component, while
 * a child figure carries the drawn parts, which a pose component turns each frame from the game
 * state. The bomb template holds a pointer to the burst template, so the burst is registered
 * first. A burst removes its own object when its particles are done.
 */
#include "content/cubes/CubesFigures.h"

#include <cmath>

#include "content/common/ShapePart.h"
#include "content/cubes/CubesCourse.h"
#include "core/GameStatusManager.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "modes/collectslice/CubePlayerAcard.h"
#include "modes/pushbounce/BounceCube.h"
#include "modes/pushbounce/CubeConnect.h"

namespace content {

namespace {

using engine::GameObject;
using engine::PrimitiveType;
using engine::Vec3;
using engine::Vec4;

const Vec4 kSkin(1.f, 0.84f, 0.7f, 1.f), kShirt(0.2f, 0.55f, 0.95f, 1.f), kTrousers(0.22f, 0.25f, 0.4f, 1.f);
constexpr float kLooseCubeMass = 8.f;
const Vec4 kHair(0.35f, 0.2f, 0.1f, 1.f), kEye(0.08f, 0.08f, 0.1f, 1.f);

/// The character's pose from the game state: arms hanging while it waits, out to both sides with a
/// little sway and running legs while it plays, both arms up and a hop at the finish.
class CubesRunnerPose : public engine::Component {
 public:
  // Pivots made by limb() and the whole figure, filled in by buildCubesCharacter. Each handle is
  // tested before use, so an unset or destroyed part is simply left out of the pose.
  engine::Handle<GameObject> armL, armR, legL, legR, body;
  void lateUpdate() override {
    const GameStatusManager* gsm = GameStatusManager::singleton;
    const GameState state = gsm ? gsm->gameState : GameState::WaitPlay;
    // The clock runs on through every state and is not reset, so the swings start at whatever
    // phase t_ has reached when the state changes.
    t_ += scene().clock().deltaTime();
    // These are the waiting pose, and also what any state not named below falls back to.
    float arm = 10.f, sway = 0.f, leg = 0.f, hop = 0.f;
    if (state == GameState::Play) {
      arm = 80.f;
      // The sway is added with the same sign to both arms, so they tilt together like a balancing
      // pole: at sway 8 the left arm stands at -72 degrees and the right at 88.
      sway = 8.f * std::sin(3.f * t_);
      leg = 35.f * std::sin(12.f * t_);
    } else if (state == GameState::WinPass || state == GameState::Win || state == GameState::WinDance) {
      arm = 160.f + 15.f * std::sin(10.f * t_);
      // The absolute value turns each downward half of the sine into another hop, so the figure
      // rises between 0 and 0.25 and never sinks below its resting height.
      hop = 0.25f * std::abs(std::sin(6.f * t_));
    }
    if (GameObject* a = armL.get()) a->transform().setLocalEulerAngles(Vec3(0.f, 0.f, -arm + sway));
    if (GameObject* a = armR.get()) a->transform().setLocalEulerAngles(Vec3(0.f, 0.f, arm + sway));
    if (GameObject* l = legL.get()) l->transform().setLocalEulerAngles(Vec3(leg, 0.f, 0.f));
    // The opposite sign puts the legs half a stride apart: one is at 35 degrees while the other is
    // at -35.
    if (GameObject* l = legR.get()) l->transform().setLocalEulerAngles(Vec3(-leg, 0.f, 0.f));
    // Only the figure hops. The root, with its body and collider, stays where the run and the
    // column have put it.
    if (GameObject* b = body.get()) b->transform().setLocalPosition(Vec3(0.f, hop, 0.f));
  }

 private:
  float t_ = 0.f;
};

/// Removes its object once its effect has played out.
class RemoveWhenPlayed : public engine::Component {
 public:
  void update() override {
    auto* p = gameObject().getComponentInChildren<engine::ParticleSystem>();
    // Without a particle system there is nothing to wait for, and the object goes at once.
    // Otherwise the first two updates never remove it, so a system that has not yet emitted is not
    // taken for one that has finished; the third update is the first that can.
    if (!p || (++frames_ > 2 && !p->isAlive())) scene().destroy(&gameObject());
  }

 private:
  int frames_ = 0;
};

/// A limb hanging from a pivot (the pivot turns, the limb hangs below it).
GameObject* limb(GameObject& parent, const char* name, Vec3 pivot, Vec3 size, Vec4 colour) {
  GameObject* p = parent.scene().createObject(name, &parent);
  p->transform().setLocalPosition(pivot);
  // The shape's centre lies half its length below the pivot, -0.275 for an arm of 0.55, so the
  // upper end sits on the pivot and turning the pivot swings the limb from there.
  part(*p, "Limb", Vec3(0.f, -0.5f * size.y, 0.f), size, colour, PrimitiveType::Capsule);
  return p;
}

// Adds a child with a single burst of `count` particles and no steady stream. It does not play on
// awake, so nothing shows until the system is started.
engine::ParticleSystem* sparkle(GameObject& parent, Vec4 colour, int count) {
  auto* p = parent.scene().createObject("Sparkle", &parent)->addComponent<engine::ParticleSystem>();
  p->playOnAwake = false;
  p->duration = 0.3f;
  p->rateOverTime = 0.f;
  p->bursts = {{0.f, count}};
  p->startSpeed = {2.f, 4.f};
  p->startLifetime = {0.3f, 0.6f};
  p->startSize = {0.12f, 0.25f};
  p->startColor = colour;
  p->shape = engine::EmitterShape::Sphere;
  return p;
}

}  // namespace

GameObject* buildCubesCharacter(engine::Scene& scene, GameObject& parent, float y) {
  GameObject* root = scene.createObject("CuteCollectPlayer", &parent);
  root->transform().setLocalPosition(Vec3(0.f, y, 0.f));
  root->setTag("Player");
  root->setLayer(kCubesPlayerLayer);
  // Moved only by the run, the steering and the column's lift and drop; its body still meets the
  // walls and the loose cubes.
  auto* body = root->addComponent<engine::Rigidbody>();
  body->setUseGravity(false);
  body->setConstraints(engine::RigidbodyConstraints::FreezeAll);
  // The centre is half the 1.8 height, so the capsule spans y 0 to 1.8 and the root's origin is at
  // the feet. `y` therefore places the feet; a changed height needs a changed centre.
  root->addComponent<engine::CapsuleCollider>(0.45f, 1.8f, 1)->setCenter(Vec3(0.f, 0.9f, 0.f));

  GameObject* figure = scene.createObject("Figure", root);
  part(*figure, "Torso", Vec3(0.f, 0.95f, 0.f), Vec3(0.62f, 0.7f, 0.42f), kShirt, PrimitiveType::Capsule);
  part(*figure, "Head", Vec3(0.f, 1.55f, 0.f), Vec3(0.5f), kSkin, PrimitiveType::Sphere);
  part(*figure, "Hair", Vec3(0.f, 1.68f, 0.03f), Vec3(0.52f, 0.3f, 0.5f), kHair, PrimitiveType::Sphere);
  part(*figure, "EyeL", Vec3(-0.1f, 1.57f, -0.23f), Vec3(0.07f), kEye, PrimitiveType::Sphere);
  part(*figure, "EyeR", Vec3(0.1f, 1.57f, -0.23f), Vec3(0.07f), kEye, PrimitiveType::Sphere);
  GameObject* armL = limb(*figure, "ArmL", Vec3(-0.33f, 1.18f, 0.f), Vec3(0.16f, 0.55f, 0.16f), kSkin);
  GameObject* armR = limb(*figure, "ArmR", Vec3(0.33f, 1.18f, 0.f), Vec3(0.16f, 0.55f, 0.16f), kSkin);
  // The hip height equals the leg's length, 0.62, so a straight leg ends exactly at the root's
  // origin. Change both together or the feet float or sink.
  GameObject* legL = limb(*figure, "LegL", Vec3(-0.14f, 0.62f, 0.f), Vec3(0.2f, 0.62f, 0.2f), kTrousers);
  GameObject* legR = limb(*figure, "LegR", Vec3(0.14f, 0.62f, 0.f), Vec3(0.2f, 0.62f, 0.2f), kTrousers);
  auto* pose = root->addComponent<CubesRunnerPose>();
  pose->armL = armL;
  pose->armR = armR;
  pose->legL = legL;
  pose->legR = legR;
  pose->body = figure;

  GameObject* confettiObj = scene.createObject("Confetti", root);
  confettiObj->transform().setLocalPosition(Vec3(0.f, 2.2f, 0.f));
  auto* confetti = confettiObj->addComponent<engine::ParticleSystem>();
  confetti->playOnAwake = false;
  confetti->duration = 1.5f;
  confetti->rateOverTime = 0.f;
  // The second burst must start within the 1.5 s duration. Its particles live up to 1.6 s, so the
  // last are gone about 2.1 s after the start.
  confetti->bursts = {{0.f, 80}, {0.5f, 60}};
  confetti->startSpeed = {3.f, 6.f};
  confetti->startLifetime = {1.f, 1.6f};
  confetti->startSize = {0.1f, 0.2f};
  confetti->gravityModifier = 0.5f;
  confetti->shape = engine::EmitterShape::Sphere;
  confetti->randomColors = {{1.f, 0.3f, 0.3f, 1.f}, {0.3f, 0.8f, 1.f, 1.f}, {1.f, 0.9f, 0.2f, 1.f}, {0.6f, 1.f, 0.4f, 1.f}};
  auto* acard = root->addComponent<CubePlayerAcard>();
  // The confetti waits for whoever holds this pointer to play it, since it does not start on
  // awake.
  acard->celeSystem = confetti;
  return root;
}

// Safe to call repeatedly: the name is the key, so a second call returns the template already
// registered. The function given to it furnishes the bare root of a new cube.
const engine::Template* looseCubeTemplate(engine::Scene& scene) {
  if (const engine::Template* t = scene.findTemplate("BounceCube")) return t;
  return scene.addTemplate({"BounceCube", [](GameObject& root) {
    // The name is part of the contract with the course view, which tells loose cubes from bombs by
    // their children's names.
    root.setName("BounceCube");
    root.setLayer(kCubesCubeLayer);
    // The scale sits on the root, so the unit box drawn and the unit box collider both come out at
    // 1.6 and cannot drift apart. Children such as the sparkle inherit it too.
    root.transform().setLocalScale(Vec3(kCubeSize));
    root.addComponent<engine::MeshRenderer>(PrimitiveType::Box, Vec4(1.f, 0.8f, 0.2f, 1.f));
    // Heavy enough that the start push (600) sends it drifting across the screen, not flying.
    root.addComponent<engine::Rigidbody>()->setMass(kLooseCubeMass);
    root.addComponent<engine::BoxCollider>(Vec3(1.f));
    sparkle(root, Vec4(1.f, 1.f, 0.7f, 1.f), 16);
    root.addComponent<CubeConnect>();
    root.addComponent<BounceCube>();
  }});
}

const engine::Template* bombTemplate(engine::Scene& scene) {
  if (const engine::Template* t = scene.findTemplate("Bomb")) return t;
  // Fetched before the bomb is registered because the lambda captures the pointer by value; it
  // must stay valid for as long as bombs are made from this template.
  const engine::Template* burst = bombBurstTemplate(scene);
  return scene.addTemplate({"Bomb", [burst](GameObject& root) {
    root.setName("Bomb");
    root.setLayer(kCubesCubeLayer);
    part(root, "Ball", Vec3(0.f), Vec3(1.4f), Vec4(0.07f, 0.07f, 0.08f, 1.f), PrimitiveType::Sphere);
    part(root, "Cap", Vec3(0.f, 0.68f, 0.f), Vec3(0.32f, 0.16f, 0.32f), Vec4(0.3f, 0.3f, 0.32f, 1.f), PrimitiveType::Cylinder);
    part(root, "Fuse", Vec3(0.08f, 0.9f, 0.f), Vec3(0.07f, 0.3f, 0.07f), Vec4(0.55f, 0.4f, 0.25f, 1.f), PrimitiveType::Cylinder)
        ->transform()
        .setLocalEulerAngles(Vec3(0.f, 0.f, -20.f));
    GameObject* spark = part(root, "Spark", Vec3(0.14f, 1.06f, 0.f), Vec3(0.16f), Vec4(1.f, 0.7f, 0.15f, 1.f),
                             PrimitiveType::Sphere);
    spark->getComponent<engine::MeshRenderer>()->ownMaterial().unlit = true;
    auto* sparks = spark->addComponent<engine::ParticleSystem>();
    sparks->looping = true;
    sparks->rateOverTime = 25.f;
    sparks->startSpeed = {0.5f, 1.5f};
    sparks->startLifetime = {0.15f, 0.3f};
    sparks->startSize = {0.05f, 0.1f};
    sparks->startColor = Vec4(1.f, 0.85f, 0.3f, 1.f);
    sparks->shape = engine::EmitterShape::Sphere;
    sparks->radius = 0.05f;
    // The same mass as the loose cube, so an equal push sends both off at the same speed.
    root.addComponent<engine::Rigidbody>()->setMass(kLooseCubeMass);
    // Half the ball's 1.4 width. The root is unscaled here, unlike the loose cube's, so sizes are
    // world units; the fuse and spark stick out beyond this sphere.
    root.addComponent<engine::SphereCollider>(0.7f);
    root.addComponent<CubeConnect>();
    auto* bomb = root.addComponent<BounceCube>();
    // Bombs and cubes share the BounceCube component; this flag is what sets a bomb apart.
    bomb->ifBomb = true;
    bomb->bombParticle = burst;
  }});
}

const engine::Template* bombBurstTemplate(engine::Scene& scene) {
  if (const engine::Template* t = scene.findTemplate("BombBurst")) return t;
  return scene.addTemplate({"BombBurst", [](GameObject& root) {
    root.setName("BombBurst");
    root.setTag("BombBurst");
    auto* p = root.addComponent<engine::ParticleSystem>();
    p->duration = 0.5f;
    p->rateOverTime = 0.f;
    p->bursts = {{0.f, 70}};
    p->startSpeed = {4.f, 9.f};
    p->startLifetime = {0.4f, 0.8f};
    p->startSize = {0.3f, 0.6f};
    p->randomColors = {{1.f, 0.55f, 0.1f, 1.f}, {1.f, 0.85f, 0.2f, 1.f}, {0.3f, 0.3f, 0.3f, 1.f}};
    p->shape = engine::EmitterShape::Sphere;
    p->drag = 2.f;
    // Looks for the particle system on this object or below it, so the system has to be added to
    // the same root.
    root.addComponent<RemoveWhenPlayed>();
  }});
}

}  // namespace content
