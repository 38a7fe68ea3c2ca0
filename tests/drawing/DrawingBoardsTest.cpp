// The pointer followers and the small drawing boards: the follower 70 pixels under the pointer, the
// trail holder on a world node's screen point, mouse slices at a fixed depth, the triangle board and
// the yellow-to-red line.

#include <gtest/gtest.h>

#include <memory>

#include "drawing/DrawQuilloBoardGL.h"
#include "drawing/FollowMouse.h"
#include "drawing/LineRenderDrawBoard.h"
#include "drawing/MouseTrailManager.h"
#include "drawing/SliceDrawer.h"
#include "engine/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// Exercises each component in a fresh scene that starts with just a tagged camera. A test sets up
// objects and fields, queues pointer events on the scene's input where it needs them, ticks 0.02 s
// at a time, and reads the outcome from transforms, line points or the triangle batch. Queued
// events need a tick before their effect can be checked. Expected points come from the camera's
// own rays or from simple arithmetic on the positions set up.
struct Boards : ::testing::Test {
  engine::MemoryServices services;
  // Built from services, so it must stay declared after them; members are destroyed in reverse
  // order, which lets the services outlive the scene.
  engine::Scene scene{services.services};
  engine::Camera* camera = nullptr;

  void SetUp() override {
    engine::GameObject* cam = scene.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition(Vec3(0.f, 1.f, -10.f));
    camera = cam->addComponent<engine::Camera>();
  }
  void frame() { scene.tick(0.02f); }
  void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
  }
};

}  // namespace

TEST_F(Boards, TheFollowerStandsSeventyPixelsUnderThePointer) {
  engine::GameObject* o = scene.createObject("Follower");
  o->addComponent<FollowMouse>();
  scene.input().mouseMove({400.f, 900.f});
  frame();
  // Only y is shifted, 900 - 70 = 830; x passes straight through and z is 0.
  EXPECT_EQ(o->transform().position(), Vec3(400.f, 830.f, 0.f));
}

TEST_F(Boards, TheTrailHolderSitsOnItsNodesScreenPoint) {
  engine::GameObject* node = scene.createObject("Node");
  node->transform().setPosition(Vec3(0.f, 1.f, 0.f));  // straight ahead of the camera, 10 away
  engine::GameObject* holder = scene.createObject("TrailHolder");
  holder->addComponent<engine::TrailRenderer>();
  auto* manager = holder->addComponent<MouseTrailManager>();
  manager->drawUiGobj = node;
  frame();
  EXPECT_TRUE(manager->m_CollectTrail);
  const Vec2 screen = scene.input().screenSize();
  // The node shares the camera's x and y, so it projects to the middle of the screen. The z value
  // carries its distance from the camera, 0 - (-10) = 10.
  expectNear(holder->transform().position(), Vec3(0.5f * screen.x, 0.5f * screen.y, 10.f));
}

TEST_F(Boards, ASliceRunsFromThePressToTheReleaseAtItsDepthAndFalls) {
  engine::GameObject* cam = &camera->gameObject();
  auto* slicer = cam->addComponent<SliceDrawer>();
  slicer->lineWdth = 0.2f;
  frame();
  scene.input().mouseUp({100.f, 100.f});  // a release without a press draws nothing
  frame();
  EXPECT_EQ(scene.find("Slice"), nullptr);
  const Vec2 a(300.f, 800.f), b(800.f, 1100.f);
  scene.input().mouseDown(a);
  // Press and release get a tick each, so that the pending start point can be seen between them.
  frame();
  ASSERT_TRUE(slicer->lineStartPoint);
  scene.input().mouseUp(b);
  frame();
  EXPECT_FALSE(slicer->lineStartPoint);
  engine::GameObject* slice = scene.find("Slice");
  ASSERT_NE(slice, nullptr);
  auto* line = slice->getComponent<engine::LineRenderer>();
  ASSERT_NE(line, nullptr);
  // A copy, taken before the ticks below let the slice fall.
  const std::vector<Vec3> pts = line->worldPoints();
  ASSERT_EQ(pts.size(), 2u);
  // Depth is measured along the pointer's ray, not along the camera's forward axis. The first
  // check takes the distance from the ray's origin, the second the exact point on the release ray.
  EXPECT_NEAR(glm::distance(camera->screenPointToRay(a).origin, pts[0]), slicer->depth, 1e-3f);
  expectNear(pts[1], camera->screenPointToRay(b).at(slicer->depth));
  EXPECT_EQ(line->startWidth, 0.2f);
  EXPECT_EQ(line->endWidth, 0.2f);
  ASSERT_NE(slice->getComponent<engine::Rigidbody>(), nullptr);
  const float y0 = slice->transform().position().y;
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_LT(slice->transform().position().y, y0);  // the line falls with its body
  // The handle turns false once the object is destroyed, whereas the raw pointer would dangle.
  // With the ten ticks above, 270 * 0.02 = 5.4 s pass before the check.
  engine::Handle<engine::GameObject> h(slice);
  for (int i = 0; i < 260; ++i) frame();
  EXPECT_FALSE(h);  // and is gone after its lifetime
}

