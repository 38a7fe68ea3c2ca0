/*
 * Builds the sandbox scene afresh for each test and drives it at a fixed frame step. One test lets
 * the boxes fall and checks where they rest; the other clicks the big box through the camera's
 * projection and looks for the jump, the sound and the particles. Both first run three seconds,
 * since the checks need settled boxes.
 */
#include <gtest/gtest.h>

#include "content/common/SandboxScene.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 60.f;

struct Sandbox : ::testing::Test {
  MemoryServices services;
  Scene scene{services.services, 3};
  void SetUp() override { content::buildSandboxScene(scene, {}); }
  void run(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kFrame); i < n; ++i) scene.tick(kFrame);
  }
  /// The big box in the middle of the row.
  GameObject* bigBox() {
    // Picks the box by width, as several objects share the name.
    for (size_t i = 0; i < scene.objectCount(); ++i)
      if (GameObject* o = scene.object(i); o->name() == "Box" && o->transform().localScale().x > 1.5f) return o;
    return nullptr;
  }
};

}  // namespace

TEST_F(Sandbox, BoxesDropOntoTheFloorAndSettle) {
  run(3.f);
  for (size_t i = 0; i < scene.objectCount(); ++i) {
    GameObject* o = scene.object(i);
    if (o->name() != "Box") continue;
    // A box resting on a floor at y = 0 has its centre at half its height.
    float half = o->transform().localScale().y * 0.5f;
    EXPECT_NEAR(o->transform().position().y, half, 0.25f) << "a box did not come to rest on the floor";
  }
  ASSERT_NE(Camera::main(scene), nullptr);
}

TEST_F(Sandbox, ClickingABoxKnocksItUpWithItsSoundAndSparks) {
  run(3.f);
  GameObject* box = bigBox();
  ASSERT_NE(box, nullptr);
  Vec3 screen = Camera::main(scene)->worldToScreen(box->transform().position());
  // A positive z means the box lies in front of the camera, so the screen point is usable.
  ASSERT_GT(screen.z, 0.f);
  float restY = box->transform().position().y;
  // Press and release get a frame each.
  scene.input().mouseDown({screen.x, screen.y});
  scene.tick(kFrame);
  scene.input().mouseUp({screen.x, screen.y});
  scene.tick(kFrame);
  run(0.2f);
  EXPECT_GT(box->transform().position().y, restY + 0.5f);
  EXPECT_EQ(box->getComponent<AudioSource>()->playCount(), 1);
  EXPECT_GT(box->getComponentInChildren<ParticleSystem>()->particleCount(), 0);
}
