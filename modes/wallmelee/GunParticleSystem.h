#pragma once
// The muzzle effect of a shooting racer. Minimal form: plays the effect on its object; the animation
// state hooks complete it in place (the wood cue with the shot).

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/render/ParticleSystem.h"

class GunParticleSystem : public engine::Component {
 public:
  void PlayParticle() {
    if (auto* p = gameObject().getComponent<engine::ParticleSystem>()) p->play();
  }
};
