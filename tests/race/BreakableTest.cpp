/*
 * Breaks glass panes and flats in a small tower scene, then steps time to check what each break
 * sets off. A break acts at once on the look, fragments and coins, while collider loss, removal
 * and the win dance come after delays. The tests therefore sample just before and just after a
 * delay, and the order and length of the steps matter. Fragment state at removal is read from the
 * fixture's record, since the pieces are gone by then.
 */
#include <gtest/gtest.h>

#include "race/TowerFixture.h"

namespace {
// Returns -1 when there is no fragments object, so a result of 0 means the pieces exist with their
// colliders off.
int enabledColliders(BreakableObject& b) {
  int n = 0;
  engine::GameObject* made = b.fragmentd.get();
  if (!made) return -1;
  for (engine::Transform* t : made->findChild("fragments")->transform().children())
    for (auto* c : t->gameObject().getComponents<engine::Collider>()) n += c->enabled();
  return n;
}
}  // namespace

TEST(Breakable, ABreakSwapsTheLookForFragmentsThatLoseCollidersAndThenGo) {
  TowerFixture t;
  BreakableObject* b = t.glass(nullptr);
  t.f.frame();
  engine::GameObject* pane = &b->gameObject();
  b->triggerBreak();
  EXPECT_TRUE(b->getBroken());
  // Removal is only pending here; the pane's own collider and body are checked one frame later.
  EXPECT_TRUE(pane->findChild("object")->isDestroying());
  EXPECT_EQ(t.objectsNamed("Shards"), 1);
  t.f.frame();
  EXPECT_EQ(pane->getComponent<engine::Collider>(), nullptr);
  EXPECT_EQ(pane->getComponent<engine::Rigidbody>(), nullptr);
  EXPECT_EQ(enabledColliders(*b), TowerFixture::kPieces);
  // The burst throws the pieces apart.
  t.seconds(0.5f);
  engine::GameObject* shards = b->fragmentd.get();
  float spread = 0.f;
  for (engine::Transform* p : shards->findChild("fragments")->transform().children())
    spread += glm::length(p->position() - pane->transform().position());
  EXPECT_GT(spread, 4.f * 0.5f);
  t.seconds(0.52f);  // past 1 s
  EXPECT_EQ(enabledColliders(*b), 0);
  // 0.5 + 0.52 + 1 gives about 2.02 s since the break.
  t.seconds(1.f);  // past 2 s
  EXPECT_EQ(t.objectsNamed("Shards"), 0);
  EXPECT_EQ(t.objectsNamed("Glass"), 0);
  EXPECT_EQ(t.kinematicAtEnd, std::vector<bool>(TowerFixture::kPieces, false));
}

TEST(Breakable, ASecondBreakDoesNothing) {
  TowerFixture t;
  FlatObject* last = t.flat(0, true);
  auto* glass = last->gameObject().getComponentInChildren<BreakableObject>();
  glass->triggerBreak();
  glass->triggerBreak();
  EXPECT_EQ(t.objectsNamed("Shards"), 1);
  EXPECT_EQ(t.coinsFlying(), LastCoinPackage::kCoinCount);
  t.f.gsm->gameState = GameState::Win;
  t.seconds(1.f);
  EXPECT_EQ(t.f.state(), GameState::WinDance);
  // Moving on to WinPass makes a second dance visible, as it would change the state back.
  t.f.gsm->gameState = GameState::WinPass;
  glass->triggerBreak();
  t.seconds(1.f);
  EXPECT_EQ(t.f.state(), GameState::WinPass);  // no second dance
  EXPECT_LE(t.coinsFlying(), LastCoinPackage::kCoinCount);
}

TEST(Breakable, WithoutADestroyWaitTheObjectGoesAfterOneSecondAndTheFragmentsStay) {
  TowerFixture t;
  BreakableObject* b = t.glass(nullptr);
  // Zero means no timed removal of the fragments; the glass itself still goes between 0.96 s and
  // 1.06 s.
  b->waitForDestroy = 0.f;
  b->triggerBreak();
  t.seconds(0.96f);
  EXPECT_EQ(t.objectsNamed("Glass"), 1);
  t.seconds(0.1f);
  EXPECT_EQ(t.objectsNamed("Glass"), 0);
  t.seconds(5.f);
  ASSERT_EQ(t.objectsNamed("Shards"), 1);
  int colliders = 0;
  // The glass is gone by now, so b can't be used to reach the pieces; they are found by name
  // instead.
  for (size_t i = 0; i < t.scene().objectCount(); ++i)
    if (t.scene().object(i)->name() == "Piece")
      for (auto* c : t.scene().object(i)->getComponents<engine::Collider>()) colliders += c->enabled();
  EXPECT_EQ(colliders, 0);
}

TEST(Breakable, FragmentsTurnKinematicOnlyBeforeTheyGoAndNeverWhenBothWaitsAreEqual) {
  struct Case {
    float rigid, destroy;
    bool kinematic;
  };
  // 1.5 s comes before the removal at 2 s, so the pieces turn kinematic; at 2 s it is too late,
  // and 0 turns the step off.
  for (const Case& c : {Case{1.5f, 2.f, true}, Case{2.f, 2.f, false}, Case{0.f, 2.f, false}}) {
    SCOPED_TRACE(c.rigid);
    TowerFixture t;
    BreakableObject* b = t.glass(nullptr);
    b->waitForRemoveRigid = c.rigid;
    b->waitForDestroy = c.destroy;
    b->triggerBreak();
    t.seconds(2.5f);
    EXPECT_EQ(t.kinematicAtEnd, std::vector<bool>(TowerFixture::kPieces, c.kinematic));
  }
}

TEST(Breakable, TheLastFlatsGlassStartsTheDanceNineTenthsOfASecondLaterInAnyState) {
  for (GameState from : {GameState::Play, GameState::Win, GameState::Lost, GameState::WaitPlay}) {
    SCOPED_TRACE(GameStateName(from));
    TowerFixture t;
    t.f.gsm->gameState = from;
    FlatObject* last = t.flat(3, true);
    last->gameObject().getComponentInChildren<BreakableObject>()->triggerBreak();
    // 0.86 s is short of the 0.9 s delay, and the next 0.06 s brings it to 0.92 s.
    t.seconds(0.86f);
    EXPECT_EQ(t.f.state(), from);
    t.seconds(0.06f);
    EXPECT_EQ(t.f.state(), GameState::WinDance);
  }
}

TEST(Breakable, AFlatsGlassReleasesItsOwnCoinOnly) {
  TowerFixture t;
  FlatObject* a = t.flat(0);
  // A second flat left whole: if its coin flew too, the count below would be 2.
  t.flat(1);
  a->gameObject().getComponentInChildren<BreakableObject>()->triggerBreak();
  EXPECT_EQ(t.coinsFlying(), 1);
  EXPECT_TRUE(a->gameObject().findChild("Coin")->getComponent<CoinTrigger>()->IfPickGlass);
  t.seconds(1.f);
  EXPECT_EQ(t.f.state(), GameState::WaitPlay);  // no dance from an ordinary flat
}

TEST(Breakable, AClickBreaksOnlyWhenTheSceneAllowsIt) {
  TowerFixture t;
  BreakableObject* b = t.glass(nullptr);
  b->onMouseClick();
  EXPECT_FALSE(b->broken);
  b->mouseClickDestroy = true;
  b->onMouseClick();
  EXPECT_TRUE(b->broken);
}
