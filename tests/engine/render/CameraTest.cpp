/*
 * Checks that the camera's conversions between world, screen and ray agree with each other and
 * with its projection matrix. The parameterized fixture builds one tagged camera per case, and its
 * tests go through a conversion and back rather than comparing against stored results. The plain
 * tests cover axis directions, the choice of the main camera and degenerate settings. Pixel
 * numbers assume the scene's initial screen of 1080 by 1920, with y growing upwards.
 */
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

struct CameraCase {
  // Becomes the test's name suffix, which GoogleTest requires to be unique and alphanumeric.
  const char* name;
  bool orthographic;
  Vec3 position;
  // Angles in degrees.
  Vec3 euler;
};

class CameraRoundTrip : public ::testing::TestWithParam<CameraCase> {
 protected:
  MemoryServices services;
  Scene scene{services.services};
  Camera* cam = nullptr;

  void SetUp() override {
    const CameraCase& c = GetParam();
    GameObject* obj = scene.createObject("Cam");
    obj->setTag("MainCamera");
    obj->transform().setPosition(c.position);
    obj->transform().setEulerAngles(c.euler);
    cam = obj->addComponent<Camera>();
    cam->orthographic = c.orthographic;
    cam->orthographicSize = 8.f;
  }
};

void expectNear(Vec3 a, Vec3 b, float eps) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST_P(CameraRoundTrip, ScreenPointsComeBackToTheSameWorldPoint) {
  // The third component is depth along the camera's forward axis, not distance from the camera.
  // The points cover the centre, two opposite screen corners and a depth of only 0.5.
  const Vec3 screens[] = {{540.f, 960.f, 10.f}, {0.f, 0.f, 3.f}, {1080.f, 1920.f, 25.f}, {100.f, 1500.f, 0.5f}};
  for (Vec3 s : screens) {
    Vec3 w = cam->screenToWorld(s);
    expectNear(cam->worldToScreen(w), s, 0.01f);  // a hundredth of a pixel
  }
  const Vec3 worlds[] = {{0.f, 0.f, 0.f}, {3.f, -2.f, 7.f}, {-5.f, 4.f, 20.f}};
  for (Vec3 w : worlds) {
    Vec3 s = cam->worldToScreen(w);
    if (s.z <= 0.f) continue;  // behind the camera
    // The tolerance grows with distance from the origin: (-5, 4, 20) has length 21 and may be off
    // by 0.021, while the origin itself keeps the floor of 0.001.
    expectNear(cam->screenToWorld(s), w, 1e-3f * std::max(1.f, glm::length(w)));
  }
}

TEST_P(CameraRoundTrip, RayThroughAScreenPointMeetsItsWorldPoints) {
  const Vec2 points[] = {{540.f, 960.f}, {10.f, 1900.f}, {1000.f, 30.f}};
  Vec3 forward = cam->transform().forward();
  for (Vec2 p : points) {
    Ray ray = cam->screenPointToRay(p);
    EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-5f);
    EXPECT_GT(glm::dot(ray.direction, forward), 0.f);
    // The ray starts on the near plane rather than at the camera's position, so the depth of its
    // origin equals nearClipPlane.
    EXPECT_NEAR(cam->worldToScreen(ray.origin).z, cam->nearClipPlane, 1e-3f);
    for (float depth : {2.f, 15.f}) {
      Vec3 w = cam->screenToWorld({p.x, p.y, depth});
      // The direction has unit length, so its dot product with this offset is the distance
      // travelled along the ray. Whatever that leaves over is the sideways error.
      Vec3 toPoint = w - ray.origin;
      // The world point lies on the ray: no sideways offset.
      Vec3 along = ray.direction * glm::dot(toPoint, ray.direction);
      expectNear(toPoint, along, 1e-3f * depth);
    }
  }
}

TEST_P(CameraRoundTrip, ProjectionMatrixAgreesWithScreenPositions) {
  Vec3 w = cam->screenToWorld({300.f, 1200.f, 12.f});
  Vec4 clip = cam->viewProjection() * Vec4(w, 1.f);
  // The perspective divide brings the point into the -1 to 1 range. Screen (300, 1200) should give
  // x = -0.444 and y = 0.25, which the lines below map back to pixels.
  Vec3 ndc = Vec3(clip) / clip.w;
  EXPECT_NEAR((ndc.x * 0.5f + 0.5f) * 1080.f, 300.f, 0.05f);
  EXPECT_NEAR((ndc.y * 0.5f + 0.5f) * 1920.f, 1200.f, 0.05f);
  EXPECT_GT(ndc.z, -1.f);
  EXPECT_LT(ndc.z, 1.f);
}

