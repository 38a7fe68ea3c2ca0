// The sword runner's rules on a small stage: the count arithmetic, the ring, panels, fruit walls, the
// pending loss and the swords' flight.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "modes/collectslice/SwordsFixture.h"

namespace {

// Plays the runner's sword count against panels and fruit walls and checks both the count and the
// sword objects in the scene. The count i_sword_num and the ring built by ResetSword are separate,
// so a test that wants n swords sets the one and calls the other. Swords are then thrown by
// running into a trigger or directly with FlyToFruits. A ring emptied by a throw starts a loss
// that falls due a second later, and several tests step to either side of that moment.
constexpr float kPi = 3.14159265f;

/// The ring's swords in the character's frame: angle round it (degrees), radius and height.
struct RingPlace {
  float angle, radius, height;
};
// Returns the places sorted by angle, so that neighbours in the result are neighbours on the
// circle whatever order the scene lists the swords in.
std::vector<RingPlace> ring(SwordsFixture& t) {
  std::vector<RingPlace> out;
  for (Sword* s : t.swords()) {
    const engine::Vec3 p = s->transform().localPosition();
    float a = std::atan2(p.z, p.x) * 180.f / kPi;
    // atan2 gives -180 to 180; adding a turn to the negative half makes -90 into 270 and keeps the
    // sort in one range.
    if (a < 0.f) a += 360.f;
    out.push_back({a, std::hypot(p.x, p.z), p.y});
  }
  std::sort(out.begin(), out.end(), [](const RingPlace& a, const RingPlace& b) { return a.angle < b.angle; });
  return out;
}

}  // namespace

TEST(SwordsRunner, PanelsAddMultiplyAndGambleTheCount) {
  struct Case {
    int count, type, num, expected;
  };
  // Type 1 multiplies (5 x 0 = 0), type 0 adds and may go below zero (2 - 4 = -2), and type 3
  // leaves the count at 7. A count of -2 means no swords in the scene, hence the max with 0 below.
  for (const Case& c : {Case{1, 1, 3, 3}, Case{4, 0, 2, 6}, Case{5, 1, 0, 0}, Case{2, 0, -4, -2}, Case{7, 3, 9, 7}}) {
    SCOPED_TRACE(testing::Message() << "count " << c.count << " type " << c.type << " N " << c.num);
    SwordsFixture t;
    t.play();
    t.runner->i_sword_num = c.count;
    t.runner->ResetSword(c.count);
    t.panelWall({{c.type, c.num, 0.f}}, 3.f);
    t.run(0.6f);
    EXPECT_EQ(t.runner->i_sword_num, c.expected);
    EXPECT_EQ(static_cast<int>(t.swords().size()), std::max(c.expected, 0));
    // A panel that leaves no swords starts no loss: a later panel may refill the ring.
    t.run(1.5f);
    EXPECT_EQ(t.f.state(), GameState::Play);
    EXPECT_FALSE(t.runner->DiePending());
    EXPECT_EQ(t.losses(), 0);
  }
}

TEST(SwordsRunner, AGambleWithFiveAddsFromMinusSixToFour) {
  SwordsFixture t;
  std::set<int> seen;
  for (int i = 0; i < 400; ++i) {
    t.runner->swordObject = nullptr;  // the count alone
    // Set back to 20 each time, so every draw is measured alone. A gamble with 5 reaches from -(5
    // + 1) to 5 - 1, which is 11 values, and 400 draws give ample chance to meet them all.
    t.runner->i_sword_num = 20;
    t.runner->RequestMarkSwordNum(5);
    seen.insert(t.runner->i_sword_num - 20);
  }
  EXPECT_EQ(*seen.begin(), -6);
  EXPECT_EQ(*seen.rbegin(), 4);
  EXPECT_EQ(seen.size(), 11u);
}

