// The finger's dotted trail: a dot every 80 pixels of finger travel in Play, caught up at once for a
// fast finger, restarting wherever the finger next comes down; each dot fades and goes after 0.8 s.

#include <gtest/gtest.h>

#include <vector>

#include "core/SpineFixture.h"
#include "drawing/DrawTrail.h"
#include "drawing/Trail.h"
#include "engine/ui/Widgets.h"
#include "input/QuilloInput.h"

using engine::Vec2;

namespace {

struct TrailFixture : ::testing::Test {
  SpineFixture f;
  DrawTrail* trail = nullptr;

  void SetUp() override {
    f.build<QuilloInput>();
    engine::Scene& s = *f.scene;
    const engine::Template* dot = s.addTemplate({"Dot", [](engine::GameObject& o) {
                                                   o.addComponent<engine::UiImage>(engine::Vec4(0.2f, 0.4f, 0.6f, 0.8f));
                                                   o.addComponent<Trail>();
                                                 }});
    trail = s.createObject("Trail")->addComponent<DrawTrail>();
    trail->PrintTemplateUiTail = dot;
    f.frame();
    f.gsm->gameState = GameState::Play;
  }

  std::vector<Vec2> dots() const {
    std::vector<Vec2> out;
    for (engine::Transform* c : trail->transform().children())
      if (!c->gameObject().isDestroying()) out.push_back(Vec2(c->position()));
    return out;
  }
  /// One frame each: the finger goes down at `from`, then jumps to `to`.
  void stroke(Vec2 from, Vec2 to, int finger = 0) {
    f.input().touchDown(finger, from);
    f.frame();
    f.input().touchMove(finger, to);
    f.frame();
  }
  void lift(Vec2 at, int finger = 0) {
    f.input().touchUp(finger, at);
    f.frame();
  }
};

void expectNear(Vec2 a, Vec2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
}

}  // namespace

struct TrailCase {
  float travel;  // pixels in one frame, straight right
  int dots;
};

class TrailSpacing : public TrailFixture, public ::testing::WithParamInterface<TrailCase> {};

TEST_P(TrailSpacing, ADotEveryEightyPixelsOfOneFramesTravel) {
  const Vec2 start(200.f, 600.f);
  stroke(start, start + Vec2(GetParam().travel, 0.f));
  const std::vector<Vec2> placed = dots();
  ASSERT_EQ(static_cast<int>(placed.size()), GetParam().dots);
  for (int i = 0; i < GetParam().dots; ++i) expectNear(placed[static_cast<size_t>(i)], start + Vec2(80.f * (i + 1), 0.f));
}

INSTANTIATE_TEST_SUITE_P(Strokes, TrailSpacing,
                         ::testing::Values(TrailCase{79.f, 0}, TrailCase{80.f, 1}, TrailCase{159.f, 1},
                                           TrailCase{160.f, 2}, TrailCase{400.f, 5}));

TEST_F(TrailFixture, DotsFollowTheFingersDirectionAndKeepTheRemainder) {
  const Vec2 start(300.f, 500.f);
  stroke(start, start + Vec2(60.f, 80.f));  // 100 px up and right: one dot 80 along it
  ASSERT_EQ(dots().size(), 1u);
  expectNear(dots()[0], start + Vec2(48.f, 64.f));
  f.input().touchMove(0, start + Vec2(108.f, 144.f));  // 80 further from that dot
  f.frame();
  ASSERT_EQ(dots().size(), 2u);
  expectNear(dots()[1], start + Vec2(96.f, 128.f));
}

TEST_F(TrailFixture, TheNextTrailStartsWhereTheFingerComesDownAgain) {
  stroke({100.f, 400.f}, {200.f, 400.f});
  lift({200.f, 400.f});
  ASSERT_EQ(dots().size(), 1u);
  const Vec2 b(700.f, 1200.f);
  stroke(b, b + Vec2(0.f, 50.f), 1);  // short of a dot from the new finger, far from the old trail
  EXPECT_EQ(dots().size(), 1u);
  f.input().touchMove(1, b + Vec2(0.f, 90.f));
  f.frame();
  ASSERT_EQ(dots().size(), 2u);
  expectNear(dots()[1], b + Vec2(0.f, 80.f));
}

TEST_F(TrailFixture, NoDotsOutsidePlay) {
  f.gsm->gameState = GameState::DirectPlay;
  stroke({100.f, 400.f}, {500.f, 400.f});
  EXPECT_TRUE(dots().empty());
}

TEST_F(TrailFixture, AnAbsurdlyFarFingerCannotFloodTheFrame) {
  stroke({100.f, 400.f}, {1e7f, 400.f});
  EXPECT_EQ(dots().size(), static_cast<size_t>(DrawTrail::kMaxDotsPerCall));
}

TEST_F(TrailFixture, ADotKeepsItsColourFadesAndGoesAfterItsLifetime) {
  stroke({100.f, 400.f}, {180.f, 400.f});
  ASSERT_EQ(dots().size(), 1u);
  engine::GameObject& dot = trail->transform().children().front()->gameObject();
  EXPECT_EQ(dot.getComponent<Trail>()->color, engine::Vec4(0.2f, 0.4f, 0.6f, 0.8f));
  engine::Handle<engine::GameObject> h(&dot);
  f.frames(20);  // 0.4 s of its 0.8
  ASSERT_TRUE(h);
  const float alpha = h->getComponent<engine::CanvasGroup>()->alpha;
  EXPECT_GT(alpha, 0.4f);
  EXPECT_LT(alpha, 0.6f);
  f.frames(18);
  EXPECT_TRUE(h);
  f.frames(4);
  EXPECT_FALSE(h);
}