INSTANTIATE_TEST_SUITE_P(Cameras, CameraRoundTrip,
                         ::testing::Values(CameraCase{"Level", false, {0, 0, 0}, {0, 0, 0}},
                                           CameraCase{"LookingDown", false, {2, 10, -8}, {40, 20, 0}},
                                           CameraCase{"Rolled", false, {-3, 1, 2}, {10, 200, 15}},
                                           CameraCase{"Orthographic", true, {0, 5, -5}, {30, 0, 0}},
                                           CameraCase{"OrthographicTurned", true, {1, 2, 3}, {0, 90, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, LooksAlongItsForwardWithRightAndUpOnScreen) {
  MemoryServices services;
  Scene scene{services.services};
  GameObject* obj = scene.createObject("Cam");
  Camera* cam = obj->addComponent<Camera>();
  Vec3 centre = cam->worldToScreen({0.f, 0.f, 10.f});
  EXPECT_NEAR(centre.x, 540.f, 1e-3f);
  EXPECT_NEAR(centre.y, 960.f, 1e-3f);
  EXPECT_NEAR(centre.z, 10.f, 1e-5f);
  EXPECT_GT(cam->worldToScreen({1.f, 0.f, 10.f}).x, 540.f);
  EXPECT_GT(cam->worldToScreen({0.f, 1.f, 10.f}).y, 960.f);
  // Yawed +90 degrees, the camera looks along +x.
  obj->transform().setEulerAngles({0.f, 90.f, 0.f});
  // Depth follows the new forward axis, so a point 7 units along +x is now 7 deep.
  EXPECT_NEAR(cam->worldToScreen({7.f, 0.f, 0.f}).z, 7.f, 1e-4f);
  // A wider screen widens the view.
  scene.input().setScreenSize({1920.f, 1080.f});
  EXPECT_NEAR(cam->aspect(), 1920.f / 1080.f, 1e-5f);
}

TEST(Camera, MainIsTheFirstActiveEnabledCameraTaggedMainCamera) {
  MemoryServices services;
  Scene scene{services.services};
  scene.createObject("Untagged")->addComponent<Camera>();
  EXPECT_EQ(Camera::main(scene), nullptr);
  GameObject* a = scene.createObject("A");
  a->setTag("MainCamera");
  Camera* ca = a->addComponent<Camera>();
  GameObject* b = scene.createObject("B");
  b->setTag("MainCamera");
  Camera* cb = b->addComponent<Camera>();
  EXPECT_EQ(Camera::main(scene), ca);
  ca->setEnabled(false);
  EXPECT_EQ(Camera::main(scene), cb);
  // Enabled again before its object is deactivated, so the next check depends on the object's
  // active flag alone.
  ca->setEnabled(true);
  a->setActive(false);
  EXPECT_EQ(Camera::main(scene), cb);
  b->setActive(false);
  EXPECT_EQ(Camera::main(scene), nullptr);
}

TEST(Camera, DegenerateSettingsStayFinite) {
  MemoryServices services;
  Scene scene{services.services};
  Camera* cam = scene.createObject("Cam")->addComponent<Camera>();
  cam->fieldOfView = 0.f;
  cam->nearClipPlane = -1.f;
  cam->farClipPlane = -5.f;
  // A zero-sized screen leaves width over height undefined, on top of a zero field of view and a
  // far plane behind the near one. The test asks only for finite numbers, not for a useful
  // picture.
  scene.input().setScreenSize({0.f, 0.f});
  Vec3 s = cam->worldToScreen({0.f, 0.f, 0.f});
  Ray r = cam->screenPointToRay({5.f, 5.f});
  Mat4 p = cam->projectionMatrix();
  EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z));
  EXPECT_TRUE(std::isfinite(r.direction.x) && std::isfinite(glm::length(r.direction)));
  EXPECT_TRUE(std::isfinite(p[0][0]) && std::isfinite(p[2][2]));
}
