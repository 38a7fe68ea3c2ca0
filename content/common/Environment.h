#pragma once
// The world a scene stands in: sky, distance, light and scenery, from one palette and one call.
//
//   content::EnvironmentPalette look = content::palettes::morningSea();   // or build your own
//   content::addEnvironment(scene, settings, look);                        // once, in the builder
//
// addEnvironment (call it after buildScaffold, inside the build scope):
//   - turns on the renderer's full look (engine::SceneLook: sky gradient, fog, hemisphere ambient,
//     rim light, specular, box edges, contact shading) with the palette's values;
//   - sets the sun (the scene's first Light) to the palette's colour and strength and the main
//     camera's background to the horizon colour;
//   - places scenery far from the play: a sea or a floor of clouds far below y = 0, islands or hills
//     on the horizon, slow drifting clouds; all of it follows the main camera, so any track length
//     stays surrounded (it stands still until a window has drawn a frame, so headless runs skip it).
// With settings.look false it does nothing and returns null: the plain pictures stay as they were.
//
// Scenery is drawn only: no colliders, no rigidbodies, no layer that rays look at (layer 0), no
// shadows cast, and it draws its random numbers from a generator of its own seeded from the scene's
// seed, never from scene.random(), so the game's rules and draws are exactly as without it.
//
// addSurfaceStripes gives a track surface subtle bands across it so that speed reads; it too draws
// only with the full look on.

#include <cstdint>
#include <string>

#include "content/common/SceneRegistry.h"
#include "engine/Math.h"
#include "engine/render/SceneLook.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace content {

/// What lies far below the play.
enum class EnvironmentFloor { Sea, Clouds };

struct EnvironmentPalette {
  std::string name;
  /// Sky, fog and shading (its `enabled` is set by addEnvironment).
  engine::SceneLook look;
  /// The sun's colour and strength.
  engine::Vec3 sunColor{1.f, 0.96f, 0.88f};
  float sunIntensity = 1.05f;

  EnvironmentFloor floor = EnvironmentFloor::Sea;
  /// The floor's colour and that of its highlights (wave bands, cloud tops).
  engine::Vec4 floorColor{0.10f, 0.40f, 0.66f, 1.f};
  engine::Vec4 floorHighlight{0.45f, 0.75f, 0.92f, 1.f};
  /// How far below y = 0 the floor lies, world units.
  float floorDepth = 28.f;

  /// Distant land: islands (a shore and a hill) with the sea, hills with the clouds.
  engine::Vec4 landColor{0.42f, 0.70f, 0.38f, 1.f};
  engine::Vec4 shoreColor{0.95f, 0.86f, 0.62f, 1.f};
  engine::Vec4 treeColor{0.24f, 0.55f, 0.30f, 1.f};
  int lands = 9;

  engine::Vec4 cloudColor{1.f, 1.f, 1.f, 1.f};
  int clouds = 24;
  /// Cloud drift, world units per second (along +z, the usual way forward).
  float cloudDrift = 0.5f;

  /// Track bands (addSurfaceStripes): how much darker than the surface, 0..1.
  float stripeShade = 0.06f;
};

/// Ready palettes; modes may use them as they are or change a copy.
namespace palettes {
EnvironmentPalette morningSea();
EnvironmentPalette meadowHills();
EnvironmentPalette sunsetSea();
EnvironmentPalette cloudKingdom();
}  // namespace palettes

/// The full look is on in this scene (addEnvironment was called with settings.look true).
bool lookEnabled(engine::Scene& scene);

/// Applies the palette's look and places its scenery (see above). Returns the scenery's root object
/// ("Environment"), or null with settings.look false.
engine::GameObject* addEnvironment(engine::Scene& scene, const SceneSettings& settings,
                                   const EnvironmentPalette& palette);

/// Bands across a surface lying in the parent's x-z plane: `centre` and `size` give the surface's top
/// face in the parent's frame (centre.y its height), bands every `spacing` along z. Drawn only, and
/// only with the full look on; `shade` darkens the surface colour `colour` for the bands.
void addSurfaceStripes(engine::GameObject& parent, engine::Vec3 centre, engine::Vec2 size, engine::Vec4 colour,
                       float shade = 0.06f, float spacing = 1.f);

}  // namespace content
