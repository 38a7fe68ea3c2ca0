// The multiplier tower: its size from the level, its flats one unit apart along its own up axis with
// their labels, its rebuild, and its flats lighting up only under the boss during the win.

#include <gtest/gtest.h>

#include "engine/render/Labels.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "modes/pushbounce/ParticlesOnKartBounceWeapon.h"
#include "modes/wallmelee/BossScript.h"
#include "modes/wallmelee/CreateWinFlatXX.h"
#include "modes/wallmelee/WinFlatOne.h"
#include "tests/modes/wallmelee/WallFixture.h"

namespace {

// A scene holding one tower, built from two flat templates and two materials. The level and the
// seed go in through the fixture, so tests vary the tower's size by constructing another one.
struct Tower {
  WallFixture f;
  CreateWinFlatXX* tower = nullptr;
  std::vector<std::shared_ptr<engine::Material>> materials{engine::Material::make(engine::Vec4(1.f, 0.f, 0.f, 1.f)),
                                                           engine::Material::make(engine::Vec4(0.f, 1.f, 0.f, 1.f))};
  explicit Tower(int level, uint64_t seed = 1) : f(level, seed) {
    engine::Scene& s = f.sc();
    // Returns the build function for a template. The plain and the top flat differ just in name,
    // which is how the tests tell them apart. Slab, label and effect are children, and the flat's
    // script is added once they exist.
    auto flat = [](bool top) {
      return [top](engine::GameObject& o) {
        o.setName(top ? "TopFlat" : "Flat");
        o.addComponent<engine::BoxCollider>(engine::Vec3(6.f, 1.f, 0.3f));
        engine::GameObject* slab = o.scene().createObject("Slab", &o);
        slab->addComponent<engine::MeshRenderer>(engine::PrimitiveType::Box);
        o.scene().createObject("Label", &o)->addComponent<engine::TextLabel>("X");
        engine::GameObject* fx = o.scene().createObject("Effect", &o);
        fx->addComponent<engine::ParticleSystem>()->playOnAwake = false;
        fx->addComponent<ParticlesOnKartBounceWeapon>();
        o.addComponent<WinFlatOne>();
      };
    };
    const engine::Template* flatT = s.addTemplate({"Flat", flat(false)});
    const engine::Template* topT = s.addTemplate({"TopFlat", flat(true)});
    s.beginBuild();
    engine::GameObject* o = s.createObject("Tower");
    // Lying along the course: the tower's up is world forward, its flats' top faces world up.
    o->transform().setPositionAndRotation(engine::Vec3(0.f, -0.15f, 20.f), engine::fromEuler(engine::Vec3(90.f, 0.f, 0.f)));
    tower = o->addComponent<CreateWinFlatXX>();
    tower->flatTemplate = flatT;
    tower->topFlatTemplate = topT;
    tower->materials = materials;
    s.endBuild();
    f.frames(1);
  }
  // Flats come back in stacking order, bottom first, which the index checks below depend on. Those
  // already marked for destruction are skipped, since after a rebuild they can remain under the
  // tower until a later frame.
  std::vector<WinFlatOne*> flats() {
    std::vector<WinFlatOne*> out;
    for (WinFlatOne* w : tower->gameObject().getComponentsInChildren<WinFlatOne>(true))
      if (!w->gameObject().isDestroying()) out.push_back(w);
    return out;
  }
};

}  // namespace

TEST(WallTower, FlatCountFollowsTheLevel) {
  struct Case {
    int level;
    float r;
    int flats;
  };
  // The cases fit 100 + level plus the whole part of r times a span. Level 1 has a span of 3, so r
  // = 0.5 adds 1 and gives 102; level 2 has 6, so 0.99 adds 5 and gives 107; levels 6 and 9 both
  // have 16, so 0.99 adds 15. Level -101 would come to -1 and is held at 0, and a huge level stops
  // at kMaxFlats.
  const Case cases[] = {{1, 0.f, 101},   {1, 0.5f, 102},  {1, 0.99f, 103}, {1, 1.f, 104},  {2, 0.99f, 107},
                        {6, 0.99f, 121}, {9, 0.99f, 124}, {6, 0.f, 106},    {0, 0.7f, 100}, {-101, 0.f, 0},
                        {-200, 1.f, 0},  {1 << 30, 1.f, CreateWinFlatXX::kMaxFlats}};
  for (const Case& c : cases)
    EXPECT_EQ(CreateWinFlatXX::FlatCount(c.level, c.r), c.flats) << "level " << c.level << ", r " << c.r;
}

