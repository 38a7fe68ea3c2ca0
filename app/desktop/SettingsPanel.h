#pragma once
// The player's settings behind a small button in the corner of the canvas: sound effects on/off,
// vibration on/off (kept, but the desktop has nothing to vibrate), frame rate 60/30. Values live in
// the store under keys built from the product name ("TambloSoundOn", ...).

#include <string>

#include "app/desktop/Font.h"
#include "app/desktop/StreamBatch.h"
#include "engine/Math.h"
#include "engine/Store.h"

namespace app {

class SettingsPanel {
 public:
  SettingsPanel(engine::Store& store, const std::string& productName);

  bool soundOn() const { return sound_; }
  bool vibrationOn() const { return vibration_; }
  int frameRate() const { return frameRate_; }
  bool open() const { return open_; }

  /// A press at a canvas point: true when the panel took it (the game does not see it).
  bool press(engine::Vec2 p);
  /// A release: true when the panel took the matching press.
  bool release(engine::Vec2 p);

  /// The canvas size the panel lays itself out in.
  void setCanvas(engine::Vec2 canvas) { canvas_ = canvas; }
  void draw(StreamBatch& batch, const Font& font) const;

 private:
  struct Box {
    float x0, y0, x1, y1;
    bool contains(engine::Vec2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
  };
  Box button() const;
  Box row(int i) const;
  Box panel() const;
  void save();

  engine::Store& store_;
  std::string prefix_;
  engine::Vec2 canvas_{1080.f, 1920.f};
  bool sound_ = true, vibration_ = true;
  int frameRate_ = 60;
  bool open_ = false;
  bool holding_ = false;  // a press the panel took, waiting for its release
};

}  // namespace app
