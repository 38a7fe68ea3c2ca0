// The bounce-cube rules: catching loose cubes into the column, bombs, the column following the
// character, walls knocking cubes off, the screen edges and the bottom edge, a loose cube's start.

#include <gtest/gtest.h>

#include <cmath>

#include "modes/pushbounce/BounceCubesFixture.h"

namespace {

// Null while the cube is loose. The argument must still be attached, so after a successful catch,
// which removes the BounceCube, ask the GameObject instead.
BaseCube* cubeOf(BounceCube* b) { return b->gameObject().getComponent<BaseCube>(); }

}  // namespace

TEST(BounceCubesCatch, TwoCubesOnAColumnOfOneGetIndexesOneAndTwoAndLiftTheCharacterByTwoSteps) {
  BounceCubesFixture t(1);
  t.play();
  const float y0 = t.characterY();
  // The GameObjects are kept, not the BounceCubes, because the catch takes that component away and
  // the checks below still need the cubes.
  engine::GameObject* first = &t.spawn({3.f, 4.f, 0.f})->gameObject();
  engine::GameObject* second = &t.spawn({-3.f, 4.f, 0.f})->gameObject();
  first->getComponent<BounceCube>()->GetCube();
  second->getComponent<BounceCube>()->GetCube();
  t.f.frame();
  // Two cubes of 1.6 each: the character goes from 1.6 to 4.8.
  EXPECT_NEAR(t.characterY() - y0, 3.2f, 1e-4f);
  ASSERT_NE(first->getComponent<BaseCube>(), nullptr);
  EXPECT_EQ(first->getComponent<BaseCube>()->index, 1);
  EXPECT_EQ(second->getComponent<BaseCube>()->index, 2);
  EXPECT_EQ(first->getComponent<BounceCube>(), nullptr);  // only a column cube now
  EXPECT_TRUE(first->compareTag("Player"));
  EXPECT_TRUE(first->getComponent<engine::Rigidbody>()->isKinematic());
  EXPECT_EQ(first->transform().parent(), &t.holder->transform());
  EXPECT_EQ(t.counter->text, "3");
  // The new top hangs under the character, the one before under it.
  EXPECT_EQ(second->getComponent<CubeConnect>()->ConnectTransform.get(), &t.character->gameObject());
  EXPECT_EQ(first->getComponent<CubeConnect>()->ConnectTransform.get(), second);
  EXPECT_EQ(t.cubes[0]->gameObject().getComponent<CubeConnect>()->ConnectTransform.get(), first);
}

TEST(BounceCubesCatch, ALooseCubeTouchingTheCharacterOrACaughtCubeIsCaughtOnlyWhilePlaying) {
  struct Case {
    const char* name;
    GameState state;
    bool onColumnCube;  // dropped on the column's side instead of the character's head
    bool caught;
  };
  for (const Case& c : {Case{"character, Play", GameState::Play, false, true},
                        Case{"column cube, Play", GameState::Play, true, true},
                        Case{"character, WaitPlay", GameState::WaitPlay, false, false},
                        Case{"character, Lost", GameState::Lost, false, false},
                        Case{"column cube, WinPass", GameState::WinPass, true, false}}) {
    SCOPED_TRACE(c.name);
    // Two column cubes put the character's feet at 3.2 and take indexes 0 and 1, so a caught cube
    // has to get index 2.
    BounceCubesFixture t(2);
    t.f.gsm->gameState = c.state;
    BounceCube* b = t.spawn({0.f, 10.f, 0.f});
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b->rgb.get(), nullptr);
    engine::GameObject* o = &b->gameObject();
    // Straight down onto the character's head, or against the upper column cube's side.
    o->transform().setPosition(c.onColumnCube ? engine::Vec3(1.7f, 2.4f, 0.f) : engine::Vec3(0.f, 6.f, 0.f));
    // The start gave the cube a random push and spin. Clearing gravity, rotation and spin and then
    // setting the velocity makes the path straight: a gap of 0.1 to the column's side at x = 0.8
    // closes at 0.12 a frame.
    b->rgb.get()->setUseGravity(false);
    o->transform().setRotation(engine::kIdentity);
    b->rgb.get()->setAngularVelocity(engine::Vec3(0.f));
    b->rgb.get()->setVelocity(c.onColumnCube ? engine::Vec3(-6.f, 0.f, 0.f) : engine::Vec3(0.f, -6.f, 0.f));
    // Stops at the catch, since the cube is then part of the column. The cases without a catch use
    // up all 40 frames, 0.8 s, which is ample time for the contact.
    for (int i = 0; i < 40 && !o->getComponent<BaseCube>(); ++i) {
      t.f.frame();
    }
    ASSERT_EQ(o->getComponent<BaseCube>() != nullptr, c.caught);
    if (c.caught) {
      EXPECT_EQ(o->getComponent<BaseCube>()->index, 2);
    } else {
      // Exact on purpose: an uncaught cube may hit the character but must not shift it at all.
      EXPECT_EQ(t.characterY(), 3.2f);
    }
  }
}

