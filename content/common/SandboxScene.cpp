/*
 * Builds a demo stage in one pass: camera and sun, solid scenery, clickable boxes, a runner,
 * effects, and a slider. The small helpers at the top make the meshes, colliders, sparks and
 * animation graph, and the builder places them. After the build two things drive the scene: clicks
 * reach SandboxBox, which looks up its neighbouring components, and the slider's callback changes
 * the runner's animation speed. The runner's circle, its start and the painted track share one
 * radius, written out in several places.
 */
#include "content/common/SandboxScene.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Labels.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widgets.h"

namespace content {

namespace {

using namespace engine;

constexpr float kKickSpeed = 7.5f;   // upward speed of a clicked box (m/s)
constexpr float kRunSpeed = 4.f;     // the capsule's root motion (m/s)
// The radius is speed over turn rate in radians: 4 / (90 * pi / 180) = 4 / 1.571 = 2.55 m. The
// runner's start and the track line use 2.55 as a literal, so change them together with these two.
constexpr float kRunTurn = 90.f;     // and its turn (degrees per second): a circle of about 2.5 m

const Vec4 kFloorColour{0.36f, 0.66f, 0.32f, 1.f};
// The click handler and the box loop both write the table's length out as 5, so a colour added or
// removed here means changing them as well.
const Vec4 kBoxColours[] = {{0.98f, 0.55f, 0.10f, 1.f}, {0.92f, 0.22f, 0.26f, 1.f}, {0.20f, 0.52f, 0.95f, 1.f},
                            {0.98f, 0.85f, 0.20f, 1.f}, {0.62f, 0.35f, 0.85f, 1.f}};

/// A box on a physics body: a click or tap on it knocks it up with a spin, a new colour, a burst
/// of confetti and its sound.
class SandboxBox : public Component {
 public:
  // Every part is looked up and tested, so the crates, which have no sparks or sound, still jump
  // and change colour.
  void onMouseClick() override {
    Random& r = scene().random();
    if (auto* body = gameObject().getComponent<Rigidbody>()) {
      // The velocity is set rather than added, so quick repeated clicks do not pile up speed, and
      // heavy and light boxes leave at the same upward speed.
      body->setVelocity({r.range(-1.5f, 1.5f), kKickSpeed, r.range(-1.5f, 1.5f)});
      body->setAngularVelocity({r.range(-4.f, 4.f), r.range(-6.f, 6.f), r.range(-4.f, 4.f)});
    }
    if (auto* renderer = gameObject().getComponent<MeshRenderer>())
      renderer->ownMaterial().color = kBoxColours[static_cast<size_t>(r.range(0, 5))];
    if (auto* sparks = gameObject().getComponentInChildren<ParticleSystem>()) {
      // Stopping first lets a second click within the 0.3 s effect start the burst again.
      sparks->stop(true);
      sparks->play();
    }
    if (auto* source = gameObject().getComponent<AudioSource>()) source->play();
  }
};

// Run starts true, so the condition from Idle to Running holds at once and no script has to set
// the runner off.
std::shared_ptr<AnimatorGraph> runnerGraph() {
  auto g = std::make_shared<AnimatorGraph>();
  g->addBool("Run", true);
  g->addState("Idle", {.length = 1.f});
  AnimClip run{.length = 0.5f, .rootVelocity = {0.f, 0.f, kRunSpeed}, .rootTurnSpeed = kRunTurn};
  // A bob and a lean: two strides a cycle.
  run.pose = [](GameObject& body, float t) {
    // The child is found by name, so this must match the name the builder gives the capsule;
    // without a match the pose does nothing.
    if (Transform* figure = body.transform().find("Figure")) {
      float s = std::sin(t * 6.2831853f * 2.f);
      // The pose overwrites the position, so the figure's base height of 1 is repeated here. The
      // absolute value gives two bobs per sine period, from 1 to 1.12, while the signed lean sways
      // once, between -14 and -6 degrees.
      figure->setLocalPosition({0.f, 1.f + 0.12f * std::fabs(s), 0.f});
      figure->setLocalEulerAngles({8.f, 0.f, -10.f + 4.f * s});
    }
  };
  g->addState("Running", run);
  g->addTransition("Idle", "Running").when("Run", true);
  g->addTransition("Running", "Idle").when("Run", false);
  return g;
}

GameObject* makeMesh(Scene& scene, const char* name, PrimitiveType type, Vec4 colour, Vec3 position, Vec3 scale,
                     GameObject* parent = nullptr) {
  GameObject* obj = scene.createObject(name, parent);
  obj->transform().setLocalPosition(position);
  obj->transform().setLocalScale(scale);
  obj->addComponent<MeshRenderer>(type, colour);
  return obj;
}

/// A mesh with the collider of its shape (static unless given a body).
GameObject* makeSolid(Scene& scene, const char* name, PrimitiveType type, Vec4 colour, Vec3 position, Vec3 scale,
                      float mass = 0.f) {
  GameObject* obj = makeMesh(scene, name, type, colour, position, scale);
  switch (type) {
    case PrimitiveType::Sphere: obj->addComponent<SphereCollider>(0.5f); break;
    case PrimitiveType::Capsule:
    // Cylinders borrow the capsule's collider, 0.5 in radius and 2 tall before the object's scale.
    case PrimitiveType::Cylinder: obj->addComponent<CapsuleCollider>(0.5f, 2.f); break;
    default: obj->addComponent<BoxCollider>(); break;
  }
  // Zero mass marks scenery: no body is added, so the floor, pillar and glass stay where they are
  // put.
  if (mass > 0.f) obj->addComponent<Rigidbody>()->setMass(mass);
  return obj;
}

// The emitter sits on a child object, where the click handler's search through the children finds
// it. It neither plays on its own nor emits at a steady rate, so the 40 particles at time 0 are
// all that one play gives.
ParticleSystem* sparks(GameObject& on, Vec4 colour) {
  GameObject* fx = on.scene().createObject("Sparks", &on);
  auto* ps = fx->addComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->duration = 0.3f;
  ps->rateOverTime = 0.f;
  ps->bursts = {{0.f, 40}};
  ps->shape = EmitterShape::Sphere;
  ps->radius = 0.3f;
  ps->startSpeed = {2.f, 6.f};
  ps->startLifetime = {0.4f, 0.9f};
  ps->startSize = {0.12f, 0.25f};
  ps->startColor = colour;
  ps->gravityModifier = 0.6f;
  ps->look = ParticleLook::Square;
  ps->randomColors = {colour, Vec4(1.f, 0.95f, 0.6f, 1.f), Vec4(1.f)};
  return ps;
}

}  // namespace

// The settings are ignored, so level, autoplay and look change nothing in this builder. The empty
// probe gives the runners no state, level, coins or sound read-outs.
SceneProbe buildSandboxScene(Scene& scene, const SceneSettings&) {
  scene.beginBuild();
  RenderWorld& world = scene.system<RenderWorld>();
  world.ambient = {0.46f, 0.5f, 0.6f};

  GameObject* camObj = scene.createObject("Main Camera");
  camObj->setTag("MainCamera");
  camObj->transform().setPosition({0.f, 11.f, -3.5f});
  // The aim is taken from where the camera stands, so the position has to be set first.
  camObj->transform().lookAt({0.f, 0.f, 7.f});
  auto* cam = camObj->addComponent<Camera>();
  cam->fieldOfView = 62.f;
  cam->farClipPlane = 300.f;
  cam->backgroundColor = {0.55f, 0.76f, 0.95f, 1.f};

  GameObject* sunObj = scene.createObject("Sun");
  sunObj->transform().setEulerAngles({52.f, -35.f, 0.f});
  auto* sun = sunObj->addComponent<Light>();
  sun->intensity = 0.95f;
  sun->shadowStrength = 0.75f;

  // The centre lies half a thickness down, which puts the top at y = 0, and the other heights are
  // measured from there. The floor reaches x = 5.5 on both sides, where the rim begins (5.7 -
  // 0.2).
  makeSolid(scene, "Floor", PrimitiveType::Box, kFloorColour, {0.f, -0.25f, 6.f}, {11.f, 0.5f, 30.f});
  // A rim of darker tiles around the stage.
  for (int side = -1; side <= 1; side += 2)
    makeSolid(scene, "Rim", PrimitiveType::Box, {0.28f, 0.5f, 0.26f, 1.f}, {side * 5.7f, 0.f, 6.f}, {0.4f, 0.6f, 30.f});

  auto knock = sounds::woodKnock();
  // Falling boxes: a row dropped from different heights, one big orange one in the middle.
  for (int i = 0; i < 9; ++i) {
    // The remainders below scatter the row so that neighbours differ in height and depth. The big
    // box, i = 4, starts at x 0, y 3 + 28 % 5 = 6, z 3 + 2 * 1.3 = 5.6; its neighbour i = 5 starts
    // at x 1, y 3, z 4.3. That matters because the big box is 1.8 wide and the spacing is only 1.
    float x = -4.f + 1.f * static_cast<float>(i);
    float size = i == 4 ? 1.8f : 0.8f;
    Vec4 colour = i == 4 ? kBoxColours[0] : kBoxColours[static_cast<size_t>(i % 5)];
    // Mass is the volume, so all boxes have one density: 0.512 for the small ones, 5.832 for the
    // big one.
    GameObject* box = makeSolid(scene, "Box", PrimitiveType::Box, colour,
                                {x, 3.f + static_cast<float>((i * 7) % 5), 3.f + static_cast<float>((i * 5) % 3) * 1.3f},
                                Vec3(size), size * size * size);
    box->transform().setEulerAngles({0.f, static_cast<float>(i * 23 % 90), 0.f});
    box->addComponent<SandboxBox>();
    box->addComponent<AudioSource>(i == 4 ? sounds::thud() : knock);
    // The sparks take the starting colour and keep it when a click recolours the box.
    sparks(*box, colour);
  }
  // A stack of crates at the back, to be knocked over.
  for (int i = 0; i < 3; ++i) {
    // Centres at 0.5, 1.5 and 2.5 with edges of 1 make the crates touch without overlapping, the
    // lowest on the floor.
    GameObject* crate = makeSolid(scene, "Crate", PrimitiveType::Box, {0.72f, 0.52f, 0.32f, 1.f},
                                  {3.5f, 0.5f + static_cast<float>(i), 12.f}, Vec3(1.f), 1.f);
    crate->transform().setEulerAngles({0.f, static_cast<float>(i) * 17.f, 0.f});
    crate->addComponent<SandboxBox>();
  }
  // Scaled by 1.5, the 2-unit shape is 3 tall and stands from 0 to 3. The ball's centre at 3.6,
  // less its radius of 0.6, rests exactly on top.
  makeSolid(scene, "Pillar", PrimitiveType::Cylinder, {0.85f, 0.85f, 0.9f, 1.f}, {-3.5f, 1.5f, 12.f}, {1.f, 1.5f, 1.f});
  makeSolid(scene, "Ball", PrimitiveType::Sphere, {0.95f, 0.3f, 0.55f, 1.f}, {-3.5f, 3.6f, 12.f}, Vec3(1.2f));
  GameObject* glass = makeSolid(scene, "Glass", PrimitiveType::Box, {0.6f, 0.85f, 1.f, 0.35f}, {0.f, 1.25f, 14.f},
                               {4.f, 2.5f, 0.2f});
  glass->getComponent<MeshRenderer>()->material->doubleSided = true;

  // The runner: a capsule on root motion, with a trail.
  GameObject* runner = scene.createObject("Runner");
  // This is the circle's leftmost point, 2.55 from its centre at x 0, z 9. The tangent there is
  // +z, the direction of the clip's root velocity, so an unturned runner starts along the track.
  runner->transform().setPosition({-2.55f, 0.f, 9.f});
  GameObject* figure = makeMesh(scene, "Figure", PrimitiveType::Capsule, {0.2f, 0.45f, 0.95f, 1.f}, {0.f, 1.f, 0.f},
                                {0.7f, 0.6f, 0.7f}, runner);
  makeMesh(scene, "Visor", PrimitiveType::Box, {0.1f, 0.1f, 0.15f, 1.f}, {0.f, 0.45f, 0.33f}, {0.55f, 0.25f, 0.25f}, figure);
  runner->addComponent<Animator>(runnerGraph());
  // The trail hangs from the runner, not the figure, so the pose's bob and lean do not shake it.
  GameObject* feet = scene.createObject("TrailPoint", runner);
  feet->transform().setLocalPosition({0.f, 0.35f, 0.f});
  auto* trail = feet->addComponent<TrailRenderer>();
  trail->time = 0.9f;
  trail->startWidth = 0.6f;
  trail->startColor = {0.35f, 0.85f, 1.f, 0.85f};
  trail->endColor = {0.2f, 0.4f, 1.f, 0.f};
  trail->material = Material::make(Vec4(1.f), true);

  // A fountain of light that never stops.
  GameObject* fountain = scene.createObject("Fountain");
  fountain->transform().setPosition({-3.2f, 0.f, 8.f});
  auto* fx = fountain->addComponent<ParticleSystem>();
  fx->looping = true;
  fx->duration = 2.f;
  // With lifetimes of 0.8 to 1.3 s, 90 a second keeps roughly 72 to 117 particles alive.
  fx->rateOverTime = 90.f;
  fx->startSpeed = {4.f, 6.f};
  fx->startLifetime = {0.8f, 1.3f};
  fx->startSize = {0.2f, 0.35f};
  fx->coneAngle = 12.f;
  fx->gravityModifier = 0.8f;
  fx->randomColors = {{1.f, 0.45f, 0.1f, 1.f}, {1.f, 0.8f, 0.15f, 1.f}, {1.f, 0.25f, 0.45f, 1.f}};
  fx->endColorScale = {1.f, 1.f, 1.f, 0.f};
  fx->look = ParticleLook::Disc;
  fx->material = Material::make(Vec4(1.f), true);

  // A track line on the floor and a floating label.
  auto* line = scene.createObject("Track")->addComponent<LineRenderer>();
  // Counting to 48 inclusive gives 49 points, 7.5 degrees apart, the last closing the loop on the
  // first. At i = 12 the point is x 0, z 11.55. The height of 0.03 keeps the line from coinciding
  // with the floor's surface.
  for (int i = 0; i <= 48; ++i) {
    float a = static_cast<float>(i) / 48.f * 6.2831853f;
    line->points.push_back({2.55f * std::cos(a), 0.03f, 9.f + 2.55f * std::sin(a)});
  }
  line->startWidth = line->endWidth = 0.08f;
  line->startColor = {1.f, 1.f, 1.f, 0.8f};
  line->endColor = {1.f, 1.f, 1.f, 0.8f};
  GameObject* sign = scene.createObject("Sign");
  sign->transform().setPosition({0.f, 3.4f, 14.f});
  auto* label = sign->addComponent<TextLabel>("Tap a box!", Vec4(1.f));
  label->characterSize = 1.1f;
  label->bold = true;
  GameObject* flag = scene.createObject("Flag");
  flag->transform().setPosition({-3.5f, 5.f, 12.f});
  auto* sprite = flag->addComponent<SpriteRenderer>();
  sprite->sprite = std::make_shared<Sprite>(
      Sprite{"stripes", Sprite::Shape::Rectangle, {{0.9f, 0.2f, 0.2f, 1.f}, {1.f, 1.f, 1.f, 1.f}, {0.2f, 0.3f, 0.8f, 1.f}}});
  sprite->size = {1.6f, 1.f};


  // Widgets: a slider that sets the runner's pace, and its label.
  GameObject* hud = scene.createObject("Hud");
  GameObject* paceLabel = scene.createObject("PaceLabel", hud);
  paceLabel->addComponent<UiRect>(Vec2(0.5f, 0.f), Vec2(800.f, 80.f), Vec2(0.5f, 0.f))->setAnchoredPosition({0.f, 250.f});
  auto* paceText = paceLabel->addComponent<UiText>("Runner pace 100%", 52.f);
  GameObject* pace = scene.createObject("Pace", hud);
  pace->addComponent<UiRect>(Vec2(0.5f, 0.f), Vec2(760.f, 44.f), Vec2(0.5f, 0.f))->setAnchoredPosition({0.f, 180.f});
  auto* slider = pace->addComponent<UiSlider>();
  slider->interactable = true;
  slider->showHandle = true;
  slider->minValue = 0.f;
  slider->maxValue = 2.f;
  slider->backgroundColor = {0.f, 0.f, 0.f, 0.35f};
  slider->fillColor = {1.f, 0.6f, 0.15f, 1.f};
  // The value is set before the callback is attached, so this runs no callback; the label's text
  // already says 100%.
  slider->setValue(1.f);
  // The callback holds handles and tests them, so moving the slider does nothing to a runner or
  // label that is gone.
  Handle<Animator> runnerAnim = runner->getComponent<Animator>();
  Handle<UiText> paceHandle = paceText;
  slider->onValueChanged = [runnerAnim, paceHandle](float v) {
    if (runnerAnim) runnerAnim->setSpeed(v);
    // Adding 0.5 before the cast rounds to the nearest percent: 0.756 gives 76.1 and shows 76, not
    // 75.
    if (paceHandle) paceHandle->text = "Runner pace " + std::to_string(static_cast<int>(v * 100.f + 0.5f)) + "%";
  };
  scene.endBuild();
  return {};
}

}  // namespace content
