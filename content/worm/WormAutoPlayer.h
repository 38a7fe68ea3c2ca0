#pragma once
// The worm's bot (`--autoplay`). It taps to start, then keeps the shared synthetic finger down and
// drags it sideways to steer: toward orbs, away from tall panes and, while the worm is short, from
// glass plates. It sees only the screen: the head's, the segments' and the pieces' on-screen positions
// and depths (the main camera's worldToScreen), from which it tells how far apart they lie sideways.
// When the finger nears a screen edge it lifts and comes down again on the other side.

#include <optional>
#include <vector>

#include "content/common/SyntheticFinger.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
}

namespace content {

class WormAutoPlayer : public engine::Component {
 public:
  engine::Handle<engine::GameObject> head;
  /// Frames it waits before the tap that starts the level.
  int tapDelayFrames = 30;
  /// How far ahead it looks, units of depth.
  float lookAhead = 22.f;
  /// Sideways correction per unit of distance to its chosen line, 1/s.
  float steerGain = 7.f;

  /// The level started over: the finger lifts and the bot waits to tap again.
  void Restarted();

  void update() override;

 private:
  enum class Kind { Orb, Coin, Plate, Pane };
  struct Seen {
    Kind kind;
    float side;       // sideways offset from the head, units
    float halfWidth;  // half its width, units
    float ahead;      // how far ahead of the head, units
  };
  enum class Phase { WaitTap, Tapping, Steering };

  /// What lies ahead, as the screen shows it; false when the head is not on the screen.
  bool look(std::vector<Seen>& seen, int& segments);
  float chooseLine(const std::vector<Seen>& seen, int segments);
  void steer(float sideways);
  void collectPieces();

  std::optional<SyntheticFinger> finger_;
  Phase phase_ = Phase::WaitTap;
  int frames_ = 0;
  float line_ = 0.f;  // the chosen line, relative to the head, units
  struct Piece {
    engine::Handle<engine::GameObject> object;
    Kind kind;
    float halfWidth = -1.f;  // measured on the screen when first seen
    int lookAgain = 0;       // far ahead when last seen: not looked at again before this frame
  };
  std::vector<Piece> pieces_;
  engine::Handle<engine::GameObject> track_;
  std::vector<engine::Handle<engine::GameObject>> kerbs_;
  float bodyLength_ = 0.f;  // from the head back to the last segment on the screen, units of depth
  float kerbLeft_ = -1e9f, kerbRight_ = 1e9f;  // sideways from the head, units
};

}  // namespace content
