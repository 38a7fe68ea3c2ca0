#include "content/StepTemplates.h"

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
/// The end step's jump volume, relative to the step (the runner enters it from below and behind).
const Vec3 kJumpVolume{1.2f, 3.5f, 2.f};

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
                                     zone->transform().setLocalScale(
                                         Vec3(kJumpVolume.x / kStepWidth, kJumpVolume.y / kStepEdge,
                                              kJumpVolume.z / kStepEdge));
                                     zone->transform().setLocalPosition(Vec3(0.f, -0.5f * kJumpVolume.y / kStepEdge + 0.5f, -0.5f * kJumpVolume.z / kStepEdge));
                                     zone->addComponent<engine::BoxCollider>(Vec3(1.f))->setIsTrigger(true);
                                     zone->addComponent<JumpDrawStep>();
                                   }});
  return t;
}

}  // namespace content
