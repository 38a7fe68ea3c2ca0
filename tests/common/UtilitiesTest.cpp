/*
 * Checks small helpers on their own: angle and step arithmetic, a rate limiter, spinning
 * components and a screenshot tool. The arithmetic is called directly, while the components run in
 * a bare scene that the test ticks by hand, so elapsed times are known.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "common/MyMath.h"
#include "common/MyVector.h"
#include "common/RepeatDo.h"
#include "common/Rotate.h"
#include "common/RotateObject.h"
#include "common/TakeScreenshotPelun.h"
#include "engine/Random.h"
#include "engine/Scene.h"

using PelunControl::MyMath;
using engine::Vec2;
using engine::Vec3;

TEST(Utilities, AngleHelpers) {
  struct Case {
    Vec2 to;
    double fromTo;
    float isSigned;
  };
  // The two helpers agree off the axes, but AngleSigned gives 0 along an axis where AngleFromTo
  // gives 90, 180 or 270. Equal points give 0 in both.
  for (Case c : {Case{{1, 0}, 0, 0}, Case{{1, 1}, 45, 45}, Case{{0, 1}, 90, 0}, Case{{-1, 1}, 135, 135},
                 Case{{-1, 0}, 180, 0}, Case{{-1, -1}, 225, 225}, Case{{0, -1}, 270, 0}, Case{{1, -1}, 315, 315},
                 Case{{0, 0}, 0, 0}}) {
    EXPECT_NEAR(MyMath::AngleFromTo({0, 0}, c.to), c.fromTo, 1e-9) << c.to.x << "," << c.to.y;
    EXPECT_NEAR(MyMath::AngleSigned({0, 0}, c.to), c.isSigned, 1e-4f) << c.to.x << "," << c.to.y;
  }
  // Only the difference counts: (2, 4) - (3, 3) is (-1, 1), which is 135 degrees.
  EXPECT_NEAR(MyMath::AngleFromTo({3, 3}, {2, 4}), 135, 1e-9);
  EXPECT_NEAR(MyMath::Asin(0.5), 30, 1e-9);
  EXPECT_NEAR(MyMath::sin(30), 0.5, 1e-12);
  EXPECT_NEAR(MyMath::tan(45), 1, 1e-12);
  EXPECT_NEAR(MyMath::Atan(1), 45, 1e-12);
  EXPECT_NEAR(MyMath::toDegree(MyMath::toHudu(123)), 123, 1e-12);
}

TEST(Utilities, HalfRandomIsPlusOrMinusOne) {
  engine::Random r(7);
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) seen.insert(MyMath::GetHalfRan(r));
  // Comparing the whole set shows that both values occur and that 0 does not.
  EXPECT_EQ(seen, (std::set<int>{-1, 1}));
}

TEST(Utilities, MyLerpStepsEachAxisOnItsOwn) {
  // The step is a distance, not a share: x and z move 0.1 towards their goals, and y, only 0.05
  // away, stops on its goal instead of passing it.
  const Vec3 v = MyVector::MyLerp({0, 0, 0}, {1, 0.05f, -2}, 0.1f);
  EXPECT_FLOAT_EQ(v.x, 0.1f);
  EXPECT_FLOAT_EQ(v.y, 0.05f);
  EXPECT_FLOAT_EQ(v.z, -0.1f);
  EXPECT_FLOAT_EQ(MyVector::GetLerpValue(3, 3, 0), 3);
}

TEST(Utilities, RepeatDoLimitsTheRate) {
  RepeatDo r(0.5f);
  EXPECT_FALSE(r.IfCanRun(0.4f));
  // Reaching the interval exactly is enough, and a successful call starts the next wait: after 0.5
  // the next run is due at 1.0, so 0.9 is refused.
  EXPECT_TRUE(r.IfCanRun(0.5f));
  EXPECT_FALSE(r.IfCanRun(0.9f));
  EXPECT_TRUE(r.IfCanRun(1.0f));
  r.SetDoTime(3.f);
  EXPECT_FALSE(r.IfCanRun(3.2f));
}

TEST(Utilities, RepeatDoReadsTheSceneClock) {
  engine::MemoryServices s;
  engine::Scene scene(s.services);
  RepeatDo r(0.5f, &scene.clock());
  EXPECT_FALSE(r.IfCanRun());
  // 30 ticks of 0.02 s make 0.6 s, past the 0.5 s interval; the second call at the same time is
  // refused.
  for (int i = 0; i < 30; ++i) scene.tick(0.02f);
  EXPECT_TRUE(r.IfCanRun());
  EXPECT_FALSE(r.IfCanRun());
  r.SetNowDo();
  EXPECT_FLOAT_EQ(r.doTime, scene.clock().time());
}

TEST(Utilities, SpinnersTurnAboutTheirOwnAxes) {
  engine::MemoryServices s;
  engine::Scene scene(s.services);
  struct Case {
    RotationAxis axis;
    Vec3 expectedEuler;
  };
  // Ten ticks of 0.1 s are one second, so the table holds the turn per second: 30 degrees,
  // backwards about X.
  for (Case c : {Case{RotationAxis::X, {-30, 0, 0}}, Case{RotationAxis::Y, {0, 30, 0}}, Case{RotationAxis::Z, {0, 0, 30}}}) {
    auto* r = scene.createObject("Spin")->addComponent<RotateObject>();
    r->rotationAxis = c.axis;
    for (int i = 0; i < 10; ++i) scene.tick(0.1f);
    const engine::Quat expected = engine::fromEuler(c.expectedEuler);
    EXPECT_LT(engine::angleBetween(r->transform().rotation(), expected), 0.1f);
    scene.destroyNow(&r->gameObject());
  }
  auto* rot = scene.createObject("Rotate")->addComponent<Rotate>();
  rot->speed = 2.f;
  rot->eulerAngles = {0, 10, 0};
  // 10 degrees times a speed of 2 over one second give 20.
  for (int i = 0; i < 10; ++i) scene.tick(0.1f);
  EXPECT_LT(engine::angleBetween(rot->transform().rotation(), engine::fromEuler({0, 20, 0})), 0.1f);
}

TEST(Utilities, ScreenshotToolIsOffInTheGameAndWritesWhereItIsToldWhenOn) {
  engine::MemoryServices s;
  const auto dir = std::filesystem::temp_directory_path() / "tamblo_shot_test";
  std::filesystem::create_directories(dir);
  s.services.dataDir = dir.string();
  engine::Scene scene(s.services);
  auto* tool = scene.createObject("Shot")->addComponent<TakeScreenshotPelun>();
  std::vector<std::string> captured;
  TakeScreenshotPelun::captureScreen = [&](const std::string& path) {
    captured.push_back(path);
    std::ofstream(path, std::ios::binary) << "png";
    return true;
  };
  EXPECT_TRUE(tool->m_IsFeatureDisable);
  scene.input().keyPress("F");
  scene.tick(0.02f);
  EXPECT_TRUE(captured.empty());

  tool->m_IsFeatureDisable = false;
  tool->OnTakeScreenshotButtonPressed();
  scene.tick(0.02f);
  ASSERT_EQ(captured.size(), 1u);
  EXPECT_EQ(captured[0], (dir / "Screenshot0.png").string());
  // One more tick lets the tool read the file back; its bytes then appear in m_Texture.
  scene.tick(0.02f);
  EXPECT_EQ(std::string(tool->m_Texture.begin(), tool->m_Texture.end()), "png");
  // The function is shared by the whole class and refers to this test's local list, so it is
  // cleared before that list goes away.
  TakeScreenshotPelun::captureScreen = nullptr;
  std::filesystem::remove_all(dir);
}