TEST(BounceCubesCatch, WithNoColumnCubeLeftTheCubeIsMarkedAndStaysLoose) {
  BounceCubesFixture t(1);
  t.play();
  // Marking the only cube as knocked leaves the column without a usable top, although the object
  // is still there.
  t.cubes[0]->ifKnockWall = true;
  BounceCube* b = t.spawn({0.f, 4.f, 0.f});
  b->GetCube();
  EXPECT_TRUE(b->ifCollider);
  EXPECT_EQ(b->gameObject().getComponent<BounceCube>(), b);
  EXPECT_EQ(cubeOf(b), nullptr);
  EXPECT_NEAR(t.characterY(), 1.6f, 1e-4f);
}

TEST(BounceCubesBomb, ABombTakesTheTopCubeOrLosesWhenNoneIsLeftUnderIt) {
  {
    SCOPED_TRACE("a column of three");
    BounceCubesFixture t(3);
    t.play();
    BounceCube* b = t.spawn({2.f, 4.f, 0.f}, true);
    b->GetCube();
    // Destruction is only marked here and takes effect later, so these objects can be read until
    // the next frame; the link and the character's height have already changed.
    EXPECT_TRUE(t.cubes[2]->gameObject().isDestroying());
    EXPECT_TRUE(b->gameObject().isDestroying());
    EXPECT_EQ(t.cubes[1]->gameObject().getComponent<CubeConnect>()->ConnectTransform.get(), &t.character->gameObject());
    EXPECT_NEAR(t.characterY(), 3.2f, 1e-4f);
    t.f.frame();
    // The counter is read after a frame, as it follows the column in its own update and not inside
    // GetCube.
    EXPECT_EQ(t.counter->text, "2");
    EXPECT_EQ(t.losses(), 0);
    EXPECT_EQ(t.scene().findObjectsOfType<engine::ParticleSystem>().size() >= 1u, true);
    EXPECT_NE(t.scene().find("Burst"), nullptr);
  }
  {
    SCOPED_TRACE("only the bottom cube");
    BounceCubesFixture t(1);
    t.play();
    t.spawn({2.f, 4.f, 0.f}, true)->GetCube();
    EXPECT_EQ(t.f.state(), GameState::Lost);
    EXPECT_EQ(t.losses(), 1);
  }
  {
    SCOPED_TRACE("the cube below the top was just knocked off");
    BounceCubesFixture t(2);
    t.play();
    // No wall is needed to mark the cube. It stays in place until its delayed drop, and play goes
    // on because cube 1 is still usable; the bomb then takes cube 1 and finds only a knocked one
    // below.
    t.cubes[0]->KnockWall(nullptr);
    ASSERT_EQ(t.f.state(), GameState::Play);
    t.spawn({2.f, 4.f, 0.f}, true)->GetCube();
    EXPECT_EQ(t.f.state(), GameState::Lost);
    EXPECT_EQ(t.losses(), 1);
    EXPECT_TRUE(t.cubes[1]->gameObject().isDestroying());  // the bomb took the last cube
    const float y = t.characterY();
    // 0.8 s, which is past the 0.6 s delay of the drop, so a drop still pending would show in the
    // height.
    t.f.frames(40);  // the knock's drop does not follow a loss
    EXPECT_EQ(t.characterY(), y);
    EXPECT_EQ(t.losses(), 1);
  }
}

