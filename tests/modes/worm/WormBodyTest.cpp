// The worm's body: the forward drive and the turn, the length keeping against every target, pick-ups,
// plates and panes, the win flight into the bonus flats, and the new attempt after a win.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "WormFixture.h"
#include "core/KeyName.h"
#include "engine/agents/JointDrive.h"
#include "modes/worm/BodySeg1.h"
#include "modes/worm/PickUpSeg.h"
#include "modes/worm/SnakeHeadSegment.h"
#include "modes/worm/TailSegment.h"
#include "modes/worm/WormAgentMe.h"
#include "race/BreakableObject.h"
#include "race/FlatGlassBreak.h"
#include "race/FlatObject.h"
#include "race/OverGlass.h"

namespace {

float turnAtSixty(float d) { return std::clamp((0.25f * d + 0.05f * d * std::abs(d)) / 60.f, -16.f, 16.f); }

}  // namespace

TEST(WormDrive, SpeedFollowsLengthAndLevelAtAnyFrameRate) {
  EXPECT_FLOAT_EQ(WormBodyManager::ForwardSpeed(1.f, 1), 5.25f);
  EXPECT_FLOAT_EQ(WormBodyManager::ForwardSpeed(1.f, 5), 5.45f);
  EXPECT_FLOAT_EQ(WormBodyManager::ForwardSpeed(1.f, 6), 5.2f);  // no level bonus from level 6
  EXPECT_FLOAT_EQ(WormBodyManager::ForwardSpeed(20.f, 8), 9.f);

  WormFixture w;
  w.play();
  w.frames(3);
  const engine::Vec3 v = w.worm->HeadRigidbody->velocity();
  EXPECT_NEAR(v.z, 5.25f, 1e-3f);
  EXPECT_NEAR(v.x, 0.f, 1e-4f);
}

TEST(WormDrive, TurnIsTheSixtyHertzValueOfTheDragSpeedClampedAtSixteen) {
  for (float d : {0.f, 1.5f, -8.f, 40.f, -90.f}) {
    EXPECT_NEAR(WormBodyManager::Turn(d, 1.f / 60.f), turnAtSixty(d), 1e-4f) << d;
    // The same finger speed read at 120 and 30 frames per second turns the same.
    EXPECT_NEAR(WormBodyManager::Turn(d / 2.f, 1.f / 120.f), turnAtSixty(d), 1e-4f) << d;
    EXPECT_NEAR(WormBodyManager::Turn(d * 2.f, 1.f / 30.f), turnAtSixty(d), 1e-4f) << d;
  }
  EXPECT_FLOAT_EQ(WormBodyManager::Turn(500.f, 1.f / 60.f), 16.f);
  EXPECT_FLOAT_EQ(WormBodyManager::Turn(-500.f, 1.f / 60.f), -16.f);
}

TEST(WormDrive, YawIsRebuiltEachFrameAndOnePathAtThirtySixtyAndOneTwenty) {
  float endX[3];
  const float rates[3] = {30.f, 60.f, 120.f};
  for (int k = 0; k < 3; ++k) {
    WormFixture w;
    w.play();
    const float dt = 1.f / rates[k];
    const int n = static_cast<int>(rates[k]);  // one second
    for (int i = 0; i < n; ++i) {
      w.steering().minusTwoDouchDistacne = 1800.f * dt;  // a drag of 1800 px/s
      w.frame(dt);
    }
    endX[k] = w.head->transform().position().x;
    EXPECT_NEAR(w.head->transform().eulerAngles().y, 2.f * turnAtSixty(30.f), 0.01f);
    // With the drag gone the heading is straight again in the next frame.
    w.steering().minusTwoDouchDistacne = 0.f;
    w.frame(dt);
    EXPECT_NEAR(glm::dot(w.head->transform().rotation(), engine::kIdentity), 1.f, 1e-5f);
  }
  EXPECT_GT(endX[1], 0.2f);
  EXPECT_NEAR(endX[0], endX[1], 0.06f);
  EXPECT_NEAR(endX[2], endX[1], 0.06f);
}