TEST_F(Boards, TheBoardDrawsOneGreenTriangleForEveryThreeConsecutivePoints) {
  auto* board = scene.createObject("Board")->addComponent<DrawQuilloBoardGL>();
  // Must be set before the tick, because the points checked below are laid out from it.
  board->startPoint = Vec3(1.f, 2.f, 3.f);
  frame();
  ASSERT_EQ(board->tmplist.size(), 11u);
  EXPECT_EQ(board->tmplist.front(), Vec3(1.f, 2.f, 3.f));
  // With S = (1, 2, 3) the expected values imply L = 4 and W = 0.5: 1 + 4 = 5, 2 - 4 = -2, 1 + 8 -
  // 0.5 = 8.5 and 2 + 0.5 = 2.5.
  EXPECT_EQ(board->tmplist[2], Vec3(5.f, -2.f, 3.f));   // (S.x + L, S.y - L)
  EXPECT_EQ(board->tmplist[4], Vec3(8.5f, 2.f, 3.f));   // (S.x + 2L - W, S.y)
  EXPECT_EQ(board->tmplist[9], Vec3(9.f, 2.5f, 3.f));   // (S.x + 2L, S.y + W)
  EXPECT_EQ(board->tmplist.back(), board->tmplist.front());
  engine::ImmediateBatch batch;
  board->onRenderObject(batch);
  // Triangles overlap, each starting one point after the last, so 11 points give 11 - 2 = 9
  // triangles of 3 vertices.
  ASSERT_EQ(batch.triangles.size(), 9u * 3u);
  for (const auto& v : batch.triangles) EXPECT_EQ(v.color, DrawQuilloBoardGL::kGreen);
  // Vertex 3 opens the second triangle, which therefore starts at point 1 rather than point 3.
  EXPECT_EQ(batch.triangles[3].position, board->tmplist[1]);
  const auto material = board->lineMaterial;
  ASSERT_TRUE(material);
  EXPECT_TRUE(material->unlit);
  EXPECT_TRUE(material->transparent);
  board->onRenderObject(batch);
  EXPECT_EQ(board->lineMaterial, material);  // made once
}

TEST_F(Boards, TheLineBoardDrawsThreeUnitsYellowToRedWidening) {
  engine::GameObject* o = scene.createObject("LineBoard");
  o->transform().setPosition(Vec3(2.f, 0.f, 1.f));
  auto* board = o->addComponent<LineRenderDrawBoard>();
  frame();
  ASSERT_TRUE(board->line1);
  const engine::LineRenderer& line = *board->line1;
  // The points include the object's position: the line starts at x = 2 and ends at 2 + 3 = 5, with
  // y and z unchanged.
  EXPECT_EQ(line.worldPoints(), (std::vector<Vec3>{Vec3(2.f, 0.f, 1.f), Vec3(5.f, 0.f, 1.f)}));
  EXPECT_EQ(line.startWidth, 5.f);
  EXPECT_EQ(line.endWidth, 10.f);
  // Green is the channel that tells yellow from red, so it alone is checked here, with some slack.
  EXPECT_GT(line.startColor.y, 0.9f);  // yellow
  EXPECT_EQ(line.endColor, engine::Vec4(1.f, 0.f, 0.f, 1.f));
}
