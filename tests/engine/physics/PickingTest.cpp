/*
 * Checks that pressing and releasing over one collider yields a click callback, for mouse and
 * touch alike, and where the picking ray comes from. The first test installs its own ray provider,
 * while the second relies on a camera tagged MainCamera. Each press and each release gets its own
 * step, so the scene handles them in separate ticks.
 */
#include "PhysicsFixture.h"
#include "engine/render/Camera.h"

using namespace physics_test;

namespace {

TEST_F(PhysicsTest, ClickOnTheSameColliderCallsOnMouseClick) {
  // The boxes are 2 wide, so this one spans x = -1 to 1 and "other" spans 4 to 6.
  GameObject* button = box("button", Vec3(0.f, 0.f, 10.f), Vec3(2.f), false);
  record(button);
  record(box("other", Vec3(5.f, 0.f, 10.f), Vec3(2.f), false));
  // Screen x maps straight to world x for this test.
  scene.system<PhysicsWorld>().setRayProvider(
      [](Vec2 p) { return std::optional<Ray>(Ray{Vec3(p.x, 0.f, 0.f), kForward}); });
  scene.input().mouseDown(Vec2(0.f));
  step();
  scene.input().mouseUp(Vec2(0.5f, 0.f));
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"button.click"}));
  log.clear();
  scene.input().mouseDown(Vec2(0.f));
  step();
  scene.input().mouseUp(Vec2(5.f, 0.f));  // released over another collider
  step();
  scene.input().touchDown(3, Vec2(5.f, 0.f));
  step();
  scene.input().touchUp(3, Vec2(5.f, 0.f));
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"other.click"}));
}

TEST_F(PhysicsTest, ClickRayComesFromTheMainCamera) {
  GameObject* cam = scene.createObject("camera");
  cam->setTag("MainCamera");
  cam->addComponent<Camera>();
  GameObject* target = box("target", Vec3(0.f, 0.f, 10.f), Vec3(2.f), false);
  record(target);
  const Vec2 centre = scene.input().screenSize() * 0.5f;
  scene.input().mouseDown(centre);
  step();
  scene.input().mouseUp(centre);
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"target.click"}));
}

}  // namespace
