// The protective block bats monsters and wall cubes up and aside and leaves everything else alone; the
// gate's trigger opens the gate only for the fighter's body.

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "modes/wallmelee/ProtectieBlock.h"
#include "modes/wallmelee/ProtectieTrigger.h"
#include "modes/wallmelee/RodBeatAcard.h"
#include "tests/modes/wallmelee/WallFixture.h"

namespace {

// Lets real physics bring a body into contact with the block or the gate's trigger and reads what
// follows: the sideways speed, or whether the gate is still active. A new scene is built for each
// case, so no push or opened gate carries over into the next. The block is tested by tag, with a
// fighter component added to the Player case, while the gate is tested with two identical runners
// of which one carries RodBeatAcard.
struct BatCase {
  const char* tag;
  bool fighter;
  bool batted;
};

}  // namespace

TEST(WallProtection, BlockBatsMonstersAndWallCubesOnly) {
  const BatCase cases[] = {{"Monster", false, true}, {"Wall", false, true}, {"Untagged", false, false},
                           {"Player", true, false}, {"AiPlayer", false, false}};
  for (const BatCase& c : cases) {
    WallFixture f;
    f.sc().beginBuild();
    engine::GameObject* block = f.sc().createObject("Block");
    block->transform().setPosition(engine::Vec3(0.f, 0.5f, 5.f));
    block->addComponent<engine::BoxCollider>(engine::Vec3(1.f));
    block->addComponent<ProtectieBlock>();
    engine::GameObject* o = f.sc().createObject("Thing");
    o->setTag(c.tag);
    // The block's top is at y 1 and the box's underside at 1.35, so it falls 0.35 before it
    // touches.
    o->transform().setPosition(engine::Vec3(0.f, 1.6f, 5.f));  // dropped onto the block
    auto* rb = o->addComponent<engine::Rigidbody>();
    rb->setFreezeRotation(true);
    o->addComponent<engine::BoxCollider>(engine::Vec3(0.5f));
    if (c.fighter) o->addComponent<RodBeatAcard>();
    f.sc().endBuild();
    float side = 0.f;
    for (int i = 0; i < 40; ++i) {
      f.frames(1);
      // The peak is kept because contacts after the push may slow the body. It falls straight
      // down, so speed along x has to come from a push.
      side = std::max(side, rb->velocity().x);
    }
    // Two pushes of 200 (up + right) over one 0.02 s step: 8 units/s to the side.
    if (c.batted) {
      EXPECT_NEAR(side, 8.f, 0.5f) << c.tag;
    } else {
      EXPECT_LT(side, 0.5f) << c.tag;
    }
  }
}

TEST(WallProtection, GateOpensForTheFighterOnly) {
  for (bool fighter : {false, true}) {
    WallFixture f;
    f.sc().beginBuild();
    engine::GameObject* gate = f.sc().createObject("Gate");
    gate->transform().setPosition(engine::Vec3(0.f, 1.f, 12.f));
    gate->addComponent<engine::BoxCollider>(engine::Vec3(6.f, 2.f, 0.2f));
    engine::GameObject* trigger = f.sc().createObject("GateTrigger");
    trigger->transform().setPosition(engine::Vec3(0.f, 1.f, 9.f));
    // The trigger spans z 8 to 10. The runner's front starts at 6.4 and at 4 units/s enters after
    // 0.4 s; after 1 s it is at 10.4, still short of the gate's face at 11.9.
    trigger->addComponent<engine::BoxCollider>(engine::Vec3(6.f, 2.f, 2.f))->setIsTrigger(true);
    trigger->addComponent<ProtectieTrigger>()->protectWall = gate;
    engine::GameObject* runner = f.sc().createObject("Runner");
    runner->transform().setPosition(engine::Vec3(0.f, 0.5f, 6.f));
    auto* rb = runner->addComponent<engine::Rigidbody>();
    rb->setUseGravity(false);
    runner->addComponent<engine::SphereCollider>(0.4f);
    if (fighter) runner->addComponent<RodBeatAcard>();
    f.sc().endBuild();
    rb->setVelocity(engine::Vec3(0.f, 0.f, 4.f));
    f.seconds(1.f);
    EXPECT_EQ(gate->activeSelf(), !fighter) << (fighter ? "fighter" : "other body");
  }
}
