/*
 * Polls the column's top cube every frame and shows its index as a one-based count, so index 0
 * reads "1".
 */
#include "modes/pushbounce/CollectNum.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Widgets.h"
#include "modes/pushbounce/BaseCube.h"

void CollectNum::start() { text = gameObject().getComponentInChildren<engine::UiText>(); }

void CollectNum::update() {
  engine::UiText* t = text.get();
  const BaseCube* top = BaseCube::GetMaxBaseCube(scene());
  if (!t || !top) return;
  std::string shown = std::to_string(top->index + 1);
  // The text is written only when the number changes.
  if (t->text != shown) t->text = std::move(shown);
}
