// The worm's physics takes its sphere-box contacts from the direct sphere-box test: beads must still
// rest on the track at their radius, be pushed out of a box they sink into, meet a box whichever of
// the two is the moving one, and pass through the glass volumes with one enter and one exit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/worm/WormPieces.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::Vec3;

struct TriggerLog : engine::Component {
  std::vector<std::string>* log = nullptr;
  void onTriggerEnter(engine::Collider&) override { log->push_back("enter"); }
  void onTriggerExit(engine::Collider&) override { log->push_back("exit"); }
};

class WormContacts : public ::testing::Test {
 protected:
  engine::MemoryServices services;
  engine::Scene scene{services.services};
  std::vector<std::string> log;

  void SetUp() override {
    content::setUpWormLayers(scene);
    engine::GameObject* track = scene.createObject("Track");
    track->setLayer(content::kWormGroundLayer);
    track->transform().setPosition(Vec3(0.f, -0.25f, 0.f));
    track->addComponent<engine::BoxCollider>(Vec3(4.f, 0.5f, 40.f));
  }
  engine::GameObject* bead(Vec3 at, float radius = 0.16f) {
    engine::GameObject* b = scene.createObject("Bead");
    b->setLayer(content::kWormBodyLayer);
    b->transform().setPosition(at);
    b->addComponent<engine::SphereCollider>(radius);
    b->addComponent<engine::Rigidbody>()->setMass(0.3f);
    return b;
  }
  void run(float seconds) {
    for (float t = 0.f; t < seconds; t += 1.f / 60.f) scene.tick(1.f / 60.f);
  }
};

TEST_F(WormContacts, ABeadRestsOnTheTrackAtItsRadiusAndOneSunkInIsPushedOut) {
  engine::GameObject* dropped = bead(Vec3(0.f, 1.f, 0.f));
  engine::GameObject* sunk = bead(Vec3(1.f, 0.08f, 0.f));  // half its radius into the track
  run(2.f);
  EXPECT_NEAR(dropped->transform().position().y, 0.16f, 0.02f);
  EXPECT_NEAR(sunk->transform().position().y, 0.16f, 0.02f);
  EXPECT_NEAR(dropped->transform().position().x, 0.f, 1e-3f) << "a straight drop stays straight";
}

TEST_F(WormContacts, ABoxLandsOnAStillSphereAsASphereLandsOnABox) {
  engine::GameObject* ball = scene.createObject("Ball");
  ball->setLayer(content::kWormGroundLayer);
  ball->transform().setPosition(Vec3(0.f, 0.5f, 5.f));
  ball->addComponent<engine::SphereCollider>(0.5f);  // static: the box is the moving one
  engine::GameObject* box = scene.createObject("Box");
  box->setLayer(content::kWormBodyLayer);
  box->transform().setPosition(Vec3(0.f, 2.f, 5.f));
  box->addComponent<engine::BoxCollider>(Vec3(0.4f));
  box->addComponent<engine::Rigidbody>();
  run(0.6f);  // long enough to land, too short to roll off the top
  EXPECT_GT(box->transform().position().y, 1.f + 0.2f - 0.03f) << "the box stops on the ball's top";
}

TEST_F(WormContacts, ABeadThroughAGlassVolumeEntersAndLeavesOnce) {
  engine::GameObject* glass = scene.createObject("Glass");
  glass->setLayer(content::kWormPieceLayer);
  glass->transform().setPosition(Vec3(0.f, 0.3f, 3.f));
  glass->addComponent<engine::BoxCollider>(Vec3(2.4f, 0.84f, 0.12f))->setIsTrigger(true);
  glass->addComponent<TriggerLog>()->log = &log;
  engine::GameObject* b = bead(Vec3(0.f, 0.16f, 0.f));
  auto* body = b->getComponent<engine::Rigidbody>();
  for (int i = 0; i < 120; ++i) {
    body->setVelocity(Vec3(0.f, body->velocity().y, 5.f));
    scene.tick(1.f / 60.f);
  }
  EXPECT_GT(b->transform().position().z, 6.f);
  EXPECT_EQ(log, (std::vector<std::string>{"enter", "exit"}));
}

}  // namespace