TEST(WallTower, LevelOneStacksLabelledFlatsAlongTheCourse) {
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    Tower t(1, seed);
    EXPECT_EQ(CreateWinFlatXX::singleston, t.tower);
    std::vector<WinFlatOne*> flats = t.flats();
    ASSERT_GE(flats.size(), 101u);
    // 104 would need r to be exactly 1, so the tower's own draw is expected to stay below that.
    ASSERT_LE(flats.size(), 103u);
    for (size_t i = 0; i < flats.size(); ++i) {
      engine::GameObject& o = flats[i]->gameObject();
      EXPECT_EQ(o.name(), i + 1 == flats.size() ? "TopFlat" : "Flat");
      EXPECT_EQ(o.transform().localPosition(), engine::Vec3(0.f, static_cast<float>(i), 0.f));
      const engine::Vec3 p = o.transform().position();
      // One unit along the tower's up is one unit of world z, so flat 0 lies at z = 20 and flat 5
      // at z = 25, all at the same height.
      EXPECT_NEAR(p.z, 20.f + static_cast<float>(i), 1e-3f);
      EXPECT_NEAR(p.y, -0.15f, 1e-3f);
      // The template's text "X" is kept and the index added, so the bottom flat reads "X 0".
      EXPECT_EQ(o.getComponentInChildren<engine::TextLabel>()->text, std::string("X ") + std::to_string(i));
      const auto& m = o.getComponentInChildren<engine::MeshRenderer>()->material;
      EXPECT_TRUE(m == t.materials[0] || m == t.materials[1]);
    }
  }
}

TEST(WallTower, FromLevelSixTheRandomShareStaysSixteen) {
  for (int level : {6, 12}) {
    // Starts above any possible count, so the first seed replaces it.
    int lo = 1 << 30, hi = 0;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
      Tower t(level, seed);
      const int n = static_cast<int>(t.flats().size());
      lo = std::min(lo, n);
      hi = std::max(hi, n);
    }
    // Level 6 must stay within 106 to 121 and level 12 within 112 to 127: the base grows with the
    // level, the random part doesn't.
    EXPECT_GE(lo, 100 + level);
    EXPECT_LE(hi, 100 + level + 15);
    EXPECT_GT(hi - lo, 8) << "level " << level;  // the draw spreads over most of the 16
  }
}

TEST(WallTower, ResetGameRebuildsTheTower) {
  Tower t(1, 3);
  std::vector<WinFlatOne*> before = t.flats();
  t.tower->ResetGame();
  // Checked before another frame runs, while the old flats are marked but still there to be asked.
  // The new ones are made within the same ResetGame call.
  for (WinFlatOne* w : before) EXPECT_TRUE(w->gameObject().isDestroying());
  std::vector<WinFlatOne*> after = t.flats();
  ASSERT_GE(after.size(), 101u);
  ASSERT_LE(after.size(), 103u);
  // The rebuild may draw a different number of flats, so the last label is compared with the new
  // count, not the old one.
  EXPECT_EQ(after.back()->gameObject().getComponentInChildren<engine::TextLabel>()->text,
            std::string("X ") + std::to_string(after.size() - 1));
  t.f.frames(1);
  // After a frame the old flats are gone from the hierarchy, leaving the new ones as the tower's
  // only children.
  EXPECT_EQ(t.tower->gameObject().transform().childCount(), after.size());
}

TEST(WallTower, FlatsLightOnlyUnderTheBossDuringTheWin) {
  struct Case {
    const char* what;
    GameState state;
    bool boss;
    bool lights;
  };
  const Case cases[] = {{"boss in Win", GameState::Win, true, true},
                        {"boss in Play", GameState::Play, true, false},
                        {"other body in Win", GameState::Win, false, false}};
  for (const Case& c : cases) {
    Tower t(1, 2);
    t.f.gsm->gameState = c.state;
    engine::Scene& s = t.f.sc();
    s.beginBuild();
    engine::GameObject* b = s.createObject("Boss");
    // The untagged body still carries BossScript and the same collider, so this case shows that
    // the tag decides, not the component.
    if (c.boss) b->setTag("Boss");
    // The flats' top faces are at y = 0, so the body drops onto them. Flat 5 covers z from 24.5 to
    // 25.5 and the 0.6 wide box fits inside that, clear of its neighbours.
    b->transform().setPosition(engine::Vec3(0.f, 1.f, 25.f));  // above flat 5
    b->addComponent<engine::Rigidbody>()->setFreezeRotation(true);
    b->addComponent<engine::BoxCollider>(engine::Vec3(0.6f));
    b->addComponent<AttackedObject>();
    auto* boss = b->addComponent<BossScript>();
    s.endBuild();
    t.f.seconds(1.f);
    WinFlatOne* under = t.flats()[5];
    auto* effect = under->gameObject().getComponentInChildren<engine::ParticleSystem>();
    EXPECT_EQ(under->BounceFlag, c.lights) << c.what;
    EXPECT_EQ(effect->isPlaying(), c.lights) << c.what;
    EXPECT_EQ(boss->ifColliceWinFlat, c.lights) << c.what;
    // Flat 30 is 25 units further on and must stay dark, so the win alone doesn't light the whole
    // tower.
    EXPECT_FALSE(t.flats()[30]->BounceFlag) << c.what;
    // Leaving the win puts every flat out.
    t.f.gsm->gameState = GameState::WinPass;
    // The body hasn't been moved away, so in the first case it is the change of state that puts
    // the flat out. In the other two the flat was dark already.
    t.f.frames(2);
    EXPECT_FALSE(under->BounceFlag) << c.what;
    EXPECT_FALSE(effect->isPlaying()) << c.what;
  }
}