TEST(BounceCubesColumn, TheColumnHangsUnderTheCharacterUnrotatedAndKnockedCubesStayBehind) {
  BounceCubesFixture t(3);
  t.character->transform().setPosition({1.f, 7.f, 5.f});
  for (BaseCube* c : t.cubes) c->transform().setRotation(engine::fromEuler({20.f, 30.f, 40.f}));
  t.cubes[0]->ifKnockWall = true;
  // The flag alone is not the whole knocked state: the link upwards is cleared too, so that
  // nothing pulls this cube along with the column.
  t.cubes[0]->gameObject().getComponent<CubeConnect>()->ConnectTransform = nullptr;
  const engine::Vec3 knocked = t.cubes[0]->transform().position();
  t.f.frames(3);  // each cube follows the one above as that one stood when it moved
  const engine::Vec3 top = t.cubes[2]->transform().position(), mid = t.cubes[1]->transform().position();
  EXPECT_NEAR(glm::distance(top, engine::Vec3(1.f, 7.f - 0.8f, 5.f)), 0.f, 1e-4f);  // half its size under
  EXPECT_NEAR(glm::distance(mid, engine::Vec3(1.f, 7.f - 0.8f - 1.6f, 5.f)), 0.f, 1e-4f);
  // A quaternion and its negative are the same rotation, so the absolute dot product with the
  // identity is 1 for an unrotated cube whichever sign it has.
  for (int i : {1, 2}) EXPECT_NEAR(std::abs(glm::dot(t.cubes[static_cast<size_t>(i)]->transform().rotation(), engine::kIdentity)), 1.f, 1e-5f);
  EXPECT_EQ(t.cubes[0]->transform().position(), knocked);
}

TEST(BounceCubesWall, AKnockedBottomCubeStaysBehindAndTheCharacterDropsAfterSixTenths) {
  BounceCubesFixture t(3);
  t.play();
  BarrierWall* wall = t.wall({0.f, 0.f, 1.5f});
  t.f.frame();  // the sensor sees the bottom cube (front face at 0.8, ray from 1.5 back 1)
  ASSERT_TRUE(t.cubes[0]->ifKnockWall);
  EXPECT_FALSE(t.cubes[1]->ifKnockWall);
  // Taken before the drop, because the BaseCube is removed then and t.cubes[0] can no longer be
  // used to reach the object.
  engine::GameObject* knocked = &t.cubes[0]->gameObject();
  const engine::Vec3 left = knocked->transform().position();
  t.f.frames(25);  // 0.5 s: the column ran on
  EXPECT_NEAR(t.characterY(), 4.8f, 1e-4f);
  EXPECT_GT(t.character->transform().position().z, left.z + 3.f);
  EXPECT_EQ(knocked->transform().position(), left);
  EXPECT_EQ(t.counter->text, "3");
  // 31 frames since the knock, 0.62 s, so the drop has run once: 4.8 less one cube of 1.6.
  t.f.frames(6);  // past 0.6 s
  EXPECT_NEAR(t.characterY(), 3.2f, 1e-4f);
  EXPECT_EQ(knocked->getComponent<BaseCube>(), nullptr);
  EXPECT_EQ(knocked->transform().position(), left);
  const auto* r = wall->gameObject().findChild("WallCube")->getComponent<engine::Renderer>();
  EXPECT_EQ(r->material, wall->transparentMaterial);
  EXPECT_EQ(t.counter->text, "3");  // indexes are never renumbered
  EXPECT_EQ(t.losses(), 0);
}

