/*
 * Holds the one table that ties a mode name to its builder, and the lookups over it. The runners
 * find a scene by name and call its build function; the menu asks for the titled ones. Both
 * lookups return pointers into the same table rather than copies of its entries. A mode joins by
 * adding its header above and a row below.
 */
#include "content/common/SceneRegistry.h"

#include "content/arena/ArenaScene.h"
#include "content/blockstack/BlockstackScene.h"
#include "content/chase/ChaseScene.h"
#include "content/cubes/CubesScene.h"
#include "content/push/PushScene.h"
#include "content/race/ClimbScene.h"
#include "content/race/RaceScene.h"
#include "content/common/SandboxScene.h"
#include "content/common/SpineScene.h"
#include "content/letters/LettersScene.h"
#include "content/menu/MenuScene.h"
#include "content/swords/SwordsScene.h"
#include "content/wallmelee/RodbeatScene.h"
#include "content/wallmelee/WallcourseScene.h"
#include "content/worm/WormScene.h"
#include "engine/Scene.h"

namespace content {

namespace {

// Gives a scene with a single bare object and no probes. There is no camera, light or manager in
// it, so code run against it must cope without them.
SceneProbe buildEmpty(engine::Scene& scene, const SceneSettings&) {
  scene.beginBuild();
  scene.createObject("Root");
  scene.endBuild();
  return {};
}

}  // namespace

// The table is built once, on the first call, and is const afterwards, so pointers to its entries
// stay valid until the program ends. The fields follow SceneEntry's order: mode, summary, builder,
// title, hint. A row that stops after the builder has an empty title and therefore no menu card,
// yet can still be started by name.
const std::vector<SceneEntry>& sceneEntries() {
  // Add new modes here; the first is what `--mode` defaults to.
  static const std::vector<SceneEntry> entries = {
      {"race", "drawing race: climb a generated track's obstacles, race four opponents to the podium", buildRaceScene,
       "Drawing Race", "Draw steps to climb"},
      {"worm", "worm: drag sideways to steer, orbs grow the worm, plates cost a segment, panes end the run", buildWormScene,
       "Worm", "Drag to steer the worm"},
      {"letters", "letter race: swipe the way each hanging sign's arrow points, swipe the last signs into the tower",
       buildLettersScene, "Letter Race", "Swipe the way the arrow points"},
      {"blockstack", "block stack: tap to turn the far block until it fits the line; run to the goal", buildBlockstackScene,
       "Block Stack", "Tap to turn the block until it fits"},
      {"push", "push mode: draw stairs from floor to floor, grow on fruit and books, burst walls to the centre cube",
       buildPushScene, "Push", "Draw stairs, grow big, burst walls"},
      {"arena", "joystick arena: walk the hero with a floating stick to every crystal, dash past spinning bars",
       buildArenaScene, "Crystal Arena", "Steer with the stick, dash past bars"},
      {"chase", "crystal chase: walk the hero with the stick to every crystal while learned chasers hunt it",
       buildChaseScene, "Crystal Chase", "Grab the crystals, dodge the chaser"},
      {"swords", "swords and fruits: steer through panels that change your swords, cut the fruit walls", buildSwordsScene,
       "Swords & Fruits", "Drag to steer, slice the fruit walls"},
      {"cubes", "cube tower: catch falling cubes to grow your column, dodge bombs, clear the walls", buildCubesScene,
       "Cube Tower", "Drag to catch cubes, dodge bombs"},
      {"ballcube", "ball cube: turn the glass cube until its ball drops into the sphere, and the car drives off",
       buildBallcubeScene, "Ball Cube", "Drag to turn the cube, drop the ball"},
      {"sandbox", "every platform piece at work: falling boxes to tap, a runner, effects, sound", buildSandboxScene},
      {"climb", "drawing race: draw rising strokes to climb over three obstacles", buildClimbScene},
      {"race-direct", "the drawing race with strokes read straight from the finger, no gesture controller",
       buildRaceDirectScene},
      {"empty", "an empty scene", buildEmpty},
      {kMenuMode, "the mode menu: a card for every mode, tap one to play it", buildMenuScene},
      {"spine", "the level flow alone: tap to start, W wins, L loses, Next restarts", buildSpineScene},
      {"rodbeat", "rod fighter: steer into stack piles to grow the rod, burst walls and monsters, knock the boss onto the tower",
       buildRodbeatScene, "Rod Fighter", "Drag to grab rods, smash walls"},
      {"wallcourse", "wall course preview: a full-rod fighter bursts walls, knocks the boss onto the tower; L falls",
       buildWallcourseScene},
  };
  return entries;
}

// Builds a new list at each call, but its pointers refer to the shared table. Order follows the
// rows, not their grouping: "rodbeat" has a title and comes after several untitled rows, so its
// card is the last one, following "ballcube".
std::vector<const SceneEntry*> playableScenes() {
  std::vector<const SceneEntry*> cards;
  for (const auto& e : sceneEntries())
    if (!e.title.empty()) cards.push_back(&e);
  return cards;
}

// Compares whole names, case included: "race" finds the first row, while "Race" gives null, so
// callers must test the result. The search stops at the first match, so a second row with the same
// mode name could not be reached from here.
const SceneEntry* findScene(std::string_view mode) {
  for (const auto& e : sceneEntries())
    if (e.mode == mode) return &e;
  return nullptr;
}

}  // namespace content
