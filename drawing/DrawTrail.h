#pragma once
// The dotted trail of the finger on the screen while the player draws: in Play, as the drawing finger
// moves, a copy of the dot template is placed every `twoClickDistance` pixels along its path (a fast
// finger gets every dot in between at once). Whenever the finger is down without moving yet, or
// up, the trail's sample point jumps to the finger, so the next trail starts where the finger is.
// The dots are children of this object on the screen layer; each removes itself (Trail).
//
// Screen pixels, origin bottom-left. The finger is the scene's gesture controller, or MyInput.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Template.h"

class DrawTrail : public engine::Component {
 public:
  static DrawTrail* singleTon;

  /// Dots placed by one call at most: a finger reported absurdly far away cannot stall the frame.
  static constexpr int kMaxDotsPerCall = 64;

  /// The dot copied for each trail sample (carries Trail). Setting.
  const engine::Template* PrintTemplateUiTail = nullptr;
  /// The latest trail sample.
  engine::Vec2 oldClickPosition{0.f};
  /// Distance between dots, pixels.
  float twoClickDistance = 80.f;

  /// A dot once the finger is `twoClickDistance` from the last sample.
  void MoveDrawTrail();
  /// A dot at `createPosition`, then more along the way while the finger is still a spacing ahead.
  void createTailObject(engine::Vec2 createPosition);

  void awake() override;
  /// After all per-frame work, so the finger is this frame's whichever reader (a gesture controller
  /// or MyInput) feeds it.
  void lateUpdate() override;
  void onDestroy() override;

 private:
  engine::Vec2 finger_{0.f};
};