TEST(BounceCubesWall, TheLastCubeLosesAtOnceAndALeftPlayStopsTheDrop) {
  {
    SCOPED_TRACE("the last cube");
    BounceCubesFixture t(1);
    t.play();
    // Checked without stepping a frame: with no cube left the loss comes straight from KnockWall,
    // not after the 0.6 s delay.
    t.cubes[0]->KnockWall(nullptr);
    EXPECT_EQ(t.f.state(), GameState::Lost);
    EXPECT_EQ(t.losses(), 1);
  }
  {
    SCOPED_TRACE("the state changes before the drop");
    BounceCubesFixture t(2);
    t.play();
    t.cubes[0]->KnockWall(nullptr);
    t.f.frames(10);
    // The knock is 0.2 s old here, and 30 more frames bring it to 0.8 s. The drop falls due in
    // between but must find that play is over, so the height and the BaseCube both stay.
    t.f.gsm->gameState = GameState::WinPass;
    t.f.frames(30);
    EXPECT_NEAR(t.characterY(), 3.2f, 1e-4f);
    EXPECT_NE(t.cubes[0]->gameObject().getComponent<BaseCube>(), nullptr);
  }
}

TEST(BounceCubesWall, TheRayOnTheCharacterLosesOnceAndSensorsOnlyWatchPlay) {
  BounceCubesFixture t(1);
  // With one cube the character stands at 1.6, so a height of 2.5 passes over the column. The
  // capsule's radius of 0.45 leaves 0.55 to the sensor at z = 1, well within the ray's length of
  // 1.
  t.wall({0.f, 0.f, 1.f}, 2.5f);  // level with the character's body, 0.55 in front of it
  t.f.frames(20);
  EXPECT_EQ(t.losses(), 0);  // waiting: the sensor watches nothing
  t.play();
  t.f.frames(30);  // the ray keeps hitting the character
  EXPECT_EQ(t.f.state(), GameState::Lost);
  EXPECT_EQ(t.losses(), 1);
}

TEST(BounceCubesScreen, TheSidesAndTheTopTurnTheCubeBackOnePixelAFrame) {
  struct Case {
    const char* name;
    engine::Vec2 offScreen;  // pixels past the edge
    engine::Vec3 velocity, expected;
  };
  const engine::Vec2 screen(1080.f, 1920.f);
  for (const Case& c : {Case{"right", {screen.x + 5.f, 900.f}, {4.f, 1.f, 0.f}, {-4.f, 1.f, 0.f}},
                        Case{"left", {-5.f, 900.f}, {-4.f, 1.f, 0.f}, {4.f, 1.f, 0.f}},
                        Case{"top", {500.f, screen.y + 5.f}, {1.f, 4.f, 0.f}, {1.f, -4.f, 0.f}}}) {
    SCOPED_TRACE(c.name);
    BounceCubesFixture t(1);
    BounceCube* b = t.spawn({0.f, 3.f, 0.f});
    engine::Rigidbody* body = b->rgb.get();
    body->setUseGravity(false);
    // The depth is taken from where the cube stands, so that screenToWorld puts it past the edge
    // at the same distance from the camera.
    const float depth = t.camera->worldToScreen(b->transform().position()).z;
    b->transform().setPosition(t.camera->screenToWorld({c.offScreen.x, c.offScreen.y, depth}));
    body->setVelocity(c.velocity);
    // Called directly, without a frame, so no physics step can change the velocity or position
    // between the setup and the checks.
    b->lateUpdate();
    EXPECT_NEAR(glm::distance(body->velocity(), c.expected), 0.f, 1e-4f);
    const engine::Vec3 s = t.camera->worldToScreen(b->transform().position());
    const std::string name = c.name;
    if (name == "right") {
      // The right side counts from where the cube stood, 1085 to 1084, whereas the left and the
      // top count from the edge itself: -5 becomes 1 and 1925 becomes 1919.
      EXPECT_NEAR(s.x, c.offScreen.x - 1.f, 0.05f);  // one pixel back
    } else if (name == "left") {
      EXPECT_NEAR(s.x, 1.f, 0.05f);
    } else {
      EXPECT_NEAR(s.y, screen.y - 1.f, 0.05f);
    }
  }
}