// The length keeping: every count from 1 to 6 against every target from 0 to 7 settles on the target
// (or, at 0, loses once), with the chain whole.
TEST(WormLength, EveryCountSettlesOnEveryTargetWithTheChainWhole) {
  for (int c = 1; c <= 6; ++c)
    for (int t = 0; t <= 7; ++t) {
      WormFixture w;
      w.play();
      w.settle(c);
      ASSERT_EQ(w.count(), c) << "grow to " << c;
      w.settle(t);
      SCOPED_TRACE(testing::Message() << "count " << c << " target " << t);
      if (t == 0) {
        EXPECT_EQ(w.f.state(), GameState::Lost);
        EXPECT_EQ(w.losses(), 1);
        EXPECT_EQ(w.count(), 1);
        EXPECT_EQ(w.worm->WormBodySeg2Num, 0);
        continue;
      }
      EXPECT_EQ(w.f.state(), GameState::Play);
      const auto list = w.worm->GetBodySeg2List();
      ASSERT_EQ(static_cast<int>(list.size()), t);
      std::set<int> tags;
      int firsts = 0, tails = 0;
      for (BodySeg2* s : list) {
        tags.insert(s->indexTag);
        firsts += s->gameObject().getComponent<BodySeg1>() != nullptr;
        if (s->gameObject().getComponent<TailSegment>()) {
          ++tails;
          EXPECT_EQ(s->indexTag, t);
        }
        if (s->gameObject().getComponent<SnakeHeadSegment>()) {
          EXPECT_EQ(s->indexTag, 1);
          continue;
        }
        auto* joint = s->gameObject().getComponent<engine::Joint>();
        ASSERT_NE(joint, nullptr);
        ASSERT_NE(joint->connectedBody(), nullptr);
        auto* front = joint->connectedBody()->gameObject().getComponent<BodySeg2>();
        ASSERT_NE(front, nullptr);
        EXPECT_EQ(front->indexTag, s->indexTag - 1);
      }
      EXPECT_EQ(static_cast<int>(tags.size()), t);
      EXPECT_EQ(*tags.begin(), 1);
      EXPECT_EQ(*tags.rbegin(), t);
      EXPECT_EQ(tails, t >= 2 ? 1 : 0);
      EXPECT_EQ(firsts, t >= 3 ? 1 : 0);
    }
}

TEST(WormLength, TheTargetNeverGoesBelowZero) {
  WormFixture w;
  w.play();
  w.worm->WormBodySeg2Num = -3;
  w.frame();
  EXPECT_EQ(w.worm->WormBodySeg2Num, 0);
  EXPECT_EQ(w.f.state(), GameState::Lost);
  w.frames(5);
  EXPECT_EQ(w.losses(), 1);
}

namespace {

engine::GameObject* plate(engine::Scene& s, engine::Vec3 at) {
  s.beginBuild();
  engine::GameObject* p = s.createObject("Plate");
  p->transform().setPosition(at);
  p->setLayer(content::kWormPieceLayer);
  p->addComponent<engine::BoxCollider>(engine::Vec3(2.f, 1.f, 0.4f))->setIsTrigger(true);
  p->addComponent<FlatGlassBreak>();
  engine::GameObject* glass = s.createObject("Glass", p);
  s.createObject(BreakableObject::kObjectName, glass);
  glass->addComponent<engine::BoxCollider>(engine::Vec3(1.f, 0.5f, 0.1f))->setIsTrigger(true);
  glass->addComponent<engine::Rigidbody>()->setIsKinematic(true);
  glass->addComponent<BreakableObject>();
  s.endBuild();
  return p;
}

}  // namespace

