#include "race/PlayerSkin.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "race/AiChangName.h"

void PlayerSkin::start() {
  skinNum = static_cast<int32_t>(skins.size());
  StartGameChangeSkin();
}

void PlayerSkin::StartGameChangeSkin() {
  if (skinNum <= 0) return;
  const int a = scene().random().range(0, skinNum);
  // Skins after the chosen one are still on while it picks, so their labels count as taken.
  for (int i = 0; i < static_cast<int>(skins.size()); ++i) {
    engine::GameObject* skin = skins[static_cast<size_t>(i)].get();
    if (!skin) continue;
    if (i == a) {
      skin->setActive(true);
      if (auto* label = skin->getComponentInChildren<AiChangName>()) label->SetMyNameAndFlag();
    } else {
      skin->setActive(false);
    }
  }
}
