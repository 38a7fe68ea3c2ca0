// The push mode's rules: the size kept in whole tenths, the per-frame check acting only in Play,
// traps and their limiter, walls and their burst, pickups, the front drawn step and its jump, the
// drawing start moved by floors and pickups, the spring pads' one-shot trigger, the fall, the centre
// cube and the restart of the size.

#include <gtest/gtest.h>

#include "content/push/PushCourse.h"
#include "core/GameStatusManager.h"
#include "drawing/DrawStep.h"
#include "engine/animation/Animator.h"
#include "engine/render/Labels.h"
#include "modes/pushbounce/BookCollect.h"
#include "modes/pushbounce/EndCenterCube.h"
#include "modes/pushbounce/FruitCollect.h"
#include "modes/pushbounce/JumpItem.h"
#include "modes/pushbounce/QuilloPushWall.h"
#include "modes/pushbounce/QuilloPushWallItemCube.h"
#include "race/Trap.h"
#include "modes/pushbounce/PushFixture.h"

using engine::GameObject;
using engine::Vec3;

namespace {

struct SizeCase {
  int from;
  float add;
  int to;
};

/// A trigger box with the given components, standing on the lane ahead of the character.
template <class... C>
GameObject* triggerAt(PushFixture& p, const char* name, Vec3 at, GameObject* parent = nullptr) {
  GameObject* o = p.scene().createObject(name, parent);
  o->transform().setPosition(at);
  o->addComponent<engine::BoxCollider>(Vec3(1.f, 1.f, 0.4f))->setIsTrigger(true);
  (o->addComponent<C>(), ...);
  return o;
}

int countNamed(engine::Scene& s, const char* name) {
  int n = 0;
  for (size_t i = 0; i < s.objectCount(); ++i) n += s.object(i)->name() == name && !s.object(i)->isDestroying();
  return n;
}

}  // namespace

TEST(PushSize, RuleInWholeTenths) {
  const SizeCase cases[] = {{6, -0.2f, 5}, {8, -0.2f, 5}, {9, -0.2f, 7}, {17, 0.3f, 18}, {16, 0.2f, 18},
                            {10, 0.2f, 12}, {7, -0.1f, 5}, {18, 0.2f, 18}};
  engine::MemoryServices services;
  engine::Scene scene(services.services);
  auto* level = scene.createObject("Size")->addComponent<PlayerLevel>();
  for (const SizeCase& c : cases) {
    level->levelTenths = c.from;
    level->LevelAdd(c.add);
    EXPECT_EQ(level->levelTenths, c.to) << c.from << " + " << c.add;
    EXPECT_FLOAT_EQ(level->GetLevelNum(), static_cast<float>(c.to) / 10.f);
  }
  level->levelTenths = 9;
  level->LevelAdd(std::numeric_limits<float>::quiet_NaN());  // bad input changes nothing
  EXPECT_EQ(level->levelTenths, 9);
}

TEST(PushSize, RunningOutLosesOnceOffTheWinFloorAndWinsOnIt) {
  {
    PushFixture p(8);
    p.play();
    p.push->KnockWall(*p.scene().createObject("Loose")->addComponent<QuilloPushWallItemCube>());  // no wall: nothing
    EXPECT_EQ(p.size->levelTenths, 8);
    p.size->LevelAdd(-0.2f);  // 0.8 - 0.2 is at or below 0.6
    EXPECT_EQ(p.size->levelTenths, 5);
    p.frame();
    EXPECT_EQ(p.state(), GameState::Lost);
    EXPECT_EQ(p.losses(), 1);
    EXPECT_FLOAT_EQ(p.size->LevelNum(), 0.6f);
    p.size->levelTenths = 5;  // run out again after the loss: no second report
    p.frames(5);
    EXPECT_EQ(p.losses(), 1);
    EXPECT_EQ(p.level(), 1);
  }
  {
    PushFixture p(8);
    p.play();
    p.size->ifWinFloor = true;
    p.size->LevelAdd(-0.2f);
    p.frame();
    EXPECT_EQ(p.state(), GameState::WinPass);
    EXPECT_EQ(p.losses(), 0);
    EXPECT_EQ(p.level(), 2);
    EXPECT_EQ(p.size->levelTenths, 5);
  }
}