TEST(WormPieces, APickUpCountsOnceAPlateCostsOneOnceAPaneLosesOnlyInPlay) {
  WormFixture w;
  engine::Scene& s = w.scene();
  s.beginBuild();
  engine::GameObject* orb = s.createObject("Orb");
  orb->transform().setPosition(engine::Vec3(0.f, 0.3f, 2.f));
  orb->setLayer(content::kWormPieceLayer);
  orb->addComponent<engine::SphereCollider>(0.4f)->setIsTrigger(true);
  orb->addComponent<PickUpSeg>();
  const engine::Handle<engine::GameObject> orbLeft = orb;
  s.endBuild();
  w.play();
  w.worm->WormBodySeg2Num = 3;
  w.frames(40);  // through the orb
  EXPECT_FALSE(orbLeft);  // taken: the orb is gone
  EXPECT_EQ(w.worm->WormBodySeg2Num, 4);
  EXPECT_EQ(w.count(), 4);

  const float z = w.head->transform().position().z;
  engine::GameObject* p = plate(s, engine::Vec3(0.f, 0.3f, z + 2.f));
  w.frames(60);  // head and every bead through the plate
  EXPECT_TRUE(p->getComponent<FlatGlassBreak>()->ifBroken);
  EXPECT_EQ(w.worm->WormBodySeg2Num, 3);
  EXPECT_EQ(w.count(), 3);

  // A pane touched in another state does nothing; in Play it loses once.
  s.beginBuild();
  engine::GameObject* pane = s.createObject("Pane");
  pane->setLayer(content::kWormPieceLayer);
  pane->transform().setPosition(w.head->transform().position() + engine::Vec3(0.f, 0.f, 1.5f));
  pane->addComponent<engine::BoxCollider>(engine::Vec3(2.f, 2.f, 0.2f))->setIsTrigger(true);
  pane->addComponent<OverGlass>();
  s.endBuild();
  w.f.gsm->gameState = GameState::Win;
  w.frame();
  pane->transform().setPosition(w.head->transform().position());  // right over the head
  w.frames(10);
  EXPECT_EQ(w.losses(), 0);
  EXPECT_EQ(w.f.state(), GameState::Win);
  w.f.gsm->gameState = GameState::WaitPlay;  // as a restart does, before the worm's reset
  w.worm->Init();
  w.frame();
  pane->transform().setPosition(w.head->transform().position() + engine::Vec3(0.f, 0.f, 1.5f));
  w.play();
  w.frames(40);
  EXPECT_EQ(w.f.state(), GameState::Lost);
  EXPECT_EQ(w.losses(), 1);
}

namespace {

FlatObject* flat(engine::Scene& s, int no, engine::Vec3 at) {
  s.beginBuild();
  engine::GameObject* root = s.createObject("Flat" + std::to_string(no));
  root->transform().setPosition(at);
  auto* f = root->addComponent<FlatObject>();
  f->flatNo = no;
  engine::GameObject* glass = s.createObject("Glass", root);
  s.createObject(BreakableObject::kObjectName, glass);
  glass->addComponent<engine::BoxCollider>(engine::Vec3(1.f));
  glass->addComponent<engine::Rigidbody>()->setIsKinematic(true);
  glass->addComponent<BreakableObject>();
  s.endBuild();
  return f;
}

}  // namespace

