/*
 * Runs a block by its role, which the blocks pass along the queue. The base looks up the far block
 * through the field, tests its turn with ifAttack and draws it closer; at contact the far block
 * becomes the base, the old base becomes ground, and the next tag becomes far. Waiting blocks
 * place themselves from the block one tag ahead, so tags must stay consecutive. Angles are kept
 * beside the rotation, so turns should go through SetEuler.
 */
#include "modes/blockstack/TetrisCube.h"

#include <algorithm>
#include <cmath>

#include "common/MyVector.h"
#include "core/GameStatusManager.h"
#include "engine/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "modes/blockstack/CreateTetrisBlock.h"
#include "modes/blockstack/TetrisPlayerAcard.h"

namespace {

// Maps -90 to 270 and 360 to 0. The last test catches a tiny negative angle, which rounds up to
// exactly 360 when 360 is added.
float wrap360(float a) {
  float r = std::fmod(a, 360.f);
  if (r < 0.f) r += 360.f;
  return r >= 360.f ? 0.f : r;
}

/// a - b wrapped into [-180, 180).
float wrappedDifference(float a, float b) {
  // For a = 0 and b = 270 this gives -90, then 270 after the correction, and so a difference of
  // 90.
  float d = std::fmod(a - b + 180.f, 360.f);
  if (d < 0.f) d += 360.f;
  return d - 180.f;
}

bool isCombShape(const std::string& name) { return name == "E" || name == "F"; }

}  // namespace

void TetrisCube::awake() {
  PubHavePlayer::awake();
  createTetrisBlock = gameObject().getComponentInParent<CreateTetrisBlock>();
  if (CreateTetrisBlock* field = createTetrisBlock.get()) field->AddCube(this);
}

void TetrisCube::start() {
  createTetrisBlock = gameObject().getComponentInParent<CreateTetrisBlock>();
  if (CreateTetrisBlock* field = createTetrisBlock.get())
    myTetrisPlayerAcard = field->GetCharacter();
}

void TetrisCube::onDestroy() {
  if (CreateTetrisBlock* field = createTetrisBlock.get()) field->RemoveCube(this);
}

engine::Vec3 TetrisCube::EulerNow() const {
  const engine::Quat q = transform().rotation();
  // A quaternion and its negative are the same rotation, hence the absolute value. If something
  // else has turned the block, the kept angles no longer match and the rotation itself is
  // converted.
  if (eulerKept_ && std::fabs(glm::dot(q, eulerRotation_)) > 1.f - 1e-6f) return euler_;
  return engine::toEuler(q);
}

void TetrisCube::SetEuler(engine::Vec3 degrees) {
  euler_ = engine::Vec3(wrap360(degrees.x), wrap360(degrees.y), wrap360(degrees.z));
  transform().setRotation(engine::fromEuler(euler_));
  // Read back from the transform, so that EulerNow compares against the value the transform really
  // returns.
  eulerRotation_ = transform().rotation();
  eulerKept_ = true;
}

void TetrisCube::ChangeAngle() { SetEuler(EulerNow() + RotateAngle); }

void TetrisCube::ClickAndChangeAngle() {
  ParticleStop();
  AiAction();
}

void TetrisCube::AiAction() {
  TetrisPlayerAcard* character = myTetrisPlayerAcard.get();
  if (!character || !character->IfAi) return;
  const float now = scene().clock().time();
  if (now < aiActionTime) return;
  ChangeAngle();
  aiActionTime = now + kAiTurnGap;
}

// The negated comparison makes a NaN angle count as different.
bool TetrisCube::IfSameAngel(engine::Vec3 a, engine::Vec3 b) {
  for (int i = 0; i < 3; ++i)
    if (!(std::fabs(wrappedDifference(a[i], b[i])) <= kSameAngle)) return false;
  return true;
}

// The same shape is checked against this block's own list, so an empty list never fits. Other
// shapes fit unturned, and a "long" one also at 180 degrees.
bool TetrisCube::ifAttack(const TetrisCube& far) const {
  const engine::Vec3 e = far.EulerNow();
  if (far.TetrisTypeName == TetrisTypeName) {
    return std::any_of(attackEulerAngles.begin(), attackEulerAngles.end(),
                       [&](engine::Vec3 a) { return IfSameAngel(e, a); });
  }
  if (IfSameAngel(e, engine::Vec3(0.f)) || IfSameAngel(e, engine::Vec3(0.f, 360.f, 0.f))) return true;
  return far.TetrisTypeName == "long" && IfSameAngel(e, engine::Vec3(0.f, 180.f, 0.f));
}