TEST(PushSize, NothingHappensAfterTheWinOrBeforeTheFirstTap) {
  // A wall touched after the win costs nothing and turns nothing into a loss.
  PushFixture p;
  p.play();
  p.push->EndCenterCubeTrigger();
  ASSERT_EQ(p.state(), GameState::WinPass);
  GameObject* wall = content::buildPushWall(p.scene(), *p.course, 5.f, 0.f, content::pushTemplates(p.scene()).burst);
  p.frame();
  p.push->KnockWall(*wall->getComponentInChildren<QuilloPushWallItemCube>());
  EXPECT_TRUE(wall->getComponent<QuilloPushWall>()->IfBlast);  // it still bursts
  EXPECT_EQ(p.size->levelTenths, 6);
  p.size->levelTenths = 5;  // even a spent size after the end changes nothing
  p.frames(5);
  EXPECT_EQ(p.state(), GameState::WinPass);
  EXPECT_EQ(p.losses(), 0);
  EXPECT_EQ(p.level(), 2);

  // A scene whose start size is below 0.6 waits for its tap.
  PushFixture small(5);
  small.frames(10);
  EXPECT_EQ(small.state(), GameState::WaitPlay);
  EXPECT_EQ(small.losses(), 0);
}

TEST(PushTraps, TwoWithinTheRepeatTimeCountOnceAndNoneOutsidePlay) {
  PushFixture p(14);
  p.seconds(0.5f);  // the limiter lets the first hit through once 0.3 s of game time have passed
  p.push->OnTrap();  // WaitPlay: no cost, the limiter keeps its time
  EXPECT_EQ(p.size->levelTenths, 14);
  EXPECT_FLOAT_EQ(p.push->onTapRepeatDo->doTime, 0.f);
  p.play();
  p.push->OnTrap();
  p.frames(5);  // 0.1 s later
  p.push->OnTrap();
  EXPECT_EQ(p.size->levelTenths, 12);
  p.seconds(0.3f);
  p.push->OnTrap();
  EXPECT_EQ(p.size->levelTenths, 10);
}

TEST(PushTraps, AFruitThatIsAlsoATrapCountsTheFruitFirst) {
  // From 0.8: fruit first gives 1.0 then 0.8; the trap first would give 0.5 then 0.7.
  PushFixture p(8);
  p.seconds(0.4f);
  engine::Handle<GameObject> both = triggerAt<FruitCollect, Trap>(p, "FruitTrap", Vec3(0.f, 0.5f, 3.f));
  p.play();
  for (int i = 0; i < 100 && both; ++i) p.frame();
  EXPECT_FALSE(both);  // taken
  EXPECT_EQ(p.size->levelTenths, 8);
  EXPECT_EQ(p.state(), GameState::Play);
}

TEST(PushWalls, OneCostABlastedWallFreeACubeWithoutTemplateNothing) {
  PushFixture p(12);
  const content::PushTemplates t = content::pushTemplates(p.scene());
  GameObject* wall = content::buildPushWall(p.scene(), *p.course, 6.f, 0.f, t.burst);
  GameObject* plain = content::buildPushWall(p.scene(), *p.course, 12.f, 0.f, nullptr);
  p.frame();
  auto* w = wall->getComponent<QuilloPushWall>();
  auto* label = wall->getComponentInChildren<engine::TextLabel>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "-0.2");
  p.play();
  // A cube without a template: no cost, no blast.
  p.push->KnockWall(*plain->getComponentInChildren<QuilloPushWallItemCube>());
  EXPECT_EQ(p.size->levelTenths, 12);
  EXPECT_FALSE(plain->getComponent<QuilloPushWall>()->IfBlast);
  // The wall's first cube: one cost, every cube dynamic, the label cleared.
  const auto cubes = wall->getComponentsInChildren<QuilloPushWallItemCube>();
  p.push->KnockWall(*cubes.front());
  EXPECT_EQ(p.size->levelTenths, 10);
  EXPECT_TRUE(w->GetIfBlast());
  EXPECT_EQ(label->text, "");
  for (QuilloPushWallItemCube* c : cubes) EXPECT_FALSE(c->gameObject().getComponent<engine::Rigidbody>()->isKinematic());
  p.push->KnockWall(*cubes.back());  // blasted: free
  EXPECT_EQ(p.size->levelTenths, 10);
  // The bursts play out and go; the cubes go 10 s after the blast.
  const int cubeCount = static_cast<int>(cubes.size());
  EXPECT_EQ(countNamed(p.scene(), "PushBurst"), cubeCount);  // one burst per cube, below the wall
  for (size_t i = 0; i < p.scene().objectCount(); ++i) {
    if (p.scene().object(i)->name() == "PushBurst") {
      EXPECT_EQ(&p.scene().object(i)->transform().parent()->gameObject(), wall);
    }
  }
  p.f.gsm->gameState = GameState::WaitPlay;  // the character stands; the cubes tumble
  p.seconds(9.8f);
  EXPECT_EQ(countNamed(p.scene(), "PushBurst"), 0);
  EXPECT_EQ(static_cast<int>(wall->getComponentsInChildren<QuilloPushWallItemCube>().size()), cubeCount);
  p.seconds(0.3f);
  EXPECT_TRUE(wall->getComponentsInChildren<QuilloPushWallItemCube>().empty());
}