TEST(SwordsRunner, TheRingSpacesItsSwordsEvenlyAndIsRebuiltAtEachPanel) {
  SwordsFixture t;
  for (int n : {1, 3, 6}) {
    SCOPED_TRACE(n);
    t.runner->i_sword_num = n;
    t.runner->ResetSword(n);
    t.f.frame(0.f);  // the old ring goes at the end of the frame
    const auto places = ring(t);
    ASSERT_EQ(static_cast<int>(places.size()), n);
    for (int i = 0; i < n; ++i) {
      EXPECT_NEAR(places[i].radius, 1.5f, 1e-4f);
      EXPECT_NEAR(places[i].height, 1.6f, 1e-4f);
      // Angles are measured from the first sword, as the whole ring may stand turned: for n = 3
      // the others lie 120 and 240 degrees on.
      EXPECT_NEAR(places[i].angle, places[0].angle + 360.f * static_cast<float>(i) / static_cast<float>(n), 1e-2f);
    }
  }
  // The ring circles round the character's up axis, 140 degrees a second.
  Sword* one = t.swords()[0];
  const engine::Vec3 a = one->transform().localPosition();
  t.f.frames(25);
  const engine::Vec3 b = one->transform().localPosition();
  // acos gives 0 to 180 degrees without a direction, which is enough here because half a second
  // turns the ring by only 70.
  const float turned = std::acos(glm::dot(glm::normalize(engine::Vec2(a.x, a.z)), glm::normalize(engine::Vec2(b.x, b.z))));
  EXPECT_NEAR(turned * 180.f / kPi, 140.f * 0.5f, 0.5f);
  EXPECT_NEAR(b.y, 1.6f, 1e-4f);
}

TEST(SwordsRunner, APanelPassedWhileSwordsFlyDestroysThemAndTheirFruitStayWhole) {
  SwordsFixture t;
  t.play();
  t.runner->i_sword_num = 4;
  t.runner->ResetSword(4);
  t.f.frame();
  // Far off, so that the three thrown swords are still on their way when the panel's addition
  // comes.
  FruitsWall* wall = t.fruitWall(3, 40.f);
  t.runner->FlyToFruits(wall->GetAllFruit());
  t.f.frames(2);
  ASSERT_EQ(t.flying(), 3);
  t.runner->AdditionSwordNum(2);  // 1 + 2
  t.f.frames(30);
  EXPECT_EQ(t.flying(), 0);
  EXPECT_EQ(static_cast<int>(t.swords().size()), 3);
  EXPECT_EQ(wall->GetAllFruit().size(), 3u);
}

TEST(SwordsRunner, OnlyTheFirstPanelOfAWallCountsAndOnlyForASwordRunner) {
  SwordsFixture t;
  t.play();
  // A body on the "Player" layer without a sword runner goes through first: the wall stays usable.
  engine::GameObject* other = t.scene().createObject("Other");
  other->setLayer(SwordsFixture::kPlayerLayer);
  other->transform().setPosition(engine::Vec3(-3.f, 1.f, 2.f));
  auto* otherBody = other->addComponent<engine::Rigidbody>();
  otherBody->setIsKinematic(true);
  other->addComponent<engine::SphereCollider>(0.3f);
  SwordBarrierWall* wall = t.panelWall({{0, 2, -3.f}, {1, 3, 0.f}, {0, 9, 3.f}}, 4.f);
  t.f.frames(3);
  other->transform().setPosition(engine::Vec3(-3.f, 1.f, 4.f));
  t.f.frames(3);
  EXPECT_FALSE(wall->ifCollision);
  EXPECT_EQ(t.runner->i_sword_num, 1);
  // The runner takes the middle panel, then is moved through the right one: only X3 counts.
  t.run(0.6f);
  EXPECT_TRUE(wall->ifCollision);
  EXPECT_EQ(t.runner->i_sword_num, 3);
  // Puts the runner inside the +9 panel; if that one counted too, the result would be 3 + 9 = 12.
  t.runner->transform().setPosition(engine::Vec3(3.f, 0.f, 4.f));
  t.f.frames(3);
  EXPECT_EQ(t.runner->i_sword_num, 3);
  EXPECT_EQ(wall->gameObject().transform().childCount(), 2u);  // the used panel went
}

TEST(SwordsRunner, PanelsShowTheirLabels) {
  struct Case {
    int type, num;
    const char* label;
  };
  for (const Case& c : {Case{0, 7, "+7"}, Case{1, 2, "X2"}, Case{2, 5, "??"}, Case{4, 3, "keep"}}) {
    SwordsFixture t;
    SwordBarrierWall* wall = t.panelWall({{c.type, c.num, 0.f}}, 20.f);
    t.f.frame();
    auto* label = wall->gameObject().getComponentInChildren<engine::TextLabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, c.label);
  }
}

