/*
 * Checks how the scene's renderers are divided into opaque batches, sorted transparent meshes and
 * effects, and in which order each group comes out. The fixture keeps one camera at the origin
 * looking along +z, so the z given to mesh() is also the depth in front of it. frame() builds the
 * list directly from the RenderWorld without ticking the scene, so changes made just before it
 * already count.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

struct Frame : ::testing::Test {
  MemoryServices services;
  Scene scene{services.services};
  Camera* cam = nullptr;

  void SetUp() override {
    GameObject* c = scene.createObject("Cam");
    c->setTag("MainCamera");
    cam = c->addComponent<Camera>();  // at the origin looking along +z
  }
  MeshRenderer* mesh(PrimitiveType type, Vec4 colour, float z) {
    GameObject* o = scene.createObject("Mesh");
    o->transform().setPosition({0.f, 0.f, z});
    return o->addComponent<MeshRenderer>(type, colour);
  }
  DrawList frame() { return buildDrawList(scene.system<RenderWorld>(), *cam); }
};

}  // namespace

TEST_F(Frame, EqualMeshesShareOneBatchWhateverTheirColoursNearestFirst) {
  mesh(PrimitiveType::Box, {1, 0, 0, 1}, 9.f);
  mesh(PrimitiveType::Box, {0, 1, 0, 1}, 3.f);
  mesh(PrimitiveType::Sphere, {0, 0, 1, 1}, 5.f);
  // Being two-sided keeps this box out of the batch of the other two, although all three share the
  // same mesh.
  mesh(PrimitiveType::Box, {0, 0, 1, 1}, 6.f)->material->doubleSided = true;
  DrawList list = frame();
  ASSERT_EQ(list.opaque.size(), 3u);  // boxes, the sphere, the two-sided box
  const MeshBatch& boxes = list.opaque[0];
  ASSERT_EQ(boxes.items.size(), 2u);
  EXPECT_EQ(boxes.mesh, Mesh::primitive(PrimitiveType::Box));
  // The green box at z = 3 comes before the red one at 9, although it was added later.
  EXPECT_EQ(boxes.items[0].color, Vec4(0, 1, 0, 1));
  EXPECT_LT(boxes.items[0].distance, boxes.items[1].distance);
  EXPECT_TRUE(list.opaque[2].doubleSided);
  EXPECT_TRUE(list.sorted.empty());
  // Counts meshes rather than batches: 2 + 1 + 1.
  EXPECT_EQ(list.meshCount(), 4);
}

TEST_F(Frame, TransparentMeshesComeBackToFrontWithinTheirQueues) {
  // An alpha of 0.5 sends a quad to the sorted list, while the box below with alpha 1 goes to the
  // opaque one.
  MeshRenderer* nearGlass = mesh(PrimitiveType::Quad, {1, 1, 1, 0.5f}, 2.f);
  MeshRenderer* farGlass = mesh(PrimitiveType::Quad, {1, 1, 1, 0.5f}, 8.f);
  MeshRenderer* overlay = mesh(PrimitiveType::Quad, {1, 1, 1, 0.5f}, 20.f);
  overlay->material->renderQueue = 4000;
  mesh(PrimitiveType::Box, {1, 1, 1, 1}, 5.f);
  DrawList list = frame();
  ASSERT_EQ(list.sorted.size(), 3u);
  EXPECT_EQ(list.sorted[0].renderer, farGlass);
  EXPECT_EQ(list.sorted[1].renderer, nearGlass);
  EXPECT_EQ(list.sorted[2].renderer, overlay);  // a later queue draws later however far it is
  EXPECT_FLOAT_EQ(list.sorted[0].color.w, 0.5f);
  ASSERT_EQ(list.opaque.size(), 1u);
}

TEST_F(Frame, EffectsAreSortedAndInactiveRenderersLeftOut) {
  GameObject* a = scene.createObject("Near");
  a->transform().setPosition({0.f, 0.f, 2.f});
  auto* nearFx = a->addComponent<ParticleSystem>();
  GameObject* b = scene.createObject("Far");
  auto* line = b->addComponent<LineRenderer>();
  // The object itself stays at the origin, so the line sorts as the farther effect only if its
  // depth comes from its points.
  line->points = {{-1.f, 0.f, 10.f}, {1.f, 0.f, 10.f}};
  mesh(PrimitiveType::Box, {1, 1, 1, 1}, 4.f)->setEnabled(false);
  GameObject* hidden = scene.createObject("Hidden");
  hidden->addComponent<LineRenderer>();
  hidden->setActive(false);
  DrawList list = frame();
  ASSERT_EQ(list.effects.size(), 2u);
  EXPECT_EQ(list.effects[0], line);
  EXPECT_EQ(list.effects[1], nearFx);
  EXPECT_EQ(list.meshCount(), 0);
}

TEST_F(Frame, MeshesOutsideTheViewAreNotDrawnButOpaqueOnesStayForShadows) {
  mesh(PrimitiveType::Box, {1, 1, 1, 1}, 5.f);
  MeshRenderer* behind = mesh(PrimitiveType::Box, {1, 1, 1, 1}, -5.f);
  mesh(PrimitiveType::Box, {1, 1, 1, 0.5f}, -5.f);  // transparent, behind
  MeshRenderer* edge = mesh(PrimitiveType::Box, {1, 1, 1, 1}, 5.f);
  // Its centre is out of the view to the right, but a corner reaches in.
  float halfWidth = 5.f * std::tan(glm::radians(cam->fieldOfView * 0.5f)) * cam->aspect();
  edge->transform().setPosition({halfWidth + 0.4f, 0.f, 5.f});
  DrawList list = frame();
  ASSERT_EQ(list.opaque.size(), 1u);
  // The box behind the camera keeps its place in the batch with visible set to false, so the batch
  // holds three items while meshCount() reports two.
  ASSERT_EQ(list.opaque[0].items.size(), 3u);
  for (const MeshDraw& d : list.opaque[0].items) EXPECT_EQ(d.visible, d.renderer != behind);
  EXPECT_TRUE(list.sorted.empty());
  EXPECT_EQ(list.meshCount(), 2);
  EXPECT_FALSE(inView(cam->viewProjection(), {{0.f, 0.f, 2000.f}, Vec3(1.f)}));  // past the far plane
}
