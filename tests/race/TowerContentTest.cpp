// The race's tower pieces as the podium builds them: every flat below the top holds glass with its
// coin beside it, the top flat holds the coin package behind its glass, and the glass breaks into
// loose pieces that are gone, with the glass, two seconds later.

#include <gtest/gtest.h>

#include "content/race/TowerContent.h"
#include "core/CoinTrigger.h"
#include "core/LastCoinPackage.h"
#include "core/SpineFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "input/TapMyInput.h"
#include "race/BreakableObject.h"
#include "race/CreateFlatByScript.h"
#include "race/FlatObject.h"
#include "race/LastFlatObject.h"
#include "race/PodiumWin.h"

TEST(TowerContent, ThePodiumFinishBuildsATowerOfGlassWithACoinInEveryPaneAndThePackageOnTop) {
  SpineFixture f;
  f.build<TapMyInput>(2);
  engine::Scene& s = *f.scene;
  s.beginBuild();
  engine::GameObject* podium = s.createObject("Podium");
  content::addPodiumFinish(*podium, 7.f);
  s.endBuild();
  f.frame();
  EXPECT_NE(podium->getComponentInChildren<PodiumWin>(), nullptr);
  const auto& flats = FlatObject::InScene(s);
  ASSERT_GE(static_cast<int>(flats.size()), CreateFlatByScript::FlatCount(2, 0.f));
  ASSERT_LE(static_cast<int>(flats.size()), CreateFlatByScript::FlatCount(2, 1.f));
  for (size_t i = 0; i + 1 < flats.size(); ++i) {
    FlatObject* flat = flats[i];
    ASSERT_EQ(flat->flatNo, static_cast<int>(i));
    EXPECT_FALSE(flat->ifLast);
    auto* glass = flat->gameObject().getComponentInChildren<BreakableObject>();
    ASSERT_NE(glass, nullptr);
    ASSERT_TRUE(glass->coinTransfor);
    EXPECT_NE(glass->coinTransfor->getComponent<CoinTrigger>(), nullptr);
    EXPECT_NE(glass->gameObject().findChild("object"), nullptr);
    EXPECT_TRUE(glass->gameObject().getComponent<engine::Rigidbody>()->isKinematic());
  }
  FlatObject* top = flats.back();
  EXPECT_TRUE(top->ifLast);
  EXPECT_NE(top->gameObject().getComponent<LastFlatObject>(), nullptr);
  auto* topGlass = top->gameObject().getComponentInChildren<BreakableObject>();
  ASSERT_NE(topGlass, nullptr);
  ASSERT_TRUE(topGlass->lastCoinPackageTransfor);
  EXPECT_NE(topGlass->lastCoinPackageTransfor->getComponent<LastCoinPackage>()->coinObject, nullptr);

  // The lowest pane breaks into loose pieces; they and the pane are gone two seconds later.
  BreakableObject* first = flats.front()->gameObject().getComponentInChildren<BreakableObject>();
  first->triggerBreak();
  engine::GameObject* shards = first->fragmentd.get();
  ASSERT_NE(shards, nullptr);
  const auto pieces = shards->findChild("fragments")->getComponentsInChildren<engine::Rigidbody>();
  EXPECT_GE(pieces.size(), 4u);
  for (auto* p : pieces) EXPECT_FALSE(p->isKinematic());
  engine::Handle<engine::GameObject> keep(shards);
  f.frames(105);  // 2.1 s
  EXPECT_FALSE(keep);
  EXPECT_EQ(FlatObject::GetMinFlat(flats), flats[1]);
}
