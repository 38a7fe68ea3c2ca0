#pragma once
// The game's little people: one figure of primitives that every mode can use.
//
//   content::FigureColours c{.body = shirt, .legs = trousers, .skin = skin};
//   engine::GameObject* fig = content::buildFigure(racer, c);      // "Figure" below `racer`
//   content::poseFigure(racer, {.legL = 30.f, .legR = -30.f});    // from an animation pose
//   content::setFigureMood(racer, content::FigureMood::Happy);    // the face shows it
//
// The figure stands with its feet at the owner's origin, facing +z, about `FigureShape::height` tall.
// Its objects, by name (every mode may rely on them):
//   "Figure"                       the root, below the owner; poseFigure lifts and leans it
//     "Hips", "Torso"              the body
//     "Head"                       a sphere; its "Face" holds "EyeL", "EyeR", "Mouth" (full look)
//     "ArmL", "ArmR", "LegL", "LegR"  pivots at the shoulder and hip joints; the visible limb
//                                  ("Part") hangs below each, so turning a pivot swings the limb
// With the full look (content::lookEnabled) limbs are capsules, body and head rounded, and the
// head has a face whose FigureFace component shows a mood; with the plain look the figure is the
// older one of boxes (and a nose) so that plain pictures stay comparable.
//
// Everything is drawn only: no colliders, bodies or layers; moods change scales, never activity.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}

namespace content {

struct FigureColours {
  engine::Vec4 body{1.f, 0.55f, 0.15f, 1.f};  // torso and arms
  engine::Vec4 legs{0.2f, 0.3f, 0.7f, 1.f};   // hips and legs
  engine::Vec4 skin{1.f, 0.82f, 0.66f, 1.f};  // head (and hands)
  engine::Vec4 eyes{0.12f, 0.1f, 0.12f, 1.f};
  engine::Vec4 mouth{0.55f, 0.12f, 0.16f, 1.f};
  engine::Vec4 cheeks{1.f, 0.55f, 0.55f, 1.f};
};

/// Proportions in world units (feet at 0). The defaults are the race runner's.
struct FigureShape {
  float hipHeight = 0.58f;
  float shoulderHeight = 1.02f;
  float legLength = 0.56f;
  float armLength = 0.44f;
  float legThickness = 0.13f;
  float armThickness = 0.1f;
  float headSize = 0.3f;  // diameter
  float shoulderWidth = 0.22f;  // from the middle to each shoulder joint
  float hipWidth = 0.09f;       // from the middle to each hip joint
  float height() const { return shoulderHeight + 0.17f + headSize * 0.5f; }
};

/// Limb angles in degrees (pitch: negative swings forward; armOut: roll outward), body lift (world
/// units) and forward lean (degrees).
struct FigurePose {
  float legL = 0.f, legR = 0.f, armL = 0.f, armR = 0.f, armOut = 8.f, lift = 0.f, lean = 0.f;
};

enum class FigureMood {
  Calm,   // round eyes, a small smile
  Happy,  // eyes closed in arcs, a wide open smile, rosy cheeks (a win)
  Dizzy,  // crosses for eyes, a small round mouth (thrown, knocked back)
  Sad,    // eyes half shut, a flat mouth (a loss)
};

/// Shows a mood on the figure's face; the owner (or a mode's component) sets `mood`.
class FigureFace : public engine::Component {
 public:
  FigureMood mood = FigureMood::Calm;
  void lateUpdate() override;

 private:
  engine::Handle<engine::GameObject> face_;
  bool shown_ = false;
  FigureMood shownMood_ = FigureMood::Calm;
};

/// Builds the figure below `owner` and returns its "Figure" object (see above).
engine::GameObject* buildFigure(engine::GameObject& owner, const FigureColours& colours = {},
                                const FigureShape& shape = {});

/// Poses the owner's figure (found by the name "Figure" among its children); no figure, no change.
void poseFigure(engine::GameObject& owner, const FigurePose& pose);

/// Sets the mood of the owner's figure face, if it has one.
void setFigureMood(engine::GameObject& owner, FigureMood mood);

}  // namespace content
