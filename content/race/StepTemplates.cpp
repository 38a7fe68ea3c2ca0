#include "content/race/StepTemplates.h"

#include "drawing/DrawStep.h"
#include "drawing/JumpDrawStep.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"

namespace content {

namespace {

using engine::Vec3;
using engine::Vec4;

const Vec4 kStepColour{0.96f, 0.78f, 0.35f, 1.f};
const Vec4 kEndColour{1.f, 0.55f, 0.25f, 1.f};
/// The end step's jump volume (world units): a small box just behind and around the top of the ramp,
/// reached only by a runner that has climbed to the end step.
const Vec3 kJumpVolume{1.2f, 0.7f, 0.7f};
const Vec3 kJumpVolumeCentre{0.f, 0.15f, -0.3f};

void buildStep(engine::GameObject& o, Vec4 colour) {
  o.setTag("Stair");
  // A unit box scaled to the step: its height measure (box height x z scale) is the edge length.
  o.transform().setLocalScale(Vec3(kStepWidth, kStepEdge, kStepEdge));
  o.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Box, colour);
  o.addComponent<engine::BoxCollider>(Vec3(1.f))
      ->setMaterial({.staticFriction = 0.f, .dynamicFriction = 0.f,
                     .frictionCombine = engine::PhysicMaterialCombine::Minimum});
  o.addComponent<DrawStep>()->destroyDelayTime = kStepLifetime;
}

}  // namespace

StepTemplates stepTemplates(engine::Scene& scene) {
  StepTemplates t;
  t.step = scene.findTemplate("Step");
  t.endStep = scene.findTemplate("EndStep");
  if (!t.step) t.step = scene.addTemplate({"Step", [](engine::GameObject& o) { buildStep(o, kStepColour); }});
  if (!t.endStep)
    t.endStep = scene.addTemplate({"EndStep", [](engine::GameObject& o) {
                                     buildStep(o, kEndColour);
                                     engine::GameObject* zone = o.scene().createObject("JumpZone", &o);
                                     // The parent's scale is undone so the volume is in world units.
                                     const Vec3 unscale(1.f / kStepWidth, 1.f / kStepEdge, 1.f / kStepEdge);
                                     zone->transform().setLocalScale(kJumpVolume * unscale);
                                     zone->transform().setLocalPosition(kJumpVolumeCentre * unscale);
                                     zone->addComponent<engine::BoxCollider>(Vec3(1.f))->setIsTrigger(true);
                                     zone->addComponent<JumpDrawStep>();
                                   }});
  return t;
}

}  // namespace content
