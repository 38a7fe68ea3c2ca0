// The block-stack scene: its blocks can always be turned to fit, its goals lie where the level says,
// its turn control, puddle and fall volume, and whole levels through the headless runner: the
// autoplayer's win, a loss and its restart, and twenty restarts back to the baseline.

#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "app/Headless.h"
#include "content/blockstack/BlockCharacter.h"
#include "content/blockstack/BlockCourse.h"
#include "content/blockstack/BlockTemplates.h"
#include "content/blockstack/BlockstackScene.h"
#include "content/common/Scaffold.h"
#include "core/GameStatusManager.h"
#include "core/LevelManager.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "modes/blockstack/CreateTetrisBlock.h"
#include "modes/blockstack/TetrisCube.h"
#include "modes/blockstack/TetrisGroup.h"
#include "modes/blockstack/TetrisPlayerAcard.h"
#include "tests/app/TestDirs.h"
#include "tests/support/LongRun.h"

using engine::Vec3;
using nlohmann::json;

namespace {

// The single step size used by run, tap and place, so times in these tests convert to whole
// frames.
constexpr float kFrame = 1.f / 60.f;

// A scene with its in-memory services for one test. The services are declared before the scene, so
// they are built first and destroyed after it; swapping the two members would break that order.
struct Blockstack {
  engine::MemoryServices services;
  std::unique_ptr<engine::Scene> scene;
  explicit Blockstack(int level, uint64_t seed = 1, bool autoplay = false) {
    scene = std::make_unique<engine::Scene>(services.services, seed);
    content::buildBlockstackScene(*scene, {.level = level, .autoplay = autoplay});
  }
  void run(float seconds) {
    // The cast drops a partial frame: 2 * kFrame gives two ticks, and a time shorter than one
    // frame gives none.
    for (int i = 0, n = static_cast<int>(seconds / kFrame); i < n; ++i) scene->tick(kFrame);
  }
  GameState state() const { return GameStatusManager::singleton->gameState; }
  // Press and release fall in separate ticks, so the scene sees a finger go down and then up. Each
  // tap therefore moves the game on by two frames.
  void tap(engine::Vec2 at = {540.f, 640.f}) {
    scene->input().touchDown(7, at);
    scene->tick(kFrame);
    scene->input().touchUp(7, at);
    scene->tick(kFrame);
  }
  std::vector<CreateTetrisBlock*> fields() const { return scene->findObjectsOfType<CreateTetrisBlock>(); }
  // The player's field is the one whose character isn't marked IfAi; fields without a character
  // are passed over. The result is nullptr if there is no such field, and player() doesn't check
  // for that, so it may be called only while the player has a field.
  CreateTetrisBlock* playerField() const {
    for (CreateTetrisBlock* f : fields())
      if (f->GetCharacter() && !f->GetCharacter()->IfAi) return f;
    return nullptr;
  }
  TetrisPlayerAcard* player() const { return playerField()->GetCharacter(); }
  // Counts the LevelFinished reports since the fixture was made, not those of the current attempt.
  // Tests with several attempts compare the count before and after.
  int lossReports() const {
    int n = 0;
    for (const auto& r : services.analytics.reports) n += r.kind == engine::AnalyticsReport::Kind::LevelFinished;
    return n;
  }
  /// Lets the physics see a teleported character.
  void place(TetrisPlayerAcard* c, Vec3 world) {
    // The old velocity goes first, otherwise running or falling speed would carry the character
    // away from the spot it is put on.
    c->GetRigidbodyk()->setVelocity(Vec3(0.f));
    c->GetRigidbodyk()->setPosition(world);
    scene->tick(kFrame);
    scene->tick(kFrame);
  }
};

// Tries each block of each group against three base shapes from three spawn yaws. A block that
// could not be turned to fit would leave the player with no way on.
TEST(BlockstackTemplates, EveryBlockFitsWithinFourTurnsFromEverySpawnYaw) {
  engine::MemoryServices services;
  engine::Scene scene(services.services, 1);
  engine::GameObject* fieldObj = scene.createObject("Field");
  fieldObj->addComponent<CreateTetrisBlock>();
  std::vector<TetrisCube*> bases;
  for (const char* shape : {"long", "E", "F"})
    bases.push_back(scene.instantiate(*content::blockTemplate(scene, shape), Vec3(0.f), engine::kIdentity)->getComponent<TetrisCube>());
  const auto groups = content::groupTemplates(scene);
  ASSERT_GE(groups.size(), 5u);
  // Counted so that an empty loop can't pass unnoticed. With five groups the total has to be 5 * 2
  // * 3 * 3 = 90.
  int checked = 0;
  for (size_t g = 0; g < groups.size(); ++g) {
    engine::GameObject* group = scene.instantiate(*groups[g], Vec3(0.f), engine::kIdentity, &fieldObj->transform());
    const auto blocks = group->getComponentsInChildren<TetrisCube>();
    ASSERT_EQ(blocks.size(), 2u);
    if (g == 0) {
      for (TetrisCube* b : blocks) EXPECT_EQ(b->TetrisTypeName, "long") << "the easiest group is two planks";
    }
    for (TetrisCube* far : blocks)
      for (TetrisCube* base : bases)
        for (int k = 0; k < 3; ++k) {
          // Spawn yaws of 0, -90 and -180 degrees for k = 0, 1 and 2.
          far->SetEuler(Vec3(0.f, -90.f * static_cast<float>(k), 0.f));
          const Vec3 spawned = far->EulerNow();
          int turns = 0;
          // Stops at the first fit or after a full circle. A block that fits nowhere comes out
          // with four turns, and the check below then fails.
          while (!base->ifAttack(*far) && turns < 4) {
            far->ChangeAngle();
            ++turns;
          }
          EXPECT_TRUE(base->ifAttack(*far)) << far->TetrisTypeName << " on " << base->TetrisTypeName << " spawned at -" << 90 * k;
          // Finishes the circle that the search began: a fit after one turn needs three more,
          // while a fit after none or four needs none.
          for (; turns % 4 != 0; ++turns) far->ChangeAngle();
          EXPECT_EQ(far->EulerNow(), spawned) << "four turns come back exactly";
          // Measured with the block back in its spawn yaw, not in the fitting one, so the distance
          // must be positive even before the player has turned anything.
          EXPECT_GT(base->GetTwoDistance(*far), 0.f);
          ++checked;
        }
  }
  EXPECT_EQ(checked, static_cast<int>(groups.size()) * 2 * 3 * 3);
}

TEST(BlockstackScene, GoalLiesAboutTwentyToSixtySecondsAwayWithinTheQueue) {
  struct Case {
    int level;
    float seconds;
  };
  // The expected times lie on a straight climb from 20 s at level 1 to 60 s at level 20: level 10
  // gives 20 + 40 * 9 / 19 = 38.9. Level 35 is there to show that the time stays at 60 s from then
  // on.
  for (const Case c : {Case{1, 20.f}, Case{10, 38.9f}, Case{20, 60.f}, Case{35, 60.f}}) {
    for (uint64_t seed : {1u, 2u}) {
      Blockstack b(c.level, seed);
      b.run(2.f * kFrame);
      auto* layout = b.scene->findObjectOfType<content::BlockLevelLayout>();
      ASSERT_NE(layout, nullptr);
      // Distance over running speed is the time of a run without stops, in seconds.
      const float run = (layout->goalZ - layout->startZ) / content::kBlockRunSpeed;
      EXPECT_NEAR(run, c.seconds, 1.f) << "level " << c.level;
      for (CreateTetrisBlock* f : b.fields()) {
        EXPECT_EQ(f->cubes().size(), 62u);
        // The goal has to lie before the end of the line that the queued blocks can build, or the
        // blocks would run out before a character could arrive.
        EXPECT_LT(layout->goalZ, content::BlockLevelLayout::lineLength(*f)) << "level " << c.level;
      }
      const bool wet = b.scene->find("Puddle") != nullptr;
      // An equality, so it fails both for a puddle that comes too early and for one that is
      // missing from its first level onwards.
      EXPECT_EQ(wet, c.level >= content::kPuddleFromLevel) << "level " << c.level;
    }
  }
}

TEST(BlockstackScene, TapsInPlayTurnThePlayersFarBlockOnly) {
  Blockstack b(1);
  b.run(0.2f);
  // Looked up once and kept. The three taps last six frames in all, and the test relies on this
  // cube still being the far one throughout.
  TetrisCube* far = b.playerField()->GetTetrisCubeByType(TetrisType::Far);
  ASSERT_NE(far, nullptr);
  b.tap();  // starts the level: no turn
  ASSERT_EQ(b.state(), GameState::Play);
  EXPECT_EQ(far->EulerNow().y, 0.f);
  b.tap();
  // Each tap in play adds a quarter turn: 0, then 90, then 180 degrees.
  EXPECT_EQ(far->EulerNow().y, 90.f);
  b.tap();
  EXPECT_EQ(far->EulerNow().y, 180.f);
  EXPECT_EQ(b.playerField()->GetCharacter()->gameObject().name(), "TambloPlayerV1.3");
}

TEST(BlockstackScene, PuddleMakesCharactersDrunkUntilTheyLeaveIt) {
  Blockstack b(6);
  b.run(0.2f);
  b.tap();
  engine::GameObject* puddle = b.scene->find("Puddle");
  ASSERT_NE(puddle, nullptr);
  TetrisPlayerAcard* rival = nullptr;
  // Takes the last field whose character is marked IfAi; which rival it is doesn't matter here.
  for (CreateTetrisBlock* f : b.fields())
    if (f->GetCharacter()->IfAi) rival = f->GetCharacter();
  ASSERT_NE(rival, nullptr);
  EXPECT_TRUE(rival->GetAnimator()->getBool("Walking"));
  // The rival keeps its own x, and so its own line, at the height of the line's top; only z is
  // taken from the puddle.
  const Vec3 wet(rival->transform().position().x, content::kLineTop, puddle->transform().position().z);
  b.place(rival, wet);
  EXPECT_TRUE(rival->GetAnimator()->getBool("Drunk"));
  EXPECT_FALSE(rival->GetAnimator()->getBool("Walking"));
  // Ten units further along z is beyond the puddle, so the animator has to change back without a
  // restart.
  b.place(rival, wet + Vec3(0.f, 0.f, 10.f));
  EXPECT_FALSE(rival->GetAnimator()->getBool("Drunk"));
  EXPECT_TRUE(rival->GetAnimator()->getBool("Walking"));
}

// Drops the rival first and the player second, so that the first fall can be seen to leave the
// state and the reports untouched.
TEST(BlockstackScene, FallingOffLosesOnceForThePlayerOnlyAndRestartBringsThemBack) {
  Blockstack b(1);
  b.run(0.2f);
  b.tap();
  TetrisPlayerAcard* rival = nullptr;
  for (CreateTetrisBlock* f : b.fields())
    if (f->GetCharacter()->IfAi) rival = f->GetCharacter();
  b.place(rival, rival->transform().position() + Vec3(0.f, -6.f, 0.f));
  EXPECT_EQ(b.state(), GameState::Play);
  EXPECT_EQ(b.lossReports(), 0);
  EXPECT_TRUE(rival->GetRigidbodyk()->isKinematic());  // out of the race, held under the field
  TetrisPlayerAcard* player = b.player();
  b.place(player, player->transform().position() + Vec3(0.f, -6.f, 0.f));
  EXPECT_EQ(b.state(), GameState::Lost);
  EXPECT_EQ(b.lossReports(), 1);
  // The player stays below for another second, in which the loss must not be reported again.
  b.run(1.f);
  EXPECT_EQ(b.lossReports(), 1);
  ASSERT_TRUE(b.scene->runAction(content::kRestartAction));
  b.run(0.1f);
  EXPECT_EQ(b.state(), GameState::WaitPlay);
  // These pointers were taken before the restart, so this also relies on the restart putting the
  // same characters back rather than building new ones.
  for (TetrisPlayerAcard* c : {rival, player}) {
    EXPECT_FALSE(c->GetRigidbodyk()->isKinematic());
    // A local position, so both characters can be held to the same start although they stand on
    // different lines.
    EXPECT_NEAR(c->transform().localPosition().z, content::kCharacterStartZ, 1e-3f);
  }
}

// Same idea as in the arena runs, but losses are only counted, since no test here looks inside a
// report. storedLevel stays 0 if no level was written.
struct HeadlessRun {
  std::vector<std::string> states;
  int losses = 0;
  int storedLevel = 0;
  std::string endState;
};

// Takes the data directory and the input file as plain paths; an empty input means that no events
// are played. Each output line has to be a JSON object, as the parser throws on anything else.
HeadlessRun runHeadless(const std::string& dataDir, int level, float seconds, bool autoplay, const std::string& input) {
  app::Options o;
  o.headless = true;
  o.mode = "blockstack";
  o.level = level;
  o.seconds = seconds;
  o.autoplay = autoplay;
  o.dataDir = dataDir;
  o.inputFile = input;
  std::ostringstream out, err;
  EXPECT_EQ(app::runHeadless(o, out, err), 0) << err.str();
  HeadlessRun r;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    const json j = json::parse(line);
    if (j["event"] == "state") r.states.push_back(j["value"]);
    if (j["event"] == "report" && j["kind"] == "level_finished") ++r.losses;
    if (j["event"] == "setting" && j["key"] == "Tamblolevelnumkey") r.storedLevel = j["value"];
    if (j["event"] == "end") r.endState = j["state"];
  }
  return r;
}