TEST(SwordsRunner, FruitWallsThrowOneSwordAtEachFruitAndAnEmptyRingLosesASecondLater) {
  struct Case {
    int swords, fruits, left, whole;
    bool lost;
  };
  // Each sword takes one fruit: 3 against 5 leave no sword and 2 fruits, and 6 against 5 leave 1
  // sword and no loss. Arriving with none throws nothing and loses all the same.
  for (const Case& c : {Case{3, 5, 0, 2, true}, Case{6, 5, 1, 0, false}, Case{0, 4, 0, 4, true}}) {
    SCOPED_TRACE(testing::Message() << c.swords << " swords at " << c.fruits << " fruits");
    SwordsFixture t;
    t.play();
    t.runner->i_sword_num = c.swords;
    t.runner->ResetSword(c.swords);
    FruitsWall* wall = t.fruitWall(c.fruits, 12.f, 8.f);
    // The runner reaches the trigger after about 4 / 9 s.
    t.run(0.6f);
    ASSERT_TRUE(wall->ifCollision);
    EXPECT_EQ(t.runner->i_sword_num, c.left);
    // 0.9 s in all. The trigger at z = 12 - 8 = 4 was met at about 0.44 s, so the loss is due near
    // 1.44 s; the next run ends at 2.1 s, beyond it.
    t.run(0.3f);
    EXPECT_EQ(t.f.state(), GameState::Play);  // not before the second is up
    t.run(1.2f);
    EXPECT_EQ(t.f.state(), c.lost ? GameState::Lost : GameState::Play);
    EXPECT_EQ(t.losses(), c.lost ? 1 : 0);
    EXPECT_EQ(static_cast<int>(wall->GetAllFruit().size()), c.whole);
    EXPECT_EQ(t.flying(), 0);
    EXPECT_EQ(static_cast<int>(t.swords().size()), c.left);
  }
}

TEST(SwordsRunner, ASecondFruitWallWhileSwordsFlyThrowsOnlyTheCirclingOnes) {
  SwordsFixture t;
  t.play();
  t.runner->i_sword_num = 5;
  t.runner->ResetSword(5);
  t.f.frame();
  FruitsWall* far = t.fruitWall(3, 80.f);
  FruitsWall* near = t.fruitWall(4, 60.f);
  // Three of the 5 swords fly at the far wall and leave 2; the near wall has 4 fruits but gets
  // only those 2. That makes 5 swords on 5 different fruits out of 7.
  t.runner->FlyToFruits(far->GetAllFruit());
  EXPECT_EQ(t.runner->i_sword_num, 2);
  t.runner->FlyToFruits(near->GetAllFruit());
  EXPECT_EQ(t.runner->i_sword_num, 0);
  t.f.frame();
  EXPECT_EQ(t.flying(), 5);
  std::set<engine::GameObject*> targets;
  for (Sword* s : t.swords()) targets.insert(s->t_target.get());
  EXPECT_EQ(targets.size(), 5u);  // no sword re-aimed
  // More throws at an empty ring start no second loss.
  t.runner->FlyToFruits(near->GetAllFruit());
  EXPECT_EQ(t.runner->i_sword_num, 0);
  t.run(2.f);
  EXPECT_EQ(t.f.state(), GameState::Lost);
  EXPECT_EQ(t.losses(), 1);
}

TEST(SwordsRunner, ThePendingLossIsDroppedByAWinARefillOrARestart) {
  enum class Then { Win, Refill, Restart };
  for (Then then : {Then::Win, Then::Refill, Then::Restart}) {
    SCOPED_TRACE(static_cast<int>(then));
    SwordsFixture t;
    t.play();
    t.runner->i_sword_num = 2;
    t.runner->ResetSword(2);
    t.f.frame();
    // Two swords against three fruits empty the ring, which is what starts the pending loss.
    t.runner->FlyToFruits(t.fruitWall(3, 30.f)->GetAllFruit());
    ASSERT_TRUE(t.runner->DiePending());
    t.run(0.5f);
    switch (then) {
      case Then::Win: t.runner->WinDeal(); break;
      case Then::Refill: t.runner->AdditionSwordNum(3); break;
      case Then::Restart:
        t.f.levels->ReStartLevel();
        t.runner->CancelDelayDie();
        t.runner->i_sword_num = 1;
        t.runner->ResetSword(1);
        t.play();  // and the next run starts at once
        break;
    }
    // The switch came half a second into the pending loss, so another 1.5 s goes well past the
    // moment it would have fallen due.
    t.run(1.5f);
    EXPECT_EQ(t.losses(), 0);
    EXPECT_EQ(t.f.state(), then == Then::Win ? GameState::WinPass : GameState::Play);
    EXPECT_FALSE(t.runner->DiePending());
  }
}

