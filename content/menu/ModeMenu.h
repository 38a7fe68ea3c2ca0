#pragma once
// The front screen's cards: one per playable mode, in a column that scrolls with a vertical drag
// when it does not fit. A press that lifts where it went down (within a few pixels) on a card opens
// that mode; a press that travels is a drag and opens nothing. Back (Escape, the phone's back key)
// quits the game.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace content {

class ModeMenu : public engine::Component {
 public:
  struct Card {
    std::string mode;
    engine::Handle<engine::GameObject> object;  // the card's rectangle (a UiRect)
  };

  /// Travel beyond which a press is a drag, pixels.
  static constexpr float kDragSlop = 24.f;

  std::vector<Card> cards;
  /// The cards' parent; scrolling moves it up and down.
  engine::Handle<engine::GameObject> list;
  /// How far the column can scroll: 0 (first card at the top) to maxScroll, pixels.
  float maxScroll = 0.f;
  /// Runs a mode (the runner's scene switch) and quits the game.
  std::function<void(std::string_view mode)> open;
  std::function<void()> quit;

  float scroll() const { return scroll_; }
  /// Scrolls to `y` (clamped to 0..maxScroll).
  void setScroll(float y);
  /// Scrolls so the card of `mode` shows whole, if it does not already.
  void scrollIntoView(std::string_view mode, float viewTop, float viewBottom);
  /// The mode whose card lies under a screen point, or empty.
  std::string cardAt(engine::Vec2 screen) const;
  /// The mode opened, if a tap opened one (the scene is left at the end of the frame).
  const std::string& opened() const { return opened_; }

  void update() override;

 private:
  void press(engine::Vec2 at);
  void drag(engine::Vec2 at);
  void lift(engine::Vec2 at);

  float scroll_ = 0.f;
  bool pressing_ = false, dragging_ = false;
  int finger_ = -1;  // the touch being followed; -1 for the mouse
  engine::Vec2 pressAt_{0.f}, last_{0.f};
  std::string opened_;
};

}  // namespace content