TEST(BlockstackHeadless, AutoplayerWinsLevelOneFromAFreshDataDirectory) {
  TAMBLO_LONG_RUN();
  testing_dirs::TempDir dir;
  // Level 0 names no particular level. With nothing stored the run plays level 1, which is why the
  // win stores 2.
  const HeadlessRun r = runHeadless(dir.path().string(), 0, 30.f, true, "");
  EXPECT_EQ(r.states, (std::vector<std::string>{"WaitPlay", "Play", "WinPass"}));
  EXPECT_EQ(r.storedLevel, 2);
  EXPECT_EQ(r.losses, 0);
}

TEST(BlockstackHeadless, NoTurnsLosesOnceThenReturnPlaysTheLevelAgain) {
  TAMBLO_LONG_RUN();
  testing_dirs::TempDir dir;
  // The first tap starts the level and no turn follows, so a block that doesn't fit ends it well
  // before 30 s. Return then brings back WaitPlay, and the tap at 31 s starts play again. The run
  // stops a second later, too soon for another loss to join the list.
  testing_dirs::writeText(dir / "input.json", R"([
    {"t": 0.30, "kind": "down", "x": 540, "y": 640},
    {"t": 0.35, "kind": "up", "x": 540, "y": 640},
    {"t": 30.0, "kind": "key", "key": "Return"},
    {"t": 31.0, "kind": "down", "x": 540, "y": 640},
    {"t": 31.05, "kind": "up", "x": 540, "y": 640}
  ])");
  const HeadlessRun r = runHeadless(dir.path().string(), 1, 32.f, false, (dir / "input.json").string());
  EXPECT_EQ(r.states, (std::vector<std::string>{"WaitPlay", "Play", "Lost", "WaitPlay", "Play"}));
  EXPECT_EQ(r.losses, 1);
  EXPECT_NE(r.storedLevel, 2);  // never raised
}