TEST(PushWalls, RunningIntoAWallBurstsItOnce) {
  PushFixture p(12);
  GameObject* wall = content::buildPushWall(p.scene(), *p.course, 4.f, 0.f, content::pushTemplates(p.scene()).burst);
  p.play();
  p.seconds(2.f);
  EXPECT_TRUE(wall->getComponent<QuilloPushWall>()->IfBlast);
  EXPECT_EQ(p.size->levelTenths, 10);
  EXPECT_GT(p.character->transform().position().z, 5.f);  // it ran on through
}

TEST(PushPickups, GrowAfterTheEndWithoutAStateChangeAndMoveTheDrawingStart) {
  PushFixture p;
  CubeFloor* second = p.floor("Floor2", Vec3(0.f, -0.5f, 50.f), Vec3(3.f, 1.f, 10.f));
  GameObject* fruit = triggerAt<FruitCollect>(p, "Fruit", Vec3(0.f, 0.5f, 48.f), &second->gameObject());
  GameObject* book = triggerAt<BookCollect>(p, "Book", Vec3(0.f, 0.5f, 49.f), &second->gameObject());
  p.frame();
  p.f.gsm->gameState = GameState::Lost;
  p.push->FruitCollect(*fruit->getComponent<FruitCollect>(), QuilloPushAcard::kFruitAdd);
  EXPECT_EQ(p.size->levelTenths, 8);
  EXPECT_EQ(p.draw->startObject.get(), second->startObject.get());
  EXPECT_TRUE(fruit->isDestroying());
  p.draw->startObject.reset();
  p.push->FruitCollect(*book->getComponent<BookCollect>(), QuilloPushAcard::kBookAdd);
  EXPECT_EQ(p.size->levelTenths, 11);
  EXPECT_EQ(p.draw->startObject.get(), second->startObject.get());
  p.frames(3);
  EXPECT_EQ(p.state(), GameState::Lost);
  EXPECT_EQ(p.losses(), 0);
}

TEST(PushFloors, StandingOnAFloorMovesTheDrawingStartThereAndAFloorWithoutCaptureDoesNot) {
  PushFixture p;
  p.frames(5);  // the character stands on the first floor
  CubeFloor* first = p.course->findChild("Floor")->getComponent<CubeFloor>();
  EXPECT_EQ(p.draw->startObject.get(), first->startObject.get());
  // A floor beside another node, with no stroke capture under its parent.
  GameObject* elsewhere = p.scene().createObject("Elsewhere");
  auto* lone = p.scene().createObject("Lone", elsewhere)->addComponent<CubeFloor>();
  lone->startObject = elsewhere;
  lone->SetStartPosition();
  EXPECT_EQ(p.draw->startObject.get(), first->startObject.get());
}

TEST(PushSteps, FrontStepIsTheGreatestZAboveZeroAndTheJumpComesNearIt) {
  PushFixture p;
  auto step = [&](float z) {
    GameObject* o = p.scene().createObject("S");
    o->transform().setPosition(Vec3(0.f, 0.f, z));
    return o->addComponent<DrawStep>();
  };
  DrawStep* behind = step(-1.f);
  DrawStep* zero = step(0.f);
  EXPECT_EQ(QuilloPushAcard::GetTheFrontSteps({behind, zero}), nullptr);
  DrawStep* a = step(5.f);
  DrawStep* b = step(5.f);
  DrawStep* mid = step(2.f);
  EXPECT_EQ(QuilloPushAcard::GetTheFrontSteps({behind, a, mid, b, zero}), a);  // the first of equals
  EXPECT_EQ(QuilloPushAcard::GetTheFrontSteps({}), nullptr);

  // The jump: within two step heights of the front step, not further.
  for (auto* s : {behind, zero, b, mid}) p.scene().destroyNow(&s->gameObject());
  a->obgHeight = 0.16f;
  p.play();
  struct JumpCase {
    float z;
    bool jumps;
  };
  for (const JumpCase& c : {JumpCase{5.f - 0.33f, false}, JumpCase{5.f - 0.31f, true}, JumpCase{6.f, true}}) {
    p.character->transform().setPosition(Vec3(0.f, 0.f, c.z));
    p.body->setVelocity(Vec3(0.f));
    p.push->TriggerLastStair();
    EXPECT_EQ(p.body->velocity().y > 1.f, c.jumps) << c.z;
  }
}