TEST(BounceCubesScreen, ALooseCubeFiveBelowTheGroundIsGoneAndTheGroundDestroysInAnyState) {
  BounceCubesFixture t(1);
  t.f.gsm->gameState = GameState::Lost;
  BounceCube* falling = t.spawn({30.f, 3.f, 0.f});
  falling->transform().setPosition({100.f, -4.9f, 0.f});  // beside the ground
  t.f.frame();
  EXPECT_FALSE(falling->gameObject().isDestroying());
  falling->transform().setPosition({100.f, -5.1f, 0.f});
  // A handle turns null when its object goes, where a raw pointer would dangle.
  const engine::Handle<engine::GameObject> fell = &falling->gameObject();
  t.f.frame();
  EXPECT_EQ(fell.get(), nullptr);  // gone at the end of the frame
  BounceCube* landing = t.spawn({0.f, 3.f, 0.f});
  // Clear of the column in x, with its lower face 0.1 above the ground. At 3 a second it covers
  // 0.06 a frame and lands within a few frames.
  landing->transform().setPosition({6.f, 0.9f, 0.f});
  landing->rgb.get()->setVelocity({0.f, -3.f, 0.f});
  const engine::Handle<engine::GameObject> o = &landing->gameObject();
  for (int i = 0; i < 20 && o.get(); ++i) t.f.frame();
  EXPECT_EQ(o.get(), nullptr);
}

TEST(BounceCubesStart, ALooseCubeStartsOnTheTopRowWithAPushEitherWayAndASpin) {
  BounceCubesFixture t(1);
  int left = 0, right = 0;
  for (int i = 0; i < 24; ++i) {
    BounceCube* b = t.spawn({-2.f + 0.2f * static_cast<float>(i), 2.f, 0.f});
    // Placed on the top row (screen height - 2) in the frame it started; the push of 600 acted on the
    // step after.
    const engine::Vec3 v = b->rgb.get()->velocity();
    // Force over mass times one 0.02 s step: a mass of 1 would give a speed of 12. The sign is
    // left to chance, hence the absolute value in the check.
    const float push = 600.f / b->rgb.get()->mass() * 0.02f;
    EXPECT_NEAR(std::abs(v.x), push, 0.05f * push);
    (v.x < 0.f ? left : right)++;
    const engine::Vec3 w = b->rgb.get()->angularVelocity();
    // The spin lies between -5 and 4 on each axis; the 0.3 is slack for what the physics step
    // changes.
    for (int k = 0; k < 3; ++k) {
      EXPECT_GE(w[k], -5.f - 0.3f);
      EXPECT_LE(w[k], 4.f + 0.3f);
    }
    // Removed at once, because the next cube spawns only 0.2 further along, and cubes 1.6 wide
    // would collide and spoil the measured speeds.
    t.scene().destroyNow(&b->gameObject());
  }
  // The side is random, so only a rough split is asked for. With even odds, 3 or fewer of 24 on
  // one side is far below one in a thousand.
  EXPECT_GT(left, 3);
  EXPECT_GT(right, 3);
}

TEST(BounceCubesStart, TheStartMovesTheCubeToTheScreensTopRow) {
  BounceCubesFixture t(1);
  // Instantiated by hand instead of through spawn, whose frame would already have moved the cube
  // before its screen x could be read.
  engine::GameObject* o = t.scene().instantiate(*t.loose, {1.f, 2.f, 0.f}, engine::kIdentity, &t.course->transform());
  const float x = t.camera->worldToScreen(o->transform().position()).x;
  o->getComponent<engine::Rigidbody>()->setUseGravity(false);
  // A tick of zero length runs the start without letting time pass, so the push has no time to
  // carry the cube sideways and x must stay as it was.
  t.scene().tick(0.f);
  const engine::Vec3 s = t.camera->worldToScreen(o->transform().position());
  EXPECT_NEAR(s.y, 1920.f - 2.f, 1.5f);  // the top row, as far as one step of the fall
  EXPECT_NEAR(s.x, x, 1.5f);
}
