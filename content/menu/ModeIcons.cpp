/*
 * Draws each mode's picture as a handful of coloured boxes and discs parented to the card's tile.
 * drawModeIcon wraps the scene and the tile in a Painter and picks one drawing function by the
 * mode's name; these functions place shapes in units around the tile's centre, y up, at about 100
 * units either way. Shapes made later lie over earlier ones, so the order of calls within a
 * function is part of the picture.
 */
#include "content/menu/ModeIcons.h"

#include <cmath>

#include "engine/Scene.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/Widgets.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;

constexpr Vec4 kWhite{1.f, 1.f, 1.f, 1.f};
constexpr Vec4 kInk{0.12f, 0.13f, 0.22f, 1.f};
constexpr Vec4 kOrange{1.f, 0.6f, 0.18f, 1.f};
constexpr Vec4 kGold{1.f, 0.82f, 0.2f, 1.f};
constexpr Vec4 kRed{0.93f, 0.3f, 0.3f, 1.f};
constexpr Vec4 kGreen{0.3f, 0.8f, 0.4f, 1.f};
constexpr Vec4 kBlue{0.3f, 0.6f, 1.f, 1.f};
constexpr Vec4 kPurple{0.65f, 0.4f, 0.95f, 1.f};
constexpr Vec4 kCyan{0.35f, 0.9f, 0.95f, 1.f};
constexpr Vec4 kWood{0.78f, 0.55f, 0.32f, 1.f};
constexpr Vec4 kGlass{0.7f, 0.9f, 1.f, 0.55f};

// Borrows the scene and the tile for the length of one drawing call; the shapes it makes belong to
// the scene, as children of the tile.
struct Painter {
  engine::Scene& scene;
  GameObject* tile;

  // `at` is the shape's centre measured from the tile's centre. An empty sprite name gives the
  // plain box, "circle" the disc.
  GameObject* shape(Vec2 at, Vec2 size, Vec4 color, float degrees, const char* sprite) {
    GameObject* o = scene.createObject("Shape", tile);
    o->addComponent<engine::UiRect>(Vec2(0.5f), size)->setAnchoredPosition(at);
    if (degrees != 0.f) o->transform().setLocalRotation(engine::fromEuler({0.f, 0.f, degrees}));
    auto* img = o->addComponent<engine::UiImage>(color);
    img->sprite = sprite;
    img->raycastTarget = false;
    return o;
  }
  void box(Vec2 at, Vec2 size, Vec4 color, float degrees = 0.f) { shape(at, size, color, degrees, ""); }
  void disc(Vec2 at, float d, Vec4 color) { shape(at, Vec2(d), color, 0.f, "circle"); }
  /// A little figure: head, body and legs, standing on `feet`.
  void figure(Vec2 feet, float h, Vec4 body) {
    // All measures are fractions of h, so a figure scales as a whole. The body spans 0.29h to
    // 0.71h and the head, 0.3h wide around 0.86h, starts right on top of it and ends at about h.
    box(feet + Vec2(-0.12f * h, 0.15f * h), {0.1f * h, 0.3f * h}, kInk, 12.f);
    box(feet + Vec2(0.12f * h, 0.15f * h), {0.1f * h, 0.3f * h}, kInk, -12.f);
    box(feet + Vec2(0.f, 0.5f * h), {0.34f * h, 0.42f * h}, body);
    disc(feet + Vec2(0.f, 0.86f * h), 0.3f * h, {1.f, 0.84f, 0.68f, 1.f});
  }
};

void race(Painter& p) {
  // Each step lies 36 right of and 26 above the last; at 40 wide they overlap by 4 and read as one
  // staircase.
  for (int i = 0; i < 4; ++i) p.box({-60.f + 36.f * i, -70.f + 26.f * i}, {40.f, 20.f}, kWood, 0.f);
  p.box({0.f, -86.f}, {200.f, 16.f}, kGreen);
  p.figure({66.f, 30.f}, 70.f, kOrange);
  p.box({-70.f, 40.f}, {8.f, 80.f}, kWhite);
  p.box({-50.f, 68.f}, {40.f, 26.f}, kRed);
}

void worm(Painter& p) {
  // Beads 40 wide follow a sine wave with neighbours at most about 36 apart, so the chain has no
  // gaps; the sixth, 58 wide, is the head.
  for (int i = 0; i < 6; ++i) {
    const float x = -75.f + 28.f * i, y = -20.f + 26.f * std::sin(0.9f * i);
    p.disc({x, y}, i == 5 ? 58.f : 40.f, i % 2 ? kGreen : kGold);
  }
  p.disc({66.f, 4.f}, 14.f, kWhite);
  p.disc({68.f, 4.f}, 7.f, kInk);
  p.box({-40.f, 70.f}, {30.f, 70.f}, kGlass);
  p.box({40.f, -75.f}, {60.f, 20.f}, kGlass);
}

void blockstack(Painter& p) {
  const Vec4 colors[] = {kBlue, kRed, kGreen, kPurple};
  // Centres at -72, -24, 24 and 72 with blocks 44 wide leave gaps of 4. Their tops are at -28,
  // where the figure's feet are placed.
  for (int i = 0; i < 4; ++i) p.box({-72.f + 48.f * i, -50.f}, {44.f, 44.f}, colors[i]);
  p.box({10.f, 40.f}, {110.f, 30.f}, kGold, 90.f * 0.f);
  p.box({-24.f, 20.f}, {30.f, 34.f}, kGold);
  p.box({44.f, 20.f}, {30.f, 34.f}, kGold);
  p.figure({-70.f, -28.f}, 56.f, kOrange);
}

