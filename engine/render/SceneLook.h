#pragma once
// How a scene's world is lit and shaded beyond its objects' own colours: the sky, the distance
// fog, the light from the sky and the ground, and the small touches that make primitives look
// made (rim light, specular, bevel-bright box edges, darker feet). Kept in the scene's RenderWorld
// (RenderWorld::look); the desktop renderer reads it, game rules never do.
//
// `enabled` false is the plain look: the camera's background colour, one ambient colour
// (RenderWorld::ambient), fog towards the background from kPlainFogStart, no rim and no edges.
// Content turns it on through content::addEnvironment (content/common/Environment.h).

#include "engine/Math.h"

namespace engine {

struct SceneLook {
  /// The full look; false draws the plain one (and the content kit leaves its scenery out).
  bool enabled = false;

  // Sky: a vertical gradient from the horizon to the zenith, with a glow around the sun.
  Vec3 skyZenith{0.20f, 0.48f, 0.90f};
  Vec3 skyHorizon{0.68f, 0.85f, 0.97f};
  /// Colour of the sun's glow in the sky (added), and its size: 0 none, 1 wide.
  Vec3 sunGlow{1.f, 0.93f, 0.75f};
  /// Below the horizon: the far floor (a sea, a sea of clouds), reached a little below it. The
  /// sky pass paints it, so a floor costs no geometry of its own.
  Vec3 floorFar{0.10f, 0.40f, 0.66f};
  float sunGlowSize = 0.35f;

  // Distance fog towards the horizon colour, world units from the camera.
  float fogStart = 45.f;
  float fogEnd = 190.f;

  // Hemisphere ambient: light from above (sky) blended to light from below (ground) by the
  // surface's facing.
  Vec3 ambientSky{0.40f, 0.44f, 0.52f};
  Vec3 ambientGround{0.24f, 0.23f, 0.24f};

  /// Soft light along silhouettes (added, scaled by how much a surface faces away from the eye).
  Vec3 rimColor{1.f, 0.97f, 0.9f};
  float rimStrength = 0.3f;
  /// Specular every lit surface gets; Material::gloss adds to it.
  float specular = 0.06f;
  /// Box edges catch a little light, like a bevel (0 off).
  float edgeLight = 0.18f;
  /// How much darker the lowest part of every box and cylinder is (0 off): where pieces meet the
  /// ground they look set into it.
  float contactShade = 0.22f;
  /// Glass (transparent surfaces): the rim gets this much more opaque and bright.
  float glassEdge = 0.55f;
};

/// Fog of the plain look, world units from the camera.
inline constexpr float kPlainFogStart = 60.f;
inline constexpr float kPlainFogEnd = 160.f;

}  // namespace engine
