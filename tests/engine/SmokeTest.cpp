/*
 * Runs a real scene tick by tick and checks the order of component hooks, and that a delayed
 * callback waits while time stands still. Rec components write their name and hook into one shared
 * list, which is compared whole and so has to be cleared before each phase. Awake and enable come
 * during instantiation, while start waits for the first tick.
 */
#include <gtest/gtest.h>

#include "engine/Scene.h"

using namespace engine;

namespace {
std::vector<std::string> calls;
struct Rec : Component {
  std::string n;
  explicit Rec(std::string name) : n(std::move(name)) {}
  void awake() override { calls.push_back(n + ".awake"); }
  void onEnable() override { calls.push_back(n + ".enable"); }
  void start() override { calls.push_back(n + ".start"); }
  void fixedUpdate() override { calls.push_back(n + ".fixed"); }
  void update() override { calls.push_back(n + ".update"); }
  void lateUpdate() override { calls.push_back(n + ".late"); }
  void onDisable() override { calls.push_back(n + ".disable"); }
  void onDestroy() override { calls.push_back(n + ".destroy"); }
};
}  // namespace

TEST(Smoke, LifecycleOrder) {
  calls.clear();
  MemoryServices s;
  Scene scene(s.services);
  Template t{"root", [](GameObject& root) {
               root.addComponent<Rec>("a");
               root.scene().createObject("child", &root)->addComponent<Rec>("b");
             }};
  GameObject* obj = scene.instantiate(t, Vec3(0), kIdentity);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.awake", "a.enable", "b.awake", "b.enable"}));
  calls.clear();
  scene.tick(0.02f);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.start", "b.start", "a.fixed", "b.fixed", "a.update", "b.update",
                                             "a.late", "b.late"}));
  calls.clear();
  scene.destroy(obj);
  // The destroy takes effect at the end of the next tick: until then the object can be found and
  // still gets its update and late update.
  EXPECT_EQ(scene.find("root"), obj);
  scene.tick(0.01f);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.update", "b.update", "a.late", "b.late", "a.disable", "a.destroy",
                                             "b.disable", "b.destroy"}));
  EXPECT_EQ(scene.find("root"), nullptr);
  EXPECT_EQ(scene.objectCount(), 0u);
}

TEST(Smoke, SequencesHoldWhilePaused) {
  MemoryServices s;
  Scene scene(s.services);
  auto* c = scene.createObject("x")->addComponent<Component>();
  int fired = 0;
  // 20 ticks of 0.02 s bring the wait to 0.4 s, 100 ticks at time scale 0 add nothing, and 6 more
  // pass the 0.5 s mark at 0.52.
  c->after(0.5f, [&] { ++fired; });
  for (int i = 0; i < 20; ++i) scene.tick(0.02f);
  scene.clock().setTimeScale(0);
  for (int i = 0; i < 100; ++i) scene.tick(0.02f);
  EXPECT_EQ(fired, 0);
  scene.clock().setTimeScale(1);
  for (int i = 0; i < 6; ++i) scene.tick(0.02f);
  EXPECT_EQ(fired, 1);
}
