#pragma once
// The input state of one frame: touches, mouse, keys, named axes and buttons, the logical screen.
//
// A backend (the desktop window, the headless runner's script, a test) queues raw events at any
// time; the scene applies them once at the start of each frame, so every poll in that frame sees the
// same state. Each finger, mouse button and key changes at most once per frame: an event that would
// change it a second time (a press and release inside one frame) waits for the next frame, so no
// press is ever lost. A press or release that falls in a frame without a physics step is also shown
// to the next frame's first physics step, for readers that poll only there.
//
// Positions are logical screen pixels, origin bottom-left, y up.

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position{0.f};
  /// Movement since the previous frame.
  Vec2 deltaPosition{0.f};
};

enum class Platform { Android, IPhone, Desktop };

/// A raw event from a backend.
struct InputEvent {
  enum class Kind { TouchDown, TouchMove, TouchUp, TouchCancel, MouseMove, MouseDown, MouseUp, KeyDown, KeyUp };
  Kind kind;
  int id = 0;  // finger id, or mouse button (0 = left)
  Vec2 position{0.f};
  std::string key;  // key name as SDL spells it ("Return", "W", "Space", "Left")
};

class Input {
 public:
  // --- Reading (game code) ---
  int touchCount() const { return static_cast<int>(view().size()); }
  const Touch& touch(int index) const { return view()[static_cast<size_t>(index)]; }
  const std::vector<Touch>& touches() const { return view(); }

  Vec2 mousePosition() const { return mouse_; }
  /// Button went down this frame.
  bool mouseButtonDown(int button = 0) const;
  /// Button is held.
  bool mouseButton(int button = 0) const;
  /// Button was released this frame.
  bool mouseButtonUp(int button = 0) const;

  bool keyDown(std::string_view key) const;
  bool key(std::string_view key) const;
  bool keyUp(std::string_view key) const;

  /// "Horizontal" (Left/Right arrows, A/D) and "Vertical" (Up/Down arrows, S) in [-1, 1], plus any
  /// value a backend set with setAxis.
  float axis(std::string_view name) const;
  /// "Jump" (Space) and "Submit" (Return).
  bool buttonDown(std::string_view name) const;
  bool button(std::string_view name) const;

  /// Screen rectangles kept from the game (min x, min y, max x, max y): a press, by touch or the left
  /// button, that begins inside one is shown to no reader, and its finger or button stays hidden
  /// until it lifts. The area's owner (a HUD control) sees the press through `reservedPress`, so a
  /// press on that control never also starts a stroke or a level.
  void setReservedArea(int id, Vec4 rect) { reserved_[id] = rect; }
  void clearReservedArea(int id) { reserved_.erase(id); }
  /// The id of the reserved area a press began in this frame, or -1.
  int reservedPress() const { return reservedPress_; }

  Vec2 screenSize() const { return screen_; }
  float screenWidth() const { return screen_.x; }
  float screenHeight() const { return screen_.y; }
  Platform platform() const { return platform_; }

  // --- Writing (backends) ---
  void queue(InputEvent e);
  void touchDown(int finger, Vec2 p) { queue({InputEvent::Kind::TouchDown, finger, p, {}}); }
  void touchMove(int finger, Vec2 p) { queue({InputEvent::Kind::TouchMove, finger, p, {}}); }
  void touchUp(int finger, Vec2 p) { queue({InputEvent::Kind::TouchUp, finger, p, {}}); }
  void touchCancel(int finger) { queue({InputEvent::Kind::TouchCancel, finger, {}, {}}); }
  void mouseMove(Vec2 p) { queue({InputEvent::Kind::MouseMove, 0, p, {}}); }
  void mouseDown(Vec2 p, int button = 0) { queue({InputEvent::Kind::MouseDown, button, p, {}}); }
  void mouseUp(Vec2 p, int button = 0) { queue({InputEvent::Kind::MouseUp, button, p, {}}); }
  void keyPress(std::string k) { queue({InputEvent::Kind::KeyDown, 0, {}, std::move(k)}); }
  void keyRelease(std::string k) { queue({InputEvent::Kind::KeyUp, 0, {}, std::move(k)}); }
  void setAxis(std::string name, float value) { axes_[std::move(name)] = value; }
  void setScreenSize(Vec2 size) { screen_ = size; }
  void setPlatform(Platform p) { platform_ = p; }
  /// Drops every finger, button and key (the window lost focus).
  void releaseAll();

  // --- Frame loop (Scene) ---
  void applyFrame();
  void beginPhysicsStep();
  void endPhysicsSteps(int stepsThisFrame);

 private:
  static constexpr int kButtons = 3;
  bool showCarried() const { return inStep_ && carrying_ && stepIndex_ == 0; }
  const std::vector<Touch>& view() const { return showCarried() ? stepTouches_ : touches_; }
  bool apply(const InputEvent& e, std::unordered_set<std::string>& changed);

  /// Whether a raw event belongs to a press kept by a reserved area (and notes the press).
  bool divertReserved(const InputEvent& e);

  std::vector<InputEvent> queued_;
  std::unordered_map<int, Vec4> reserved_;
  std::unordered_set<int> reservedFingers_;
  bool reservedMouse_ = false;
  int pendingReservedPress_ = -1, reservedPress_ = -1;
  std::vector<Touch> touches_;
  Vec2 mouse_{0.f};
  bool held_[kButtons] = {};
  bool down_[kButtons] = {};
  bool up_[kButtons] = {};
  std::unordered_set<std::string> keysHeld_, keysDown_, keysUp_;
  std::unordered_map<std::string, float> axes_;
  Vec2 screen_{1080.f, 1920.f};
  Platform platform_ = Platform::Desktop;

  // Presses and releases of a frame without a physics step, shown to the next first step.
  bool inStep_ = false;
  int stepIndex_ = -1;  // physics step of this frame, from 0
  bool carrying_ = false;
  bool carriedDown_[kButtons] = {};
  bool carriedUp_[kButtons] = {};
  std::unordered_set<std::string> carriedKeysDown_, carriedKeysUp_;
  std::vector<Touch> carriedTouches_;  // Began / Ended transitions not yet seen by a step
  std::vector<Touch> stepTouches_;
};

}  // namespace engine
