/*
 * Steps a whole course scene in fixed frames and measures what a restart leaves behind. Course
 * builds the scene from its registry entry, and its time and input helpers come down to frames(),
 * the one place that ticks the scene and records state changes. live() gives the tests and
 * Baseline the components whose objects are not being destroyed. Baseline::check stores its
 * figures on the first call and compares later calls against them, so that call must see a freshly
 * laid out course.
 */
#pragma once
// A whole wall course scene ("wallcourse" or "rodbeat") stepped headless in 1/60 s frames, with taps,
// keys and the states it went through, and the baseline a restarted scene must come back to.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "content/common/Scaffold.h"
#include "content/common/SceneRegistry.h"
#include "core/GameStatusManager.h"
#include "engine/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "modes/wallmelee/BlastScript.h"
#include "modes/wallmelee/BossScript.h"
#include "modes/wallmelee/CollectStacks.h"
#include "modes/wallmelee/CreateWinFlatXX.h"
#include "modes/wallmelee/GameWallGroup.h"
#include "modes/wallmelee/ProtectieTrigger.h"
#include "modes/wallmelee/RodBeatAcard.h"
#include "modes/wallmelee/RodBeatAi.h"
#include "modes/wallmelee/StacksOneCube.h"
#include "modes/wallmelee/Wall.h"
#include "modes/wallmelee/WinFlatOne.h"
#include "modes/learned/TorchAiAgent.h"
#include "race/BadAi.h"

namespace wallrun {

using Kind = engine::AnalyticsReport::Kind;

struct Course {
  engine::MemoryServices services;
  // Declared after services because the constructor hands services to the scene; members are built
  // in this order and destroyed in reverse, so the scene goes first.
  engine::Scene scene;
  content::SceneProbe probe;
  std::vector<std::string> states;
  bool towerLit = false;  // some flat lit under the boss during a win

  explicit Course(bool autoplay, int level = 0, uint64_t seed = 1, const char* mode = "wallcourse")
      : scene(services.services, seed) {
    const content::SceneEntry* entry = content::findScene(mode);
    EXPECT_NE(entry, nullptr);
    content::SceneSettings settings;
    settings.level = level;
    settings.autoplay = autoplay;
    probe = entry->build(scene, settings);
    states.push_back(probe.state());
  }
  GameState state() const { return GameStatusManager::singleton->gameState; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      scene.tick(1.f / 60.f);
      // The state is sampled once per frame and stored only when it differs from the last entry. A
      // state entered and left within a single tick does not appear in the list.
      if (probe.state() != states.back()) states.push_back(probe.state());
      // Latched here because the tests look at towerLit only after the win has moved on from Win.
      if (state() == GameState::Win)
        for (WinFlatOne* f : scene.findObjectsOfType<WinFlatOne>()) towerLit = towerLit || f->BounceFlag;
    }
  }
  // The added half rounds to the nearest frame: 0.15 s gives 9 frames even if the float product
  // lands just under 9.
  void seconds(float t) { frames(static_cast<int>(t * 60.f + 0.5f)); }
  /// Plays on until the state is one of `until` or `limit` seconds pass.
  bool runUntil(std::initializer_list<GameState> until, float limit) {
    // The state is checked before each frame, so a state already reached returns true without
    // advancing the scene.
    for (float t = 0.f; t < limit; t += 1.f / 60.f) {
      for (GameState s : until)
        if (state() == s) return true;
      frames(1);
    }
    return false;
  }
  // Takes four frames, two with the finger down and two after it lifts, so the scene ticks with
  // both phases of the touch.
  void tap() {
    scene.input().touchDown(0, {540.f, 700.f});
    frames(2);
    scene.input().touchUp(0, {540.f, 700.f});
    frames(2);
  }
  void key(const char* k) {
    scene.input().keyPress(k);
    frames(1);
    scene.input().keyRelease(k);
    frames(1);
  }
  int reports(Kind kind) const {
    int n = 0;
    for (const auto& r : services.analytics.reports) n += r.kind == kind;
    return n;
  }
  template <class T>
  std::vector<T*> live() const {
    // Skips objects already marked for destruction, so remains of an old course do not count as
    // part of the new one.
    std::vector<T*> out;
    for (T* c : scene.findObjectsOfType<T>(true))
      if (!c->gameObject().isDestroying()) out.push_back(c);
    return out;
  }
};