TEST(PushJumpItem, OnceAndOnlyForItsBody) {
  PushFixture p;
  int runs = 0;
  p.scene().setAction("Count", [&] { ++runs; });
  auto* pad = triggerAt<JumpItem>(p, "Pad", Vec3(0.f, 0.5f, 20.f))->getComponent<JumpItem>();
  pad->triggerBody = p.body;
  pad->onTriggerEnterActions = {"Count"};
  // Another body through the volume: nothing.
  GameObject* ball = p.scene().createObject("Ball");
  ball->transform().setPosition(Vec3(0.f, 3.f, 20.f));
  ball->addComponent<engine::SphereCollider>(0.2f);
  ball->addComponent<engine::Rigidbody>();
  p.seconds(1.f);
  EXPECT_EQ(runs, 0);
  // Its body: once, and the item goes.
  p.character->transform().setPosition(Vec3(0.f, 0.f, 20.f));
  p.frames(3);
  p.character->transform().setPosition(Vec3(0.f, 0.f, 19.f));
  p.frames(3);
  p.character->transform().setPosition(Vec3(0.f, 0.f, 20.f));
  p.frames(3);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(p.scene().find("Pad"), nullptr);
}

TEST(PushFall, BelowTheCourseLosesEvenAfterTheWinFloor) {
  PushFixture p;
  p.size->ifWinFloor = true;
  p.character->transform().setPosition(Vec3(0.f, -5.2f, 1.f));
  p.frame();
  EXPECT_EQ(p.losses(), 0);  // WaitPlay: no fall check
  p.play();
  p.character->transform().setPosition(Vec3(0.f, -5.f, 1.f));
  p.body->setVelocity(Vec3(0.f));
  p.frame();
  EXPECT_EQ(p.state(), GameState::Lost);
  EXPECT_EQ(p.losses(), 1);
  p.frames(5);
  EXPECT_EQ(p.losses(), 1);
}

TEST(PushCentreCube, WinsOnceWithIfWinAndTheFigureCheersInWinPass) {
  PushFixture p;
  GameObject* centre = triggerAt<EndCenterCube>(p, "Centre", Vec3(0.f, 0.5f, 30.f));
  GameObject* boy = p.scene().createObject("Boy");
  auto* boyAni = boy->addComponent<engine::Animator>(content::endBoyGraph());
  centre->getComponent<EndCenterCube>()->EndBoy = boy;
  p.frames(2);
  EXPECT_FALSE(boyAni->getBool("IfWin"));
  p.push->EndCenterCubeTrigger();  // WaitPlay: nothing
  EXPECT_EQ(p.state(), GameState::WaitPlay);
  p.play();
  p.push->EndCenterCubeTrigger();
  p.push->EndCenterCubeTrigger();
  EXPECT_EQ(p.state(), GameState::WinPass);
  EXPECT_EQ(p.level(), 2);
  EXPECT_TRUE(p.push->ani->getBool("IfWin"));
  p.frame();
  EXPECT_TRUE(boyAni->getBool("IfWin"));
  EXPECT_TRUE(boyAni->isInState("Cheer") || (p.frames(2), boyAni->isInState("Cheer")));
}

TEST(PushSize, ResetLevelRestoresTheStartSizeAndLeavesTheWinFloor) {
  PushFixture p(7);
  EXPECT_EQ(p.size->startTenths(), 7);
  p.size->LevelAdd(0.9f);
  p.size->ifWinFloor = true;
  p.size->ResetLevel();
  EXPECT_EQ(p.size->levelTenths, 7);
  EXPECT_FALSE(p.size->ifWinFloor);
  p.frame();
  EXPECT_FLOAT_EQ(p.character->transform().localScale().x, 0.7f);
}
