/*
 * Sets visibility, interaction and hit blocking from one flag. Show and Hide fetch the group on
 * first use, so InitInFather need not run beforehand.
 */
#include "input/ShowHideObject.h"

#include "engine/GameObject.h"
#include "engine/ui/Widgets.h"

engine::CanvasGroup& ShowHideObject::GroupOf(engine::GameObject& element) {
  // An existing group is reused, so repeated calls do not stack up components.
  if (auto* g = element.getComponent<engine::CanvasGroup>()) return *g;
  return *element.addComponent<engine::CanvasGroup>();
}

void ShowHideObject::SetShown(engine::CanvasGroup& group, bool shown) {
  group.alpha = shown ? 1.f : 0.f;
  group.interactable = shown;
  group.blocksRaycasts = shown;
}

void ShowHideObject::InitInFather() { canvasGroup = &GroupOf(gameObject()); }

void ShowHideObject::Show() {
  if (!canvasGroup) InitInFather();
  SetShown(*canvasGroup, true);
}

void ShowHideObject::Hide() {
  if (!canvasGroup) InitInFather();
  SetShown(*canvasGroup, false);
}
