/*
 * Spawns a burst of coins that are already collected, so they need no touch to fly off and be
 * counted.
 */
#include "core/LastCoinPackage.h"

#include "core/CoinTrigger.h"
#include "engine/Scene.h"
#include "engine/audio/AudioSource.h"

void LastCoinPackage::CreateLastCoins() {
  if (auto* source = gameObject().getComponent<engine::AudioSource>()) source->play();
  if (!coinObject) return;
  engine::Scene& s = scene();
  for (int i = 0; i < kCoinCount; ++i) {
    const float r1 = s.random().value();
    const float r2 = s.random().value();
    // The difference of two draws spreads coins to both sides: 0.7 and 0.4 shift one by 0.3 along
    // x.
    const engine::Vec3 at = transform().position() + engine::Vec3(r1 - r2, 0.f, 0.f);
    engine::GameObject* coin = s.instantiate(*coinObject, at, engine::kIdentity, &transform());
    if (auto* trigger = coin->getComponentInChildren<CoinTrigger>()) trigger->GetTheCoinGlass();
  }
}