inline int subtreeObjects(engine::GameObject& o) {
  // Counts the object itself, so one without children gives 1.
  int n = 1;
  for (engine::Transform* c : o.transform().children()) n += subtreeObjects(c->gameObject());
  return n;
}
inline int subtreeBodies(engine::GameObject& o) {
  return static_cast<int>(o.getComponentsInChildren<engine::Rigidbody>(true).size());
}

/// What a restarted scene must come back to: the same objects and bodies outside the course and the
/// tower, each group as large as a fresh copy of its template, the tower as large as its flats make it.
struct Baseline {
  // -1 means not measured yet; the first check fills it in.
  int outsideObjects = -1, outsideBodies = -1;
  std::map<std::string, std::pair<int, int>> group;  // template name -> (objects, bodies)
  int flatObjects = -1, topObjects = -1;

  // Works by subtraction: count everything in the scene, take off the groups and flats, and what
  // remains must stay constant. A failed ASSERT leaves only this function, and the calling test
  // carries on.
  void check(Course& c, int round) {
    int objects = 0, bodies = 0;
    for (size_t i = 0; i < c.scene.objectCount(); ++i) objects += !c.scene.object(i)->isDestroying();
    for (engine::Rigidbody* b : c.scene.findObjectsOfType<engine::Rigidbody>(true)) bodies += !b->gameObject().isDestroying();
    std::vector<GameWallGroup*> groups = c.live<GameWallGroup>();
    ASSERT_EQ(groups.size(), 5u) << "round " << round;
    for (GameWallGroup* g : groups) {
      const int o = subtreeObjects(g->gameObject()), b = subtreeBodies(g->gameObject());
      // try_emplace keeps the first size seen for a name, so each later group of that name, even
      // in the same round, is compared with it.
      auto [it, fresh] = group.try_emplace(g->gameObject().name(), o, b);
      EXPECT_EQ(it->second, std::make_pair(o, b)) << "round " << round << ", group " << g->gameObject().name();
      objects -= o;
      bodies -= b;
      EXPECT_FALSE(g->gameObject().getComponentInChildren<Wall>()->IfBlast) << "round " << round;
    }
    std::vector<WinFlatOne*> flats = c.live<WinFlatOne>();
    ASSERT_GE(flats.size(), 100u);
    // The first and last flats are measured separately, as the two may differ in size.
    const int flat = subtreeObjects(flats.front()->gameObject()), top = subtreeObjects(flats.back()->gameObject());
    if (flatObjects < 0) flatObjects = flat, topObjects = top;
    EXPECT_EQ(flat, flatObjects);
    EXPECT_EQ(top, topObjects);
    // The flats come off the object count only; bodies beneath them would remain in the outside
    // body count.
    for (WinFlatOne* f : flats) objects -= subtreeObjects(f->gameObject());
    // In the first round the two comparisons below hold trivially, since the values have just been
    // stored.
    if (outsideObjects < 0) outsideObjects = objects, outsideBodies = bodies;
    EXPECT_EQ(objects, outsideObjects) << "round " << round;
    EXPECT_EQ(bodies, outsideBodies) << "round " << round;
    EXPECT_TRUE(c.live<RodBeatAi>().empty()) << "round " << round;
    EXPECT_TRUE(c.live<BadAi>().empty()) << "round " << round;
    EXPECT_TRUE(c.live<TorchAiAgent>().empty()) << "round " << round;
    EXPECT_TRUE(c.live<BlastScript>().empty()) << "round " << round;
    for (CollectStacks* p : c.live<CollectStacks>()) EXPECT_FALSE(p->ifCollect) << "round " << round;
    for (StacksOneCube* cube : c.live<StacksOneCube>()) EXPECT_FALSE(cube->ifFlyToFlat) << "round " << round;
    for (ProtectieTrigger* t : c.live<ProtectieTrigger>()) EXPECT_TRUE(t->protectWall->activeSelf()) << "round " << round;
  }
};

}  // namespace wallrun