TEST(SwordsRunner, AFlyingSwordWhoseFruitIsGoneGoesToo) {
  SwordsFixture t;
  t.play();
  t.runner->i_sword_num = 2;
  t.runner->ResetSword(2);
  t.f.frame();
  FruitsWall* wall = t.fruitWall(1, 40.f);
  t.runner->FlyToFruits(wall->GetAllFruit());
  t.f.frames(2);
  ASSERT_EQ(t.flying(), 1);
  // Takes the target away in mid-flight; the two frames after it leave time for the destruction
  // and for the sword to react.
  t.scene().destroy(&wall->GetAllFruit()[0]->gameObject());
  t.f.frames(2);
  EXPECT_EQ(t.flying(), 0);
  EXPECT_EQ(static_cast<int>(t.swords().size()), 1);  // the one still circling
}

TEST(SwordsRunner, ACutFruitSplitsIntoTwoHalvesPushedApart) {
  SwordsFixture t;
  t.runner->i_sword_num = 1;
  t.f.frame();
  FruitsWall* wall = t.fruitWall(1, 3.f);
  Fruit* fruit = wall->GetAllFruit()[0];
  // Copied before the throw, because the cut removes the fruit and its pointer must not be used
  // afterwards.
  const engine::Vec3 at = fruit->transform().position();
  t.runner->FlyToFruits({fruit});
  t.f.frames(60);
  EXPECT_TRUE(wall->GetAllFruit().empty());
  EXPECT_TRUE(t.swords().empty());
  std::vector<engine::Rigidbody*> halves;
  for (HalfFruit* h : t.scene().findObjectsOfType<HalfFruit>()) halves.push_back(h->gameObject().getComponent<engine::Rigidbody>());
  ASSERT_EQ(halves.size(), 2u);
  const float a = halves[0]->position().x - at.x, b = halves[1]->position().x - at.x;
  // Positive only when the two offsets have opposite signs: 0.4 and -0.3 give 0.4 x 0.3 = 0.12,
  // while two halves on one side give a negative product.
  EXPECT_GT(a * -b, 0.f);  // one to each side
  EXPECT_GT(std::abs(a - b), 0.5f);
  EXPECT_EQ(halves[0]->gameObject().transform().parent(), &wall->transform());
}

TEST(SwordsRunner, APanelWallCanShowItselfSeeThrough) {
  SwordsFixture t;
  SwordBarrierWall* wall = t.panelWall({{0, 1, 0.f}}, 10.f);
  auto* post = t.scene().createObject("Post", &wall->gameObject());
  post->addComponent<WallCube>();
  auto* postLook = post->addComponent<engine::MeshRenderer>(engine::PrimitiveType::Box, engine::Vec4(1.f, 0.f, 0.f, 1.f));
  auto* plain = t.scene().createObject("Plain", &wall->gameObject())->addComponent<engine::MeshRenderer>();
  const auto plainLook = plain->material;
  wall->transparentMaterial = engine::Material::make(engine::Vec4(1.f, 1.f, 1.f, 0.1f), true);
  wall->setTransparent();
  EXPECT_EQ(postLook->material, wall->transparentMaterial);
  EXPECT_EQ(plain->material, plainLook);  // not a wall cube

  auto m = engine::Material::make(engine::Vec4(0.2f, 0.4f, 0.6f, 1.f));
  // The list may hold a null entry, which is passed over. On the other material only alpha changes
  // in the colour, from 1 to 0.1, with red, green and blue kept.
  wall->SetMaterialTransparent({m, nullptr});
  EXPECT_EQ(m->color, engine::Vec4(0.2f, 0.4f, 0.6f, 0.1f));
  EXPECT_TRUE(m->transparent);
  EXPECT_EQ(m->blend, engine::BlendMode::Alpha);
  EXPECT_EQ(m->queue(), 3000);
  EXPECT_TRUE(m->isKeywordEnabled("_ALPHABLEND_ON"));
}
