#include "content/blockstack/BlockControls.h"

#include <algorithm>

#include "content/blockstack/BlockCourse.h"
#include "core/AudioManager.h"
#include "core/GameStatusManager.h"
#include "core/LevelShow.h"
#include "engine/Scene.h"
#include "input/InputPub.h"
#include "modes/blockstack/CreateTetrisBlock.h"
#include "modes/blockstack/TetrisCube.h"
#include "modes/blockstack/TetrisPlayerAcard.h"

namespace content {

void BlockTurnControl::update() {
  InputPub* pub = controller.get();
  const bool touching = pub && pub->ifTouching;
  const bool began = touching && !wasTouching_;
  wasTouching_ = touching;
  if (!began || !GameStatusManager::singleton || !GameStatusManager::singleton->IfPlay()) return;
  CreateTetrisBlock* f = field.get();
  if (TetrisCube* far = f ? f->GetTetrisCubeByType(TetrisType::Far) : nullptr) {
    far->ChangeAngle();
    if (AudioManager::singleton) AudioManager::singleton->PlayshortWood();
  }
}

float BlockFieldCamera::targetZ() const {
  CreateTetrisBlock* f = field.get();
  if (!f) return 0.f;
  if (TetrisCube* base = f->GetTetrisCubeByType(TetrisType::Base)) return base->transform().position().z;
  return f->transform().position().z;
}

void BlockFieldCamera::start() {
  z_ = targetZ();
  lateUpdate();
}

void BlockFieldCamera::lateUpdate() {
  const float dt = scene().clock().deltaTime();
  z_ += (targetZ() - z_) * std::min(1.f, follow * dt);
  CreateTetrisBlock* f = field.get();
  const float x = f ? f->transform().position().x : 0.f;
  transform().setPositionAndRotation(engine::Vec3(x, height, z_ - back), engine::fromEuler(engine::Vec3(pitch, 0.f, 0.f)));
}

void BlockProgress::update() {
  LevelShow* show = LevelShow::singleton;
  GameStatusManager* gsm = GameStatusManager::singleton;
  TetrisPlayerAcard* p = player.get();
  BlockLevelLayout* l = layout.get();
  if (!show || !gsm || !p || !l) return;
  if (gsm->gameState == GameState::WaitPlay) {
    show->SetSliderValue(0.f);
  } else if (gsm->IfPlay()) {
    const float span = std::max(0.001f, l->goalZ - l->startZ);
    show->SetSliderValue((p->transform().localPosition().z - l->startZ) / span);
  }
}

}  // namespace content
