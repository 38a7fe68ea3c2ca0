/*
 * Turns touches or the mouse into scrolling or into opening one mode. Each frame update picks up a
 * pointer if none is followed, then passes its moves to press, drag and lift. drag decides between
 * tap and scroll by the travel since press, and lift opens the card underneath if the press never
 * became a drag. The scroll offset moves the list object, so the cards' screen rectangles, used
 * for hit testing, follow it.
 */
#include "content/menu/ModeMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/Scene.h"
#include "engine/ui/UiRect.h"

namespace content {

void ModeMenu::setScroll(float y) {
  // A NaN would pass through clamp, so non-finite input becomes 0; the inner max keeps the upper
  // bound from falling below the lower one.
  scroll_ = std::clamp(std::isfinite(y) ? y : 0.f, 0.f, std::max(0.f, maxScroll));
  if (engine::GameObject* l = list.get()) l->transform().setLocalPosition({0.f, scroll_, 0.f});
}

void ModeMenu::scrollIntoView(std::string_view mode, float viewTop, float viewBottom) {
  for (const Card& c : cards) {
    engine::GameObject* o = c.object.get();
    if (c.mode != mode || !o) continue;
    const engine::UiBox r = o->getComponent<engine::UiRect>()->screenRect();
    // A larger scroll moves the cards up: a card whose top is 40 over viewTop needs 40 less
    // scroll, one below viewBottom needs more.
    if (r.max.y > viewTop) setScroll(scroll_ - (r.max.y - viewTop));
    else if (r.min.y < viewBottom) setScroll(scroll_ + (viewBottom - r.min.y));
    return;
  }
}

std::string ModeMenu::cardAt(engine::Vec2 screen) const {
  for (const Card& c : cards) {
    const engine::GameObject* o = c.object.get();
    if (o && o->getComponent<engine::UiRect>()->screenRect().contains(screen)) return c.mode;
  }
  return {};
}

void ModeMenu::press(engine::Vec2 at) {
  pressing_ = true;
  dragging_ = false;
  pressAt_ = last_ = at;
}

void ModeMenu::drag(engine::Vec2 at) {
  if (!dragging_ && glm::length(at - pressAt_) > kDragSlop) dragging_ = true;
  // Moves by the step since the last call, so the travel spent inside the slop is not made up with
  // a jump.
  if (dragging_) setScroll(scroll_ + (at.y - last_.y));  // the column follows the finger
  last_ = at;
}

void ModeMenu::lift(engine::Vec2 at) {
  // Counts the last movement first, so a quick flick seen only at the lift still becomes a drag
  // and opens nothing.
  drag(at);
  pressing_ = false;
  if (dragging_ || !opened_.empty()) return;
  const std::string mode = cardAt(at);
  if (mode.empty() || !open) return;
  // Set before the call, so any later tap is ignored and a mode is opened once.
  opened_ = mode;
  open(mode);
}

void ModeMenu::update() {
  const engine::Input& in = scene().input();
  if (in.keyDown("Escape") && quit) {
    quit();
    return;
  }
  // One pointer at a time: the first finger down, else the mouse.
  if (!pressing_) {
    for (const engine::Touch& t : in.touches()) {
      if (t.phase != engine::TouchPhase::Began) continue;
      finger_ = t.fingerId;
      press(t.position);
      break;
    }
    if (!pressing_ && in.mouseButtonDown(0)) {
      finger_ = -1;
      press(in.mousePosition());
    }
  }
  if (!pressing_) return;
  if (finger_ >= 0) {
    const engine::Touch* mine = nullptr;
    for (const engine::Touch& t : in.touches())
      if (t.fingerId == finger_) mine = &t;
    if (!mine) {  // the finger vanished: treat it as cancelled
      pressing_ = false;
      return;
    }
    if (mine->phase == engine::TouchPhase::Canceled) {
      pressing_ = false;
    } else if (mine->phase == engine::TouchPhase::Ended) {
      lift(mine->position);
    } else if (mine->phase != engine::TouchPhase::Began) {
      drag(mine->position);
    }
    return;
  }
  if (in.mouseButtonUp(0)) lift(in.mousePosition());
  else if (in.mouseButton(0)) drag(in.mousePosition());
}

}  // namespace content
