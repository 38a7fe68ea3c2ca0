/*
 * Turns queued touch, mouse and key events into the state of one frame, so that a press and its
 * release in one burst do not hide each other. queue takes events in, apart from those a reserved
 * area swallows; applyFrame lets a finger, a key or the mouse be pressed or released only once a
 * frame and leaves the rest queued in order. Physics steps run between beginPhysicsStep and
 * endPhysicsSteps. A frame without a step must still call endPhysicsSteps with 0, which carries
 * its presses and releases over to a later step.
 */
#include "engine/Input.h"

#include <algorithm>

namespace engine {

namespace {
// Names the source that may change once a frame: finger 3 gives "t3", key "Space" gives "kSpace".
// The mouse with all its buttons and moves is the one source "m", so a right press just after a
// left press waits a frame.
std::string sourceOf(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Kind::TouchDown:
    case InputEvent::Kind::TouchMove:
    case InputEvent::Kind::TouchUp:
    case InputEvent::Kind::TouchCancel:
    {
      std::string s = std::to_string(e.id);
      s.insert(s.begin(), 't');
      return s;
    }
    case InputEvent::Kind::KeyDown:
    case InputEvent::Kind::KeyUp:
    {
      std::string s;
      s.reserve(e.key.size() + 1);
      s.push_back('k');
      s.append(e.key);
      return s;
    }
    default:
      return "m";
  }
}

Touch* findTouch(std::vector<Touch>& touches, int finger) {
  for (Touch& t : touches)
    if (t.fingerId == finger) return &t;
  return nullptr;
}
}  // namespace

void Input::queue(InputEvent e) {
  if (!divertReserved(e)) queued_.push_back(std::move(e));
}

// Returns true when the event is swallowed. A press in a reserved area claims its finger, or mouse
// button 0, until the release, which is swallowed wherever it happens, so the queue gets no
// release without its press. Mouse moves still pass.
bool Input::divertReserved(const InputEvent& e) {
  using K = InputEvent::Kind;
  auto areaAt = [&](Vec2 p) {
    for (const auto& [id, r] : reserved_)
      if (p.x >= r.x && p.x <= r.z && p.y >= r.y && p.y <= r.w) return id;
    return -1;
  };
  switch (e.kind) {
    case K::TouchDown: {
      if (reservedFingers_.count(e.id)) return true;
      const int area = areaAt(e.position);
      // A finger already in touches_ stays with the game, even when a repeated down lands in an
      // area.
      if (area < 0 || findTouch(touches_, e.id)) return false;
      reservedFingers_.insert(e.id);
      if (pendingReservedPress_ < 0) pendingReservedPress_ = area;
      return true;
    }
    case K::TouchMove:
      return reservedFingers_.count(e.id) > 0;
    case K::TouchUp:
    case K::TouchCancel:
      return reservedFingers_.erase(e.id) > 0;
    case K::MouseDown: {
      if (e.id != 0) return false;
      if (reservedMouse_) return true;
      const int area = areaAt(e.position);
      if (area < 0 || held_[0]) return false;
      reservedMouse_ = true;
      if (pendingReservedPress_ < 0) pendingReservedPress_ = area;
      return true;
    }
    case K::MouseUp:
      if (e.id != 0 || !reservedMouse_) return false;
      reservedMouse_ = false;
      return true;
    default:
      return false;
  }
}

bool Input::mouseButtonDown(int b) const {
  if (b < 0 || b >= kButtons) return false;
  return down_[b] || (showCarried() && carriedDown_[b]);
}
bool Input::mouseButton(int b) const { return b >= 0 && b < kButtons && held_[b]; }
bool Input::mouseButtonUp(int b) const {
  if (b < 0 || b >= kButtons) return false;
  return up_[b] || (showCarried() && carriedUp_[b]);
}

bool Input::keyDown(std::string_view k) const {
  const std::string s(k);
  return keysDown_.count(s) || (showCarried() && carriedKeysDown_.count(s));
}
bool Input::key(std::string_view k) const { return keysHeld_.count(std::string(k)) > 0; }
bool Input::keyUp(std::string_view k) const {
  const std::string s(k);
  return keysUp_.count(s) || (showCarried() && carriedKeysUp_.count(s));
}