TEST(BlockstackScene, TwentyRestartsComeBackToTheBaseline) {
  TAMBLO_LONG_RUN();
  Blockstack b(3, 5);
  // The first attempt starts from a scene that has run for a moment, much like those after the
  // restarts, which get a quarter of a second to settle.
  b.run(0.2f);
  auto bodies = [&] { return b.scene->findObjectsOfType<engine::Rigidbody>(true).size(); };
  auto groups = [&] { return b.scene->findObjectsOfType<TetrisGroup>(true).size(); };
  const size_t objects = b.scene->objectCount(), bodyCount = bodies(), groupCount = groups();
  const Vec3 playerStart = b.player()->transform().position();
  for (int i = 0; i < 20; ++i) {
    b.tap();
    ASSERT_EQ(b.state(), GameState::Play) << "restart " << i;
    // Read for each attempt, because the reports of earlier attempts stay in the list.
    const int reportsBefore = b.lossReports();
    // Even rounds run for 8 s and odd ones for 1 s, so restarts are tried both from long attempts
    // and from ones cut short in play.
    b.run(i % 2 ? 1.f : 8.f);  // a short attempt, and one that may run off its line
    // A lost attempt adds exactly one report; one that is still running, or was won, adds none.
    EXPECT_EQ(b.lossReports() - reportsBefore, b.state() == GameState::Lost ? 1 : 0);
    ASSERT_TRUE(b.scene->runAction(content::kRestartAction));
    b.run(0.25f);
    ASSERT_EQ(b.state(), GameState::WaitPlay);
    EXPECT_EQ(b.scene->objectCount(), objects) << "restart " << i;
    EXPECT_EQ(bodies(), bodyCount);
    EXPECT_EQ(groups(), groupCount);
    for (CreateTetrisBlock* f : b.fields()) {
      ASSERT_EQ(f->cubes().size(), 62u);
      // The numbering has to begin again at 1 for the base and 2 for the far block, and end at 62.
      // A queue that carried on from the last attempt would have the right size but the wrong
      // tags.
      EXPECT_EQ(f->GetTetrisCubeByType(TetrisType::Base)->indexTag, 1);
      EXPECT_EQ(f->GetTetrisCubeByType(TetrisType::Far)->indexTag, 2);
      EXPECT_EQ(f->GetMaxTerisCubeIndex(), 62);
    }
    EXPECT_LT(glm::distance(b.player()->transform().position(), playerStart), 0.05f);
  }
  // Without this the test could pass with no loss at all, and a restart from Lost would go
  // untested.
  EXPECT_GT(b.lossReports(), 0);  // losses were among the attempts
}

}  // namespace
