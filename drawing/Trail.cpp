/*
 * Schedules the dot's removal at start, then lowers its group's alpha each frame by age.
 */
#include "drawing/Trail.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/ui/Widgets.h"
#include "input/ShowHideObject.h"

void Trail::awake() {
  if (auto* image = gameObject().getComponent<engine::UiImage>()) color = image->color;
}

void Trail::start() {
  born_ = scene().clock().time();
  scene().destroy(&gameObject(), kLifetime);
}

void Trail::update() {
  const float age = scene().clock().time() - born_;
  // At age 0.2 alpha is 0.75; the clamp stops it going negative.
  ShowHideObject::GroupOf(gameObject()).alpha = std::clamp(1.f - age / kLifetime, 0.f, 1.f);
}