float Input::axis(std::string_view name) const {
  float v = 0.f;
  if (name == "Horizontal") {
    v = (key("Right") || key("D") ? 1.f : 0.f) - (key("Left") || key("A") ? 1.f : 0.f);
  } else if (name == "Vertical") {
    v = (key("Up") ? 1.f : 0.f) - (key("Down") || key("S") ? 1.f : 0.f);
  }
  auto it = axes_.find(std::string(name));
  // A nonzero value in axes_ replaces the keys and zero leaves them in charge: with Left held, 0.5
  // gives 0.5 and 0 gives -1.
  if (it != axes_.end() && it->second != 0.f) v = it->second;
  return std::clamp(v, -1.f, 1.f);
}

bool Input::buttonDown(std::string_view name) const {
  if (name == "Jump") return keyDown("Space");
  if (name == "Submit") return keyDown("Return");
  return false;
}
bool Input::button(std::string_view name) const {
  if (name == "Jump") return key("Space");
  if (name == "Submit") return key("Return");
  return false;
}

// Queues an end for whatever is held, so the releases show up as ordinary ones at the next
// applyFrame. A finger that has already ended is erased there first, and its cancel then does
// nothing.
void Input::releaseAll() {
  queued_.clear();
  reservedFingers_.clear();
  reservedMouse_ = false;
  for (Touch& t : touches_) queued_.push_back({InputEvent::Kind::TouchCancel, t.fingerId, t.position, {}});
  for (int b = 0; b < kButtons; ++b)
    if (held_[b]) queued_.push_back({InputEvent::Kind::MouseUp, b, mouse_, {}});
  for (const std::string& k : keysHeld_) queued_.push_back({InputEvent::Kind::KeyUp, 0, {}, k});
}

// Returns false when the event has to wait for the next frame, true when it is used up, even if it
// changed nothing. `changed` collects the sources pressed or released this frame.
bool Input::apply(const InputEvent& e, std::unordered_set<std::string>& changed) {
  const std::string src = sourceOf(e);
  const bool isChanged = changed.count(src) > 0;
  using K = InputEvent::Kind;
  switch (e.kind) {
    case K::TouchDown: {
      if (Touch* t = findTouch(touches_, e.id)) {  // already down: a move
        // The ended finger stays listed until the next applyFrame, so a new press of it waits
        // until then.
        if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return false;
        InputEvent move = e;
        move.kind = K::TouchMove;
        return apply(move, changed);
      }
      if (isChanged) return false;
      touches_.push_back({e.id, TouchPhase::Began, e.position, Vec2(0.f)});
      changed.insert(src);
      return true;
    }
    case K::TouchMove: {
      Touch* t = findTouch(touches_, e.id);
      if (!t) return true;  // a move of a finger we never saw go down: nothing to do
      if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return false;
      // Moves add up within a frame: down at x 10, then moves to 13 and 18, give a delta of 8. The
      // phase stays Began, or the move would hide the press.
      t->deltaPosition += e.position - t->position;
      t->position = e.position;
      if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
      return true;
    }
    case K::TouchUp:
    case K::TouchCancel: {
      Touch* t = findTouch(touches_, e.id);
      if (!t) return true;
      if (isChanged) return false;  // began (or ended) this frame: end it next frame
      if (e.kind == K::TouchUp) {
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
      }
      t->phase = e.kind == K::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
      changed.insert(src);
      return true;
    }
    case K::MouseMove:
      // A move after a click waits, so mouse_ stays where the click happened for the rest of the
      // frame.
      if (isChanged) return false;
      mouse_ = e.position;
      return true;
    case K::MouseDown:
    case K::MouseUp: {
      if (e.id < 0 || e.id >= kButtons) return true;
      const bool press = e.kind == K::MouseDown;
      if (held_[e.id] == press) {  // no change of the button; keep the position
        if (!isChanged) mouse_ = e.position;
        return !isChanged;
      }
      if (isChanged) return false;
      held_[e.id] = press;
      (press ? down_ : up_)[e.id] = true;
      mouse_ = e.position;
      changed.insert(src);
      return true;
    }
    case K::KeyDown:
    case K::KeyUp: {
      const bool press = e.kind == K::KeyDown;
      // Tested before isChanged, so the repeated down of a held key is dropped instead of queued.
      if ((keysHeld_.count(e.key) > 0) == press) return true;
      if (isChanged) return false;
      if (press) {
        keysHeld_.insert(e.key);
        keysDown_.insert(e.key);
      } else {
        keysHeld_.erase(e.key);
        keysUp_.insert(e.key);
      }
      changed.insert(src);
      return true;
    }
  }
  return true;
}

