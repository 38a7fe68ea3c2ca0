/*
 * Carries out the skill when the pad's aim ends with a fire. The pad calls Action before it clears
 * inputH and inputV, so the aim can still be read here.
 */
#include "modes/arena/Skill1Action.h"

#include "core/GameStatusManager.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "modes/arena/SkillCoolingManager.h"

namespace PelunControl {

Skill1Action* Skill1Action::singleton = nullptr;

void Skill1Action::awake() { singleton = this; }

void Skill1Action::onDestroy() {
  if (singleton == this) singleton = nullptr;
}

void Skill1Action::Action() {
  // Nothing fires before the first tap or once the level is over.
  if (!GameStatusManager::singleton || !GameStatusManager::singleton->IfPlay()) return;
  // A button without this component leaves the dash working and merely skips the cool-down.
  SkillCoolingManager* cooling = skill ? skill->getComponent<SkillCoolingManager>() : nullptr;
  engine::GameObject* hero = player.get();
  if ((inputH != 0.f || inputV != 0.f) && hero) {
    engine::Transform& t = hero->transform();
    const engine::Vec3 p = t.position();
    t.lookAt(engine::Vec3(p.x + inputH, p.y, p.z + inputV));
    // The jump happens in one call: with a 0.02 s physics step it is 30 x 0.02 = 0.6 units,
    // however far the finger was dragged.
    t.setPosition(p + t.forward() * (kDashSteps * scene().clock().fixedDeltaTime()));
    if (onDash) onDash();
  }
  if (cooling) cooling->OnBtnClickSkill();
}

}  // namespace PelunControl
