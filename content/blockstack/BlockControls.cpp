/*
 * Connects the player's touch, the camera and the slider to the block field. Each component reads
 * its handles anew on every update and copes with missing ones. The camera and the slider only
 * observe the character; the turn control is the one that changes the field.
 */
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
  // Stored before the play check, so a finger already down when play begins does not count as a
  // new touch.
  wasTouching_ = touching;
  if (!began || !GameStatusManager::singleton || !GameStatusManager::singleton->IfPlay()) return;
  CreateTetrisBlock* f = field.get();
  if (TetrisCube* far = f ? f->GetTetrisCubeByType(TetrisType::Far) : nullptr) {
    far->ChangeAngle();
    if (AudioManager::singleton) AudioManager::singleton->PlayshortWood();
  }
}

void BlockFieldCamera::watch(float& z, float& stretch) const {
  CreateTetrisBlock* f = field.get();
  float front = f ? f->transform().position().z : 0.f;
  if (TetrisCube* base = f ? f->GetTetrisCubeByType(TetrisType::Base) : nullptr) front = base->transform().position().z;
  TetrisPlayerAcard* c = character.get();
  // A character that fell off the line is not followed down.
  const float runner = c && c->transform().position().y > -1.f ? c->transform().position().z : front;
  // A character level with or ahead of the front gives 0; one at 4 with the front at 10 gives 6,
  // which raises the camera from 4.5 to 6 and its distance from 5 to 7.1.
  stretch = std::clamp(front - runner, 0.f, maxStretch);
  z = runner;
}

// Takes the targets directly, so the first view does not glide in from zero.
void BlockFieldCamera::start() {
  watch(z_, stretch_);
  lateUpdate();
}

void BlockFieldCamera::lateUpdate() {
  float z = 0.f, stretch = 0.f;
  watch(z, stretch);
  // At 1/60 s this closes 5% of the gap; the cap prevents overshoot on frames longer than a third
  // of a second.
  const float k = std::min(1.f, follow * scene().clock().deltaTime());
  z_ += (z - z_) * k;
  stretch_ += (stretch - stretch_) * k;
  CreateTetrisBlock* f = field.get();
  const float x = f ? f->transform().position().x : 0.f;
  const engine::Vec3 at(x, height + growHeight * stretch_, z_ - back - growBack * stretch_);
  transform().setPositionAndRotation(at, engine::fromEuler(engine::Vec3(pitch, 0.f, 0.f)));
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
