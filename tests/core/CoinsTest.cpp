/*
 * Follows coins from pick-up to the stored count. A coin is collected by touch, by glass or as
 * part of the last flat's package, then flies across the screen, and the count rises when it goes,
 * not when it is picked. The tests therefore step the scene until the coins are gone before they
 * read the store. A camera is part of the scene so that the flight can be judged in screen
 * positions.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/CoinTrigger.h"
#include "core/GoldManager.h"
#include "core/LastCoinPackage.h"
#include "core/SpineFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "input/TapMyInput.h"
#include "modes/worm/BodySeg2.h"

namespace {

/// The spine scene with a main camera looking down the track and the coin counter.
struct CoinScene {
  SpineFixture f;
  GoldManager* gold = nullptr;
  engine::UiText* counter = nullptr;
  const engine::Template* coin = nullptr;

  explicit CoinScene(int storedCoins = -1) {
    // The count is written before the scene is built, so that the counter finds it when it starts.
    // The default of -1 leaves the key unset, as on a fresh installation, which differs from a
    // stored 0.
    if (storedCoins >= 0) f.services.store.setInt(KeyName::Of(f.services.services).goldnumkey, storedCoins);
    f.build<TapMyInput>();
    engine::Scene& s = *f.scene;
    engine::GameObject* cam = s.createObject("Main Camera");
    // The tag marks this camera as the main one, which Camera::main looks up in the last test.
    cam->setTag("MainCamera");
    cam->transform().setPositionAndRotation(engine::Vec3(0.f, 6.f, -9.f), engine::fromEuler(engine::Vec3(25.f, 0.f, 0.f)));
    cam->addComponent<engine::Camera>();
    s.beginBuild();
    engine::GameObject* holder = s.createObject("Gold");
    counter = s.createObject("Text", holder)->addComponent<engine::UiText>();
    gold = holder->addComponent<GoldManager>();
    s.endBuild();
    coin = s.addTemplate({"Coin", [](engine::GameObject& root) {
      root.addComponent<engine::SphereCollider>(0.3f)->setIsTrigger(true);
      root.addComponent<CoinTrigger>();
    }});
  }
  int stored() const { return f.services.store.getInt(KeyName::Of(f.services.services).goldnumkey, 0); }
  int coinsLeft() const { return static_cast<int>(f.scene->findObjectsOfType<CoinTrigger>().size()); }
  /// Runs until no coin is left or `seconds` have passed.
  void flyOut(float seconds = 30.f) {
    // One second is 50 steps of 0.02 s, so the default limit is 1500 frames. The loop ends early
    // once the last coin has gone; callers check coinsLeft to tell that from running out of time.
    for (int i = 0; i < static_cast<int>(seconds * 50.f) && coinsLeft() > 0; ++i) f.frame(0.02f);
  }
};

}  // namespace

TEST(Coins, FreshInstallationShowsNoCoins) {
  CoinScene c;
  c.f.frame();
  EXPECT_EQ(c.counter->text, "0");
  EXPECT_EQ(c.gold->goldNum(), 0);
}

// The sum is written through at once: 41 stored plus 2 gives 43 both in the label and in the
// store.
TEST(Coins, CounterShowsTheStoredCountAndSetGoldAddsToIt) {
  CoinScene c(41);
  c.gold->setGold(2);
  c.f.frame();
  EXPECT_EQ(c.counter->text, "43");
  EXPECT_EQ(c.stored(), 43);
}

TEST(Coins, NineCoinsOfTheLastFlatAddNineOnceAllReachTheTop) {
  CoinScene c(5);
  engine::GameObject* package = c.f.scene->createObject("Package");
  package->transform().setPosition(engine::Vec3(0.f, 1.f, 4.f));
  auto* coins = package->addComponent<LastCoinPackage>();
  coins->coinObject = c.coin;
  coins->CreateLastCoins();
  ASSERT_EQ(c.coinsLeft(), 9);
  for (CoinTrigger* t : c.f.scene->findObjectsOfType<CoinTrigger>()) {
    // The package's coins count as picked by glass from the moment they are made, so no touch is
    // needed to send them off.
    EXPECT_TRUE(t->IfPickGlass);
    EXPECT_LE(std::abs(t->transform().position().x), 1.f);
    EXPECT_EQ(t->transform().parent(), &package->transform());
  }
  c.f.frame();
  EXPECT_EQ(c.stored(), 5);  // still flying
  c.flyOut();
  EXPECT_EQ(c.coinsLeft(), 0);
  // 5 stored plus 9 coins gives 14: each coin is credited a single time.
  EXPECT_EQ(c.stored(), 14);
}

TEST(Coins, OnlyACollectedCoinAddsOneWhenItGoes) {
  struct Case {
    const char* how;
    int added;
  };
  for (const Case& k : {Case{"never", 0}, Case{"glass", 1}, Case{"touch", 1}}) {
    SCOPED_TRACE(k.how);
    CoinScene c;
    engine::GameObject* coin = c.f.scene->instantiate(*c.coin, engine::Vec3(0.f, 0.5f, 3.f), engine::kIdentity);
    auto* trigger = coin->getComponent<CoinTrigger>();
    const std::string how = k.how;
    if (how == "glass") trigger->GetTheCoinGlass();
    if (how == "touch") {
      // A worm segment falls into the coin.
      engine::GameObject* seg = c.f.scene->createObject("Segment");
      seg->transform().setPosition(engine::Vec3(0.f, 1.2f, 3.f));
      seg->addComponent<engine::Rigidbody>();
      seg->addComponent<engine::SphereCollider>(0.2f);
      seg->addComponent<BodySeg2>();
      // The centres start 0.7 apart and the radii add up to 0.5, so the segment falls about 0.2
      // before it touches. The limit of 50 frames is one second.
      for (int i = 0; i < 50 && !trigger->IfPick; ++i) c.f.frame();
      EXPECT_TRUE(trigger->IfPick);
      // The segment has done its work and is taken out before the coin's flight is followed.
      c.f.scene->destroyNow(seg);
    }
    if (how == "never") {
      c.f.frames(100);
      EXPECT_EQ(c.coinsLeft(), 1);  // an uncollected coin stays where it lies
      // Destroying a coin that was never collected must add nothing, which shows that the credit
      // hangs on the pick-up and not on the coin's removal alone.
      c.f.scene->destroy(coin);
    }
    c.flyOut();
    EXPECT_EQ(c.coinsLeft(), 0);
    EXPECT_EQ(c.stored(), k.added);
  }
}

TEST(Coins, ATouchedCoinFliesToTheTopRightAndAGlassCoinTowardTheTopLeftOfIt) {
  CoinScene c;
  // Both coins start at the same point and fly for the same half second, so a difference on screen
  // comes only from the way they were collected.
  engine::GameObject* a = c.f.scene->instantiate(*c.coin, engine::Vec3(0.f, 0.5f, 3.f), engine::kIdentity);
  engine::GameObject* b = c.f.scene->instantiate(*c.coin, engine::Vec3(0.f, 0.5f, 3.f), engine::kIdentity);
  a->getComponent<CoinTrigger>()->GetTheCoin();
  b->getComponent<CoinTrigger>()->GetTheCoinGlass();
  c.f.frames(25);
  engine::Camera* cam = engine::Camera::main(*c.f.scene);
  const engine::Vec3 sa = cam->worldToScreen(a->transform().position());
  const engine::Vec3 sb = cam->worldToScreen(b->transform().position());
  EXPECT_GT(sa.x, sb.x);  // the touched coin heads for the corner, and faster
  EXPECT_GT(sa.y, sb.y);
  EXPECT_GT(sb.y, cam->worldToScreen(engine::Vec3(0.f, 0.5f, 3.f)).y);
}