TEST(WormWin, SegmentsFlyToTheLowestFlatsBreakThemAndTheWinScreenFollowsOnce) {
  WormFixture w;
  w.play();
  w.settle(4);
  ASSERT_EQ(w.count(), 4);
  std::vector<FlatObject*> flats;
  // Built out of order: the flight claims by number, not by age.
  for (int no : {3, 0, 4, 1, 2}) flats.push_back(flat(w.scene(), no, engine::Vec3(0.f, 2.f + no, 20.f + no)));
  const int levelBefore = w.f.levels->leveNum();
  w.f.gsm->gameState = GameState::Win;
  w.frame();
  std::set<int> claimed;
  BodySeg2* headSeg = w.head->getComponent<BodySeg2>();
  for (BodySeg2* s : w.worm->GetBodySeg2List()) {
    ASSERT_TRUE(s->ifFlyToFlat);
    ASSERT_TRUE(s->targetFlat);
    claimed.insert(s->targetFlat->flatNo);
    EXPECT_TRUE(s->rigidbody->isKinematic());
  }
  EXPECT_EQ(claimed, (std::set<int>{0, 1, 2, 3}));  // the four lowest, flat 4 left standing
  // The hold: nothing moves for 0.3 s.
  const engine::Vec3 start = w.head->transform().position();
  w.frames(15);
  EXPECT_NEAR(glm::length(w.head->transform().position() - start), 0.f, 1e-4f);
  // Then a constant speed of 6 units per second toward the aim point 4.01 in front of the flat.
  w.frames(5);
  const engine::Vec3 a = w.head->transform().position();
  w.frame();
  EXPECT_NEAR(glm::length(w.head->transform().position() - a), 6.f / 60.f, 1e-3f);
  for (int i = 0; i < 60 * 8 && w.f.state() == GameState::Win; ++i) w.frame();
  EXPECT_EQ(w.f.state(), GameState::WinDance);
  // Every claimed flat broke; only the head is left, at its aim point.
  for (FlatObject* f : flats) {
    auto* glass = f->gameObject().getComponentInChildren<BreakableObject>();
    if (f->flatNo < 4) {
      EXPECT_TRUE(!glass || glass->broken) << f->flatNo;
    }
  }
  EXPECT_EQ(w.count(), 1);
  FlatObject* headFlat = headSeg->targetFlat.get();
  ASSERT_NE(headFlat, nullptr);
  EXPECT_NEAR(glm::length(w.head->transform().position() -
                          (headFlat->transform().position() - 4.01f * headFlat->transform().forward())),
              0.f, 1e-3f);
  w.frames(50);
  EXPECT_EQ(w.f.state(), GameState::WinDance);
  w.frames(20);
  EXPECT_EQ(w.f.state(), GameState::WinPass);
  EXPECT_TRUE(w.f.shown("WinMsg"));
  EXPECT_EQ(w.f.levels->leveNum(), levelBefore);  // the gate raised it; the flight does not

  // A new attempt after the win: the head alone at its start, a dynamic body at rest, its flight over.
  w.worm->Init();
  w.frame();
  EXPECT_EQ(w.count(), 1);
  EXPECT_EQ(w.worm->WormBodySeg2Num, 1);
  EXPECT_FALSE(headSeg->ifFlyToFlat);
  EXPECT_FALSE(headSeg->targetFlat);
  auto* rb = w.worm->HeadRigidbody.get();
  EXPECT_FALSE(rb->isKinematic());
  EXPECT_TRUE(rb->useGravity());
  EXPECT_NEAR(glm::length(rb->velocity()), 0.f, 0.05f);
  EXPECT_NEAR(glm::length(w.head->transform().position() - w.head->getComponent<SnakeHeadSegment>()->initPosition), 0.f,
              0.05f);
  EXPECT_EQ(w.steering().minusTwoDouchDistacne, 0.f);
}

TEST(WormAgent, TheJointDriveRecordsFourSegmentsAndRaisesTheirTurnCap) {
  WormFixture w;
  w.play();
  w.settle(4);
  const auto list = w.worm->GetBodySeg2List();
  ASSERT_EQ(list.size(), 4u);
  engine::Scene& s = w.scene();
  s.beginBuild();
  engine::GameObject* agentObj = s.createObject("Agent");
  auto* drive = agentObj->addComponent<engine::agents::JointDrive>();
  auto* agent = agentObj->addComponent<WormAgentMe>();
  agent->bodySegment0 = &list[0]->gameObject();
  agent->bodySegment1 = &list[1]->gameObject();
  agent->bodySegment2 = &list[2]->gameObject();
  agent->bodySegment3 = &list[3]->gameObject();
  s.endBuild();
  w.frame();
  ASSERT_EQ(drive->Parts().size(), 4u);
  for (BodySeg2* seg : list) {
    const engine::agents::BodyPart* part = drive->Find(seg->gameObject());
    ASSERT_NE(part, nullptr);
    EXPECT_FLOAT_EQ(part->rb->maxAngularVelocity(), 50.f);
    EXPECT_TRUE(part->groundContact);
    EXPECT_EQ(part->joint.get() != nullptr, seg->gameObject().getComponent<SnakeHeadSegment>() == nullptr);
  }
  // Registering again updates the record and adds no second sensor.
  drive->SetupBodyPart(list[1]->gameObject());
  EXPECT_EQ(drive->Parts().size(), 4u);
  EXPECT_EQ(list[1]->gameObject().getComponents<engine::agents::GroundContactSensor>().size(), 1u);
  // The scene's worm registered its head with its own drive.
  auto* own = w.worm->m_JdController.get();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own->Find(*w.head), nullptr);
}