// Two modes share this picture; `rod` adds the slanted bar that tells the second one apart.
void wall(Painter& p, bool rod) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) p.box({30.f + 30.f * c + (r % 2) * 10.f, -60.f + 30.f * r}, {27.f, 27.f}, kRed);
  p.figure({-50.f, -80.f}, 90.f, kBlue);
  if (rod) p.box({-10.f, 0.f}, {110.f, 12.f}, kGold, 35.f);
  p.disc({80.f, 70.f}, 22.f, kGold);
  p.disc({60.f, 84.f}, 14.f, kWhite);
}

// The ball, 76 wide around y = -20, rests on the left floor's top at -58; the three small steps
// climb from there towards the higher floor on the right.
void push(Painter& p) {
  p.box({-50.f, -70.f}, {90.f, 24.f}, kPurple);
  p.box({60.f, -30.f}, {90.f, 24.f}, kPurple);
  for (int i = 0; i < 3; ++i) p.box({-2.f + 14.f * i, -56.f + 14.f * i}, {18.f, 10.f}, kWood);
  p.disc({-50.f, -20.f}, 76.f, kOrange);
  p.disc({-40.f, -12.f}, 12.f, kInk);
  p.disc({60.f, 10.f}, 34.f, kRed);
  p.box({64.f, 32.f}, {10.f, 12.f}, kGreen, 30.f);
}

void swords(Painter& p) {
  p.figure({0.f, -80.f}, 100.f, kBlue);
  for (int i = 0; i < 8; ++i) {
    // Eight blades an eighth of a turn apart on a circle of radius 68 around (0, 10). Turning each
    // by its own angle, converted from radians to degrees, lays it along the circle: the blade at
    // the right stands upright, the one at the top lies flat.
    const float a = 6.2831853f * i / 8.f;
    p.box({68.f * std::cos(a), 10.f + 68.f * std::sin(a)}, {10.f, 42.f}, {0.85f, 0.9f, 0.95f, 1.f},
          a * 57.29578f);
  }
  p.disc({70.f, 70.f}, 30.f, kRed);
}

void cubes(Painter& p) {
  const Vec4 colors[] = {kCyan, kGold, kPurple, kGreen};
  // Cubes 38 high at a pitch of 40 leave a thin line between neighbours.
  for (int i = 0; i < 4; ++i) p.box({-20.f, -72.f + 40.f * i}, {40.f, 38.f}, colors[i]);
  p.figure({-20.f, 8.f + 82.f}, 50.f, kOrange);
  p.box({60.f, -50.f}, {44.f, 80.f}, kRed);
  p.disc({70.f, 60.f}, 28.f, kInk);
}

void ballcube(Painter& p) {
  // The glass is drawn first and is translucent, so the red ball drawn after it looks held inside.
  p.box({0.f, 20.f}, {120.f, 120.f}, kGlass, 20.f);
  p.disc({10.f, 10.f}, 34.f, kRed);
  p.disc({0.f, -70.f}, 46.f, kGlass);
  p.box({0.f, -96.f}, {120.f, 20.f}, kBlue);
}

void arena(Painter& p) {
  // The faint large disc goes first so that the solid white one stays bright on top of it.
  p.disc({-40.f, -40.f}, 110.f, {1.f, 1.f, 1.f, 0.35f});
  p.disc({-20.f, -20.f}, 50.f, kWhite);
  p.box({60.f, 50.f}, {34.f, 34.f}, kCyan, 45.f);
  p.box({50.f, -60.f}, {90.f, 12.f}, kRed, 20.f);
  p.figure({20.f, 20.f}, 60.f, kOrange);
}

void letters(Painter& p) {
  p.box({0.f, 40.f}, {120.f, 90.f}, kWhite);
  // An arrow pointing right: the shaft, then two bars at -45 and 45 degrees whose right ends meet
  // in a tip at about (38, 40).
  p.box({-10.f, 40.f}, {60.f, 20.f}, kBlue);
  p.box({26.f, 52.f}, {34.f, 16.f}, kBlue, -45.f);
  p.box({26.f, 28.f}, {34.f, 16.f}, kBlue, 45.f);
  p.figure({0.f, -90.f}, 70.f, kOrange);
}

void chase(Painter& p) {
  p.box({0.f, -80.f}, {200.f, 20.f}, kGreen);
  p.figure({-50.f, -70.f}, 80.f, kOrange);
  p.figure({50.f, -70.f}, 90.f, kRed);
  p.box({-80.f, 40.f}, {26.f, 26.f}, kCyan, 45.f);
}

void star(Painter& p) {
  // Three bars crossing at 0, 60 and 120 degrees give six points.
  for (int i = 0; i < 3; ++i) p.box({0.f, 0.f}, {40.f, 140.f}, kGold, 60.f * i);
  p.disc({0.f, 0.f}, 70.f, kGold);
}

}  // namespace

void drawModeIcon(engine::Scene& scene, engine::GameObject* tile, std::string_view mode) {
  // Names are matched exactly and three modes share the race picture; a new mode shows the star
  // until it gets a branch here.
  Painter p{scene, tile};
  if (mode == "race" || mode == "race-direct" || mode == "climb") race(p);
  else if (mode == "worm") worm(p);
  else if (mode == "blockstack") blockstack(p);
  else if (mode == "wallcourse") wall(p, false);
  else if (mode == "rodbeat") wall(p, true);
  else if (mode == "push") push(p);
  else if (mode == "swords") swords(p);
  else if (mode == "cubes") cubes(p);
  else if (mode == "ballcube") ballcube(p);
  else if (mode == "arena") arena(p);
  else if (mode == "letters") letters(p);
  else if (mode == "chase") chase(p);
  else star(p);
}

}  // namespace content