// With lengths of 0.2, long on long gives 0.2 and long on a comb 0.4. A comb of 0.5 on a long of
// 0.2 gives 0.3.
float TetrisCube::GetTwoDistance(const TetrisCube& far) const {
  float d = 0.f;
  if (TetrisTypeName == "long") {
    if (far.TetrisTypeName == "long") d = far.LengthOfCube;
    else if (isCombShape(far.TetrisTypeName)) d = far.LengthOfCube - LengthOfCube;
  } else if (isCombShape(TetrisTypeName)) {
    if (far.TetrisTypeName == "long") d = far.LengthOfCube * 2.f;
    else if (isCombShape(far.TetrisTypeName)) d = far.LengthOfCube;
  }
  // A comb shorter than the plank it lands on would otherwise join behind the base.
  return std::max(0.f, d);
}

bool TetrisCube::IfTooClose(engine::Vec3 position, const TetrisCube& far) const {
  return glm::distance(position, transform().position()) <= GetTwoDistance(far);
}

void TetrisCube::GetCloseToMe(TetrisCube& far, float speed) {
  const float dt = scene().clock().deltaTime();
  const engine::Vec3 next = MyVector::MyLerp(far.transform().position(), transform().position(), speed * dt);
  if (IfTooClose(next, far)) {
    // The step is not applied at contact: a fitting block is joined, while one that does not fit
    // stays where it is until a turn makes it fit.
    BaseGetTheFar(far);
  } else {
    far.transform().setPosition(next);
  }
}

void TetrisCube::BaseGetTheFar(TetrisCube& far) {
  if (!ifAttack(far)) return;
  far.TetrisType = ::TetrisType::Base;
  far.transform().setPosition(transform().position() + engine::kForward * GetTwoDistance(far));
  TetrisType = ::TetrisType::Ground;
  // If no block has the next tag, the field is left without a far block and the new base idles in
  // BaseDeal.
  if (CreateTetrisBlock* field = createTetrisBlock.get())
    if (TetrisCube* next = field->GetTetrisCubeByIndexTag(far.indexTag + 1)) next->TetrisType = ::TetrisType::Far;
  ParticleStop();
}

void TetrisCube::BaseDeal() {
  CreateTetrisBlock* field = createTetrisBlock.get();
  TetrisCube* far = field ? field->GetTetrisCubeByType(::TetrisType::Far) : nullptr;
  if (!far) return;
  if (!ifAttack(*far)) {
    ParticleStop();
    // Turning out of fit loses the whole rush, which then builds again from zero.
    AddSpeed = 0.f;
    GetCloseToMe(*far, closeSpeed);
    return;
  }
  ParticlePlay();
  // With the default closeSpeed of 0.06 the rush starts at 0.3 units per second.
  GetCloseToMe(*far, AddSpeed + kRushBase * closeSpeed);
  const float dt = scene().clock().deltaTime();
  const float d = glm::distance(far->transform().position(), transform().position());
  // The gain grows as the gap closes: at dt 0.02 and distance 2 it is 0.24 + 0.12 = 0.36. The zero
  // test matters for shapes whose contact distance is 0, which join at the base's own position.
  AddSpeed += kRushGain * dt + (d != 0.f ? kRushGain * dt / d : 0.f);
}

void TetrisCube::WaitDeal() {
  if (indexTag < 2) return;
  CreateTetrisBlock* field = createTetrisBlock.get();
  if (!field) return;
  TetrisCube* p = field->GetTetrisCubeByIndexTag(indexTag - 1);
  if (!p) return;
  engine::Vec3 to;
  const engine::Vec3 pp = p->transform().position();
  if (p->TetrisType == ::TetrisType::Far) {
    TetrisCube* base = field->GetTetrisCubeByType(::TetrisType::Base);
    if (!base) return;
    const engine::Vec3 bp = base->transform().position();
    // The height is an absolute world y taken from the gap: a far block 3 units away puts this one
    // at 2.7, and it sinks as the gap closes.
    to = engine::Vec3(pp.x, glm::distance(bp, pp) - kHangDrop, bp.z + distanceBetweenTwoTetris);
  } else if (p->TetrisType == ::TetrisType::Wait) {
    to = engine::Vec3(pp.x, pp.y + distanceBetweenTwoTetris, pp.z);
  } else {
    // Behind a Base or Ground block there is nothing to hang from, so the block keeps its place.
    return;
  }
  if (transform().position() != to) transform().setPosition(to);
}

void TetrisCube::ParticlePlay() {
  if (engine::ParticleSystem* p = particle.get(); p && !p->isPlaying()) p->play();
}

void TetrisCube::ParticleStop() {
  if (engine::ParticleSystem* p = particle.get(); p && p->isPlaying()) p->stop();
}

void TetrisCube::update() {
  GameStatusManager* gsm = GameStatusManager::singleton;
  if (!gsm) return;
  if (gsm->IfPlay()) {
    if (TetrisType == ::TetrisType::Far) ClickAndChangeAngle();
    if (TetrisType == ::TetrisType::Base) BaseDeal();
    if (TetrisType == ::TetrisType::Wait) WaitDeal();
  } else if (gsm->gameState == GameState::WaitPlay && TetrisType == ::TetrisType::Wait) {
    WaitDeal();  // the queue shows before the first tap; nothing approaches or turns yet
  }
}
