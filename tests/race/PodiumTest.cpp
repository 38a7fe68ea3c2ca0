/*
 * Plays the end of a race in small scenes: a tower of numbered glass flats, a podium that reacts
 * to arriving racers, a crowd that carries an opponent off, and two kinds of finish line. The
 * flats tie the first three together, since the builder numbers them, GetMinFlat picks the lowest
 * one still free, and the crowd walks toward that flat. PodiumScene and FinishScene extend
 * TowerFixture, so the tests read game state, level and audio through its member f. A racer needs
 * one frame before it is moved, because that frame puts it on its start place, and trigger results
 * are read some frames after a body has been placed in the volume.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorGraph.h"
#include "engine/render/ParticleSystem.h"
#include "race/CreateFlatByScript.h"
#include "race/EndLineTrigger.h"
#include "race/LastFlatObject.h"
#include "race/PlayerAcard.h"
#include "race/PodiumWin.h"
#include "race/SimpleTrigger.h"
#include "race/TowerFixture.h"
#include "race/WinPodiumPeopleFollow.h"
#include "modes/collectslice/CubePlayerAcard.h"
#include "modes/pushbounce/PlayerParent.h"

TEST(Tower, FlatCountGrowsWithTheLevelUpToSixteenRandomExtras) {
  struct Case {
    int level;
    float r;
    int flats;
  };
  // The rows fit 100 + level + the whole part of r x min(3 x level, 16), held between 0 and
  // kMaxFlats. Level 5 with r 0.99 gives 105 + 14 = 119. At level 6 the span would be 18 but is
  // held to 16, so r 1 gives 122. Level -150 would come to -50 and is held at 0.
  for (const Case& c : {Case{1, 0.f, 101}, Case{1, 0.5f, 102}, Case{1, 0.99f, 103}, Case{1, 1.f, 104},
                        Case{5, 0.99f, 119}, Case{6, 0.f, 106}, Case{6, 0.99f, 121}, Case{6, 1.f, 122},
                        Case{8, 0.5f, 116}, Case{30, 0.25f, 134}, Case{0, 1.f, 100}, Case{-150, 0.f, 0},
                        Case{2000000000, 1.f, CreateFlatByScript::kMaxFlats}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " r " << c.r);
    EXPECT_EQ(CreateFlatByScript::FlatCount(c.level, c.r), c.flats);
  }
}

TEST(Tower, TheBuilderLaysAStaircaseOfNumberedFlatsWithTheLastSetApart) {
  std::set<int> counts;
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    TowerFixture t;
    // The seed goes in before the builder is created, because the builder draws its number of
    // flats from the scene's random source.
    t.scene().random().setSeed(seed);
    engine::Scene& s = t.scene();
    s.beginBuild();
    engine::GameObject* builder = s.createObject("Tower");
    builder->transform().setPosition(engine::Vec3(0.f, 0.f, 50.f));
    auto* tower = builder->addComponent<CreateFlatByScript>();
    tower->flatTemplate = s.addTemplate({"Flat", [](engine::GameObject& r) { r.addComponent<FlatObject>(); }});
    tower->lastFlatTemplate = s.addTemplate({"Last", [](engine::GameObject& r) {
      r.setName("Last");
      r.addComponent<FlatObject>()->ifLast = true;
    }});
    s.endBuild();
    t.f.frame();
    const auto flats = s.findObjectsOfType<FlatObject>();
    const int n = static_cast<int>(flats.size());
    counts.insert(n);
    // The scene is at level 1, where the formula gives 101 to 103 for any r below 1; 104 would
    // need r to be exactly 1.
    ASSERT_GE(n, 101);
    ASSERT_LE(n, 103);
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(flats[i]->flatNo, i);
      EXPECT_EQ(flats[i]->transform().parent(), &builder->transform());
    }
    // A flat stands as high as its number and 13 plus its number beyond the builder: for flat 5
    // that is y 5 and z 50 + 13 + 5 = 68. The last flat has number n - 1 but is placed by n, and 3
    // further out. With n = 102 it stands at y 102, z 168.
    EXPECT_EQ(flats[5]->transform().position(), engine::Vec3(0.f, 5.f, 68.f));
    EXPECT_TRUE(flats.back()->ifLast);
    EXPECT_EQ(flats.back()->transform().position(),
              engine::Vec3(0.f, static_cast<float>(n), 50.f + 13.f + static_cast<float>(n) + 3.f));
  }
  // Two different counts among the six seeds are enough to show that the number of extras is
  // really drawn and not fixed.
  EXPECT_GT(counts.size(), 1u);
}

TEST(Tower, GetMinFlatSkipsClaimedFlatsAndFlatsWithoutGlass) {
  TowerFixture t;
  FlatObject* f0 = t.flat(0);
  FlatObject* f1 = t.flat(1, false, false);
  FlatObject* f2 = t.flat(2);
  FlatObject* f3 = t.flat(3);
  // Searches the scene again on each call, so every check sees the flats as they are at that
  // moment.
  const auto all = [&] { return t.scene().findObjectsOfType<FlatObject>(); };
  EXPECT_EQ(FlatObject::GetMinFlat(all()), f0);
  f0->ifDestroy = true;
  EXPECT_EQ(FlatObject::GetMinFlat(all()), f2);  // f1 has no glass
  // This flat is not claimed through ifDestroy. It drops out of the choice only because its glass
  // object has gone, which is why the test waits after the break.
  f2->gameObject().getComponentInChildren<BreakableObject>()->triggerBreak();
  t.seconds(2.1f);  // the broken glass is gone
  EXPECT_EQ(FlatObject::GetMinFlat(all()), f3);
  f3->ifDestroy = true;
  EXPECT_EQ(FlatObject::GetMinFlat(all()), nullptr);
  EXPECT_EQ(FlatObject::GetMinFlat({}), nullptr);
  (void)f1;
}

TEST(Tower, TheLastFlatCelebratesOnceItsGlassHasBroken) {
  TowerFixture t;
  FlatObject* last = t.flat(0, true);
  engine::GameObject* fx = t.scene().createObject("Confetti", &last->gameObject());
  auto* confetti = fx->addComponent<engine::ParticleSystem>();
  confetti->playOnAwake = false;
  // A looping effect does not run out by itself, so isPlaying tells whether it was started or
  // stopped and does not depend on its length.
  confetti->looping = true;
  last->gameObject().addComponent<LastFlatObject>()->confettiCelebration = confetti;
  // Started on purpose, so that the check after the next frame proves the flat turned it off.
  confetti->play();
  t.f.frame();
  EXPECT_FALSE(confetti->isPlaying());  // off while the glass stands
  const int before = t.f.audio->cuesPlayed();
  last->gameObject().getComponentInChildren<BreakableObject>()->triggerBreak();
  t.f.frame();
  // One cue comes with the break and the second with the confetti about a second later. The checks
  // bracket that delay: nothing after a frame and 0.9 s, playing 0.15 s after that.
  EXPECT_EQ(t.f.audio->cuesPlayed(), before + 1);
  EXPECT_TRUE(t.f.audio->playWin);
  t.seconds(0.9f);
  EXPECT_FALSE(confetti->isPlaying());
  t.seconds(0.15f);
  EXPECT_TRUE(confetti->isPlaying());
  EXPECT_EQ(t.f.audio->cuesPlayed(), before + 2);
}

namespace {

/// A podium volume and racers to walk into it.
struct PodiumScene : TowerFixture {
  PodiumWin* podium = nullptr;
  const engine::Template* crowd = nullptr;

  PodiumScene() {
    engine::Scene& s = scene();
    s.beginBuild();
    engine::GameObject* o = s.createObject("Podium");
    o->transform().setPosition(engine::Vec3(0.f, 1.f, 30.f));
    // With its centre at (0, 1, 30) the volume covers x -3 to 3, y 0 to 2 and z 27 to 33, so
    // racers put at x 0 or 1, y 0.5, z 30 are inside it.
    o->addComponent<engine::BoxCollider>(engine::Vec3(6.f, 2.f, 6.f))->setIsTrigger(true);
    podium = o->addComponent<PodiumWin>();
    // The template sets the name itself because the tests find and count crowds by "Crowd".
    crowd = s.addTemplate({"Crowd", [](engine::GameObject& r) {
      r.setName("Crowd");
      r.addComponent<WinPodiumPeopleFollow>();
    }});
    podium->winPodiumPeople = crowd;
    s.endBuild();
  }

  engine::GameObject* racer(const char* tag, engine::Vec3 at) {
    engine::Scene& s = scene();
    s.beginBuild();
    engine::GameObject* o = s.createObject(tag);
    o->setTag(tag);
    // A kinematic body is not moved by gravity or contacts, so a racer stays where the test puts
    // it unless the code under test moves it.
    o->addComponent<engine::Rigidbody>()->setIsKinematic(true);
    o->addComponent<engine::CapsuleCollider>();
    o->addComponent<engine::Animator>(graph());
    o->addComponent<PlayerAcard>();
    s.endBuild();
    f.frame();  // the racer takes its start place...
    o->transform().setPosition(at);  // ...and is moved to where the test wants it
    return o;
  }
  static std::shared_ptr<const engine::AnimatorGraph> graph() {
    // Built once and shared by all racers. It needs the IfWin parameter because celebrating()
    // reads it to tell whether a racer was told to celebrate.
    static auto g = [] {
      auto gr = std::make_shared<engine::AnimatorGraph>();
      gr->addBool("IfWin");
      gr->addState("Idle");
      return gr;
    }();
    return g;
  }
  static bool celebrating(engine::GameObject* o) { return o->getComponent<engine::Animator>()->getBool("IfWin"); }
};

}  // namespace

TEST(Podium, ThePlayerStayingOnThePodiumRaisesTheLevelExactlyOnce) {
  PodiumScene p;
  p.f.gsm->gameState = GameState::Play;
  p.racer("Player", engine::Vec3(0.f, 0.5f, 30.f));
  p.seconds(3.f);
  EXPECT_EQ(p.f.state(), GameState::Win);
  EXPECT_TRUE(p.podium->ifwin);
  EXPECT_EQ(p.f.levels->leveNum(), 2);
  // Changing the state by hand shows that the single win does not depend on the state still being
  // Win: the player stays in the volume for another second and the level must remain 2.
  p.f.gsm->gameState = GameState::WinPass;
  p.seconds(1.f);
  EXPECT_EQ(p.f.levels->leveNum(), 2);
  EXPECT_EQ(p.f.state(), GameState::WinPass);
}

TEST(Podium, TheFirstOpponentIsCarriedOffAndLaterOnesOnlyCelebrate) {
  PodiumScene p;
  p.flat(0);
  p.flat(1);
  p.f.gsm->gameState = GameState::Play;
  engine::GameObject* first = p.racer("AiPlayer", engine::Vec3(0.f, 0.5f, 30.f));
  // The first opponent has to be registered before the second one exists, since the order of
  // arrival decides who is carried off.
  p.f.frames(2);
  engine::GameObject* second = p.racer("AiPlayer", engine::Vec3(1.f, 0.5f, 30.f));
  p.f.frames(2);
  EXPECT_EQ(p.podium->order, 2);
  EXPECT_TRUE(PodiumScene::celebrating(first));
  EXPECT_TRUE(PodiumScene::celebrating(second));
  ASSERT_EQ(p.objectsNamed("Crowd"), 1);
  engine::GameObject* crowd = p.scene().find("Crowd");
  // The chain is podium, crowd, first opponent, while the second opponent keeps no parent.
  // Destroying the podium therefore reaches the carried racer too, which the last test relies on.
  EXPECT_EQ(crowd->transform().parent(), &p.podium->transform());
  EXPECT_EQ(first->transform().parent(), &crowd->transform());
  EXPECT_EQ(second->transform().parent(), nullptr);
  EXPECT_EQ(p.f.state(), GameState::Play);  // opponents win nothing for the player
  EXPECT_EQ(p.f.levels->leveNum(), 1);
  // The crowd walks toward the point 16 before the next flat, 5 lower (held at the ground here).
  const engine::Vec3 goal = engine::Vec3(0.f, 0.f, 13.f - 16.f);
  const float before = glm::distance(crowd->transform().position(), goal);
  p.seconds(1.f);
  EXPECT_LT(glm::distance(crowd->transform().position(), goal), before);
}

TEST(Podium, AnOpponentArrivingAfterTheWinIsCountedButDoesNotCelebrate) {
  PodiumScene p;
  p.f.gsm->gameState = GameState::Play;
  p.racer("Player", engine::Vec3(0.f, 0.5f, 30.f));
  p.f.frames(2);
  ASSERT_EQ(p.f.state(), GameState::Win);
  engine::GameObject* late = p.racer("AiPlayer", engine::Vec3(1.f, 0.5f, 30.f));
  p.f.frames(2);
  // The count covers opponents only, since the player's earlier arrival does not raise it. This
  // racer is the first opponent, yet no crowd appears because the race is already won.
  EXPECT_EQ(p.podium->order, 1);
  EXPECT_FALSE(PodiumScene::celebrating(late));
  EXPECT_EQ(p.objectsNamed("Crowd"), 0);
}

TEST(Podium, TheCrowdStopsWhenEveryFlatIsClaimed) {
  PodiumScene p;
  FlatObject* only = p.flat(0);
  engine::GameObject* racer = p.racer("AiPlayer", engine::Vec3(0.f, 0.5f, 50.f));
  engine::GameObject* crowd = p.scene().instantiate(*p.crowd, engine::Vec3(0.f), engine::kIdentity);
  // setPlayer places the crowd at once, before any frame runs: at the racer's x and z, but at
  // height 0.3 instead of the racer's 0.5.
  crowd->getComponent<WinPodiumPeopleFollow>()->setPlayer(racer);
  EXPECT_EQ(crowd->transform().position(), engine::Vec3(0.f, 0.3f, 50.f));
  // With its only flat claimed GetMinFlat returns null, and without a goal the crowd has to stand
  // still for the whole second.
  only->ifDestroy = true;
  p.seconds(1.f);
  EXPECT_EQ(crowd->transform().position(), engine::Vec3(0.f, 0.3f, 50.f));
  // Once the racer has shot glass, the crowd heads for it.
  racer->getComponent<PlayerAcard>()->BreakGlassPosition = engine::Vec3(0.f, 3.f, 40.f);
  // The shot glass at (0, 3, 40) is nearer in z and higher than the crowd, so a move toward it
  // must lower z from 50 and raise y from 0.3.
  p.seconds(0.2f);
  EXPECT_LT(crowd->transform().position().z, 50.f);
  EXPECT_GT(crowd->transform().position().y, 0.3f);
}

namespace {
struct CountingRunner : CubePlayerAcard {
  int wins = 0;
  // Replaces the runner's own win handling with a counter, so a test sees how often the line calls
  // it without any other effect of winning.
  void WinDeal() override { ++wins; }
};

/// A finish line and a body that crosses it back and forth.
template <class Line>
struct FinishScene : TowerFixture {
  Line* line = nullptr;
  engine::Rigidbody* body = nullptr;
  CountingRunner* runner = nullptr;
  int actions = 0;
  FinishScene() {
    engine::Scene& s = scene();
    // The action is looked up by the name the line is given below. It holds this, so the scene
    // object must stay where it was built and not be copied.
    s.setAction("cheer", [this] { ++actions; });
    s.beginBuild();
    engine::GameObject* course = s.createObject("Course");
    engine::GameObject* holder = s.createObject("PlayerParent", course);
    holder->addComponent<PlayerParent>();
    engine::GameObject* mover = s.createObject("Runner", holder);
    mover->transform().setPosition(engine::Vec3(0.f, 0.5f, 0.f));
    body = mover->addComponent<engine::Rigidbody>();
    body->setIsKinematic(true);
    mover->addComponent<engine::SphereCollider>(0.3f);
    runner = mover->addComponent<CountingRunner>();
    engine::GameObject* finish = s.createObject("Finish", course);
    finish->transform().setPosition(engine::Vec3(0.f, 0.5f, 10.f));
    // The line covers z 9.5 to 10.5. The runner, with radius 0.3, is clear of it at z 0 and inside
    // it at z 10.
    finish->addComponent<engine::BoxCollider>(engine::Vec3(4.f, 2.f, 1.f))->setIsTrigger(true);
    line = finish->addComponent<Line>();
    line->triggerBody = body;
    line->onTriggerEnterActions = {"cheer"};
    s.endBuild();
    f.frame();
  }
  // Three frames inside and three outside let the physics see both the entry and the exit. Without
  // the way back a second pass would bring no new entry.
  void cross(int times) {
    for (int i = 0; i < times; ++i) {
      body->gameObject().transform().setPosition(engine::Vec3(0.f, 0.5f, 10.f));
      f.frames(3);
      body->gameObject().transform().setPosition(engine::Vec3(0.f, 0.5f, 0.f));
      f.frames(3);
    }
  }
};
}  // namespace

TEST(FinishLines, ASimpleTriggerWinsAgainOnEveryArrivalOfItsBody) {
  FinishScene<SimpleTrigger> s;
  s.cross(2);
  // Starting from level 1, two arrivals raise the level twice.
  EXPECT_EQ(s.f.levels->leveNum(), 3);
  EXPECT_EQ(s.f.state(), GameState::WinPass);
  EXPECT_EQ(s.actions, 2);
  EXPECT_TRUE(s.f.shown("WinMsg"));
}

TEST(FinishLines, TheCubeRunnersLineWinsOnceAndIgnoresOtherBodies) {
  FinishScene<EndLineTrigger> s;
  engine::GameObject* other = s.scene().createObject("Other");
  // Placed inside the volume but a unit to the side of the runner's path, so the two spheres never
  // touch. It is not the line's triggerBody, so its presence must not win.
  other->transform().setPosition(engine::Vec3(1.f, 0.5f, 10.f));
  other->addComponent<engine::Rigidbody>()->setIsKinematic(true);
  other->addComponent<engine::SphereCollider>(0.3f);
  s.f.frames(3);
  EXPECT_FALSE(s.line->ifWin);
  s.cross(2);
  EXPECT_TRUE(s.line->ifWin);
  EXPECT_EQ(s.runner->wins, 1);
  EXPECT_EQ(s.actions, 1);
  // The scene never assigns this field, so the line must have found the runner by itself.
  EXPECT_EQ(s.line->cubePlayerAcard.get(), s.runner);
  EXPECT_EQ(s.f.levels->leveNum(), 1);
}

TEST(Podium, TheCarriedOpponentGetsDownWhenTheCrowdGoesWithItsPodium) {
  PodiumScene p;
  p.flat(0);
  p.f.gsm->gameState = GameState::Play;
  engine::GameObject* home = p.scene().createObject("Racers");
  engine::GameObject* racer = p.racer("AiPlayer", engine::Vec3(0.f, 0.5f, 30.f));
  // Set before the next frames, in which the podium picks the racer up, so the racer has a parent
  // to return to when it is let down.
  racer->getComponent<PlayerAcard>()->oriParent = home;
  p.f.frames(3);
  engine::GameObject* crowd = p.scene().find("Crowd");
  ASSERT_NE(crowd, nullptr);
  ASSERT_EQ(racer->transform().parent(), &crowd->transform());
  engine::Handle<engine::GameObject> kept(racer);
  // The racer is below the crowd and the crowd below the podium, so the racer would be destroyed
  // with them unless it is moved to its old parent first. The handle taken above shows whether it
  // survived.
  p.scene().destroyNow(&p.podium->gameObject());  // the race's restart takes the podium at once
  p.f.frame();
  ASSERT_TRUE(kept);
  EXPECT_EQ(racer->transform().parent(), &home->transform());
  EXPECT_FALSE(p.scene().find("Crowd"));
}
