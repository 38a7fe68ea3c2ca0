#pragma once
// A loose cube of the bounce-cube runner. Minimal form: only the height of one cube step, which the
// runner's side-wall margin also uses; the bounce-cube work completes it in place.

#include "engine/Component.h"

class BounceCube : public engine::Component {
 public:
  /// Height of one cube of the column, world units; also the runner's margin to either side wall.
  static constexpr float upDistance = 1.6f;
};