void Input::applyFrame() {
  // Last frame's ended fingers are gone; the others hold still until an event moves them.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) {
                                  return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                }),
                 touches_.end());
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vec2(0.f);
  }
  std::fill(std::begin(down_), std::end(down_), false);
  std::fill(std::begin(up_), std::end(up_), false);
  keysDown_.clear();
  keysUp_.clear();
  reservedPress_ = pendingReservedPress_;
  pendingReservedPress_ = -1;

  std::unordered_set<std::string> changed, blocked;
  std::vector<InputEvent> later;
  for (InputEvent& e : queued_) {
    const std::string src = sourceOf(e);
    // Once an event waits, the later ones of its source wait too, or they would overtake it. Down,
    // up, down, up of one key in a burst takes four frames, one change each, while other sources
    // go on.
    if (blocked.count(src) || !apply(e, changed)) {
      blocked.insert(src);
      later.push_back(std::move(e));
    }
  }
  queued_ = std::move(later);
}

void Input::beginPhysicsStep() {
  inStep_ = true;
  ++stepIndex_;
  if (!showCarried()) return;
  stepTouches_ = touches_;
  for (const Touch& c : carriedTouches_) {
    Touch* t = findTouch(stepTouches_, c.fingerId);
    // A carried beginning replaces the finger's current phase, say Stationary, so the step sees
    // the press. A finger no longer listed is added as it was carried, which lets a kept end reach
    // the step after applyFrame has erased the finger.
    if (c.phase == TouchPhase::Began && t) {
      t->phase = TouchPhase::Began;
    } else if (!t) {
      stepTouches_.push_back(c);
    }
  }
}

void Input::endPhysicsSteps(int stepsThisFrame) {
  inStep_ = false;
  stepIndex_ = -1;
  if (stepsThisFrame > 0) {
    // The first step of this frame has shown what was carried; a finger shown as beginning whose
    // end is already in this frame keeps that end for the next first step.
    std::vector<Touch> keep;
    if (carrying_)
      for (const Touch& c : carriedTouches_)
        if (c.phase == TouchPhase::Began)
          if (Touch* t = findTouch(touches_, c.fingerId))
            if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) keep.push_back(*t);
    carrying_ = !keep.empty();
    carriedTouches_ = std::move(keep);
    std::fill(std::begin(carriedDown_), std::end(carriedDown_), false);
    std::fill(std::begin(carriedUp_), std::end(carriedUp_), false);
    carriedKeysDown_.clear();
    carriedKeysUp_.clear();
    return;
  }
  // No step saw this frame: keep its presses and releases for the next frame's first step.
  for (int b = 0; b < kButtons; ++b) {
    // Adds to what is already carried: when several frames in a row have no step, a press from the
    // first one lasts until a step runs, although applyFrame has cleared down_ since.
    carriedDown_[b] = carriedDown_[b] || down_[b];
    carriedUp_[b] = carriedUp_[b] || up_[b];
    carrying_ = carrying_ || down_[b] || up_[b];
  }
  for (const auto& k : keysDown_) carriedKeysDown_.insert(k);
  for (const auto& k : keysUp_) carriedKeysUp_.insert(k);
  carrying_ = carrying_ || !keysDown_.empty() || !keysUp_.empty();
  for (const Touch& t : touches_) {
    // Only beginnings and ends are carried; a finger that merely moved is still in touches_ with
    // its latest position.
    if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      carriedTouches_.push_back(t);
      carrying_ = true;
    }
  }
}

}  // namespace engine
