// The bullet bag: rows of three on the racer's back, the top bullet spent first, piles filling it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "race/BagManager.h"
#include "race/BulletBean.h"
#include "race/BulletPile.h"
#include "race/RaceTestFixture.h"

using engine::Vec3;

namespace {

struct BagTest : ::testing::Test {
  RaceFixture f;
  BagManager* bag = nullptr;
  engine::GameObject* racer = nullptr;

  void SetUp() override {
    const engine::Template* bullet = f.s().addTemplate({"Bullet", [](engine::GameObject&) {}});
    racer = f.s().createObject("Racer");
    racer->setTag("Player");
    bag = f.s().createObject("Bag", racer)->addComponent<BagManager>();
    bag->BulletTemplate = bullet;
    f.frame();
  }

  BulletBean* bullet(int no) { return BagManager::GetBulletBean(bag->Bullets(), no); }
  Vec3 at(int no) { return bullet(no)->transform().position(); }
};

void expectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

}  // namespace

TEST_F(BagTest, ThreePilesStackNineBulletsInRowsOfThree) {
  for (int i = 0; i < 3; ++i) bag->AddBullets(3);
  EXPECT_EQ(bag->bulletsNum, 9);
  ASSERT_EQ(bag->Bullets().size(), 9u);
  const Vec3 first = -bag->adjustVector3;
  expectNear(at(1), first);
  // Rows: 0.06 apart along the bag's right axis, a new row 0.09 up starting back at the first column.
  for (int no = 1; no <= 9; ++no) {
    const int row = (no - 1) / 3, col = (no - 1) % 3;
    expectNear(at(no), first + Vec3(0.06f * col, 0.09f * row, 0.f));
  }
  EXPECT_EQ(bag->lastBullet.get(), &bullet(9)->gameObject());
}

TEST_F(BagTest, JumpWithFourBulletsRemovesTheFourthAndLeavesTheThirdOnTop) {
  bag->AddBullets(4);
  bag->JumpMinusBullet(1);
  EXPECT_EQ(bag->bulletsNum, 3);
  EXPECT_EQ(bag->lastBullet.get(), &bullet(3)->gameObject());
  f.frame();
  EXPECT_EQ(bag->Bullets().size(), 3u);
  EXPECT_EQ(bullet(4), nullptr);
  // The next bullet takes the freed place at the start of the second row.
  bag->AddBullets(1);
  expectNear(at(4), -bag->adjustVector3 + Vec3(0.f, 0.09f, 0.f));
}

TEST_F(BagTest, TwoSpendsInOneFrameRemoveTwoBullets) {
  bag->AddBullets(5);
  bag->JumpMinusBullet(1);
  bag->JumpMinusBullet(1);
  f.frame();
  EXPECT_EQ(bag->bulletsNum, 3);
  EXPECT_EQ(bag->Bullets().size(), 3u);
}

TEST_F(BagTest, ShotWithEmptyBagGoesNegativeAndRemovesNothing) {
  bag->JumpMinusBullet(1);
  EXPECT_EQ(bag->bulletsNum, -1);
  EXPECT_FALSE(bag->lastBullet);
  // Bullets picked up afterwards still get objects, from the bag's first place on.
  bag->AddBullets(3);
  EXPECT_EQ(bag->bulletsNum, 2);
  EXPECT_EQ(bag->Bullets().size(), 3u);
}

TEST_F(BagTest, ClearEmptiesCountAndObjects) {
  bag->AddBullets(7);
  bag->ClearBullet();
  f.frame();
  EXPECT_EQ(bag->bulletsNum, 0);
  EXPECT_TRUE(bag->Bullets().empty());
  bag->AddBullets(1);
  expectNear(at(1), -bag->adjustVector3);
}

TEST(BagLookups, MaxNumberTiesKeepTheFirstAndZeroesCountAsNone) {
  BulletBean a, b, c;
  a.bulletNo = 2;
  b.bulletNo = 5;
  c.bulletNo = 5;
  EXPECT_EQ(BagManager::GetMaxNoBulletBean({&a, &b, &c}), &b);
  a.bulletNo = b.bulletNo = c.bulletNo = 0;
  EXPECT_EQ(BagManager::GetMaxNoBulletBean({&a, &b, &c}), nullptr);
  EXPECT_EQ(BagManager::GetMaxNoBulletBean({}), nullptr);
  EXPECT_EQ(BagManager::GetBulletBean({&a, &b}, 0), &a);
  EXPECT_EQ(BagManager::GetBulletBean({&a, &b}, 3), nullptr);
}

TEST_F(BagTest, PileServesEachRacerOnceAndDisappears) {
  auto* pileObj = f.s().createObject("Pile");
  auto* pile = pileObj->addComponent<BulletPile>();
  auto* other = f.s().createObject("Rock");
  pile->Collect(*other);
  EXPECT_EQ(bag->bulletsNum, 0);
  pile->Collect(*racer);
  pile->Collect(*racer);  // a second collider of the same racer
  EXPECT_EQ(bag->bulletsNum, 3);
  EXPECT_EQ(pile->bagManager.get(), bag);
  f.frame();
  EXPECT_EQ(f.s().find("Pile"), nullptr);
}

// Racers running in step reach a pile in the same frame: it stands until that frame ends, so each
// one's trigger entry fills its own bag.
TEST(BulletPileRun, EveryRacerEnteringBeforeTheRemovalIsServed) {
  RaceFixture f;
  const engine::Template* bullet = f.s().addTemplate({"Bullet", [](engine::GameObject&) {}});
  auto* pileObj = f.s().createObject("Pile");
  pileObj->transform().setPosition(Vec3(0.f, 0.f, 1.f));
  pileObj->addComponent<engine::BoxCollider>(Vec3(3.f, 1.f, 0.2f))->setIsTrigger(true);
  pileObj->addComponent<BulletPile>();
  std::vector<BagManager*> bags;
  for (int i = 0; i < 4; ++i) {
    auto* r = f.s().createObject("Racer" + std::to_string(i));
    r->setTag(i == 0 ? "Player" : "AiPlayer");
    r->transform().setPosition(Vec3(0.6f * (i - 1.5f), 0.f, 0.f));
    r->addComponent<engine::SphereCollider>(0.2f);
    auto* body = r->addComponent<engine::Rigidbody>();
    body->setUseGravity(false);
    body->setVelocity(Vec3(0.f, 0.f, 2.f));
    auto* b = f.s().createObject("Bag", r)->addComponent<BagManager>();
    b->BulletTemplate = bullet;
    bags.push_back(b);
  }
  // Frames of several physics steps: the racers enter the pile in different steps of one frame.
  for (int i = 0; i < 10 && f.s().find("Pile"); ++i) f.frame(0.1f);
  EXPECT_EQ(f.s().find("Pile"), nullptr);
  for (BagManager* b : bags) EXPECT_EQ(b->bulletsNum, 3) << b->transform().parent()->gameObject().name();
}
