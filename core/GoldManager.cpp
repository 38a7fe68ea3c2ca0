/*
 * The static functions do the reading and adding on the scene's store, and the members wrap them
 * for the scene's own counter. No count is cached: update() reads the store each frame, so a coin
 * added through either route appears on the text without any notification.
 */
#include "core/GoldManager.h"

#include <limits>
#include <string>

#include "core/KeyName.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Widgets.h"

GoldManager* GoldManager::singleston = nullptr;

int GoldManager::StoredGold(engine::Scene& scene) {
  return scene.store().getInt(KeyName::Of(scene.services()).goldnumkey, 0);
}

void GoldManager::AddStoredGold(engine::Scene& scene, int value) {
  // Summed in a wider type, so 2147483647 + 1 can be seen to exceed the int range before it is
  // narrowed.
  const long long sum = static_cast<long long>(StoredGold(scene)) + value;
  // A count that would wrap keeps its bound instead of turning negative.
  const int clamped = sum > std::numeric_limits<int>::max()   ? std::numeric_limits<int>::max()
                      : sum < std::numeric_limits<int>::min() ? std::numeric_limits<int>::min()
                                                              : static_cast<int>(sum);
  scene.store().setInt(KeyName::Of(scene.services()).goldnumkey, clamped);
}

int GoldManager::goldNum() const { return StoredGold(scene()); }

void GoldManager::setGoldNum(int value) { scene().store().setInt(KeyName::Of(scene().services()).goldnumkey, value); }

// Adds to the count, unlike setGoldNum(), which replaces it.
void GoldManager::setGold(int value) { AddStoredGold(scene(), value); }

void GoldManager::awake() { singleston = this; }

void GoldManager::start() {
  if (engine::GameObject* text = gameObject().findChild(kTextName)) numText = text->getComponent<engine::UiText>();
}

void GoldManager::update() {
  // The handle stays empty when the child or its widget is absent, and counting works without it.
  if (engine::UiText* t = numText.get()) t->text = std::to_string(goldNum());
}

void GoldManager::onDestroy() {
  if (singleston == this) singleston = nullptr;
}
