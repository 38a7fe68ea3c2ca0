/*
 * Drives the worm's head, keeps the chain at its wanted length and sees the run through to the win
 * screen. Other code changes only the target WormBodySeg2Num; each frame in Play, UpdateSegment
 * compares it with the segments found under WormBase and adds or removes one. The chain rests on
 * the tags: the head has 1, the tail the highest, and LastSeg is the segment the next one is hung
 * behind. Init must run before a new attempt, since it clears the chain, the flight and the
 * pending win screen.
 */
#include "modes/worm/WormBodyManager.h"

#include <algorithm>
#include <cmath>

#include "core/EndSHowUi.h"
#include "core/GameStatusManager.h"
#include "core/LevelManager.h"
#include "engine/Scene.h"
#include "engine/agents/JointDrive.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "modes/worm/BodySeg1.h"
#include "modes/worm/BodySeg2.h"
#include "modes/worm/SnakeHeadSegment.h"
#include "modes/worm/TailSegment.h"
#include "modes/worm/TouchControlWorm.h"
#include "race/FlatObject.h"

WormBodyManager* WormBodyManager::singleton = nullptr;

namespace {

GameState stateNow() {
  return GameStatusManager::singleton ? GameStatusManager::singleton->gameState : GameState::WaitPlay;
}

engine::Rigidbody* bodyOf(engine::GameObject* o) { return o ? o->getComponent<engine::Rigidbody>() : nullptr; }

// Frees the object from the segment in front but keeps the joint, so that ResetTail can connect it
// again.
void unlink(engine::GameObject& o) {
  if (auto* joint = o.getComponent<engine::Joint>()) joint->setConnectedBody(nullptr);
}

}  // namespace

void WormBodyManager::awake() {
  singleton = this;
  if (!WormHead)
    if (auto* head = gameObject().getComponentInChildren<SnakeHeadSegment>(true)) WormHead = &head->gameObject();
  if (engine::GameObject* head = WormHead.get()) {
    snakeHeadSegment = head->getComponent<SnakeHeadSegment>();
    HeadRigidbody = head->getComponent<engine::Rigidbody>();
  }
  touchControlWorm = gameObject().getComponentInChildren<TouchControlWorm>(true);
  m_JdController = gameObject().getComponent<engine::agents::JointDrive>();
}

void WormBodyManager::onDestroy() {
  // Another manager may have registered itself since, and its pointer must survive this one's end.
  if (singleton == this) singleton = nullptr;
}

void WormBodyManager::start() {
  if (engine::agents::JointDrive* drive = m_JdController.get())
    if (engine::GameObject* head = WormHead.get()) drive->SetupBodyPart(*head);
}

void WormBodyManager::lateUpdate() {
  UpdateVelocity();
  UpdateSegment();
  // Comes last, so a state changed by the length step is dealt with in the same frame.
  followWin();
}

// --- Drive ---------------------------------------------------------------------------------------

float WormBodyManager::ForwardSpeed(float n, int level) {
  // Levels above kLastBonusLevel get no bonus at all, rather than the highest one.
  const float levelBonus = level <= kLastBonusLevel ? static_cast<float>(level) * kLevelBonusPerLevel : 0.f;
  // The frame-based speed (100 + 10 n) dt would pass this floor only on slow frames: the worm runs at
  // the floor at every frame rate.
  return kMinSpeedBase + kSpeedPerSegment * n + levelBonus;
}

float WormBodyManager::Turn(float d, float dt) {
  // A frame without elapsed time would divide by zero below.
  if (!(dt > 0.f)) return 0.f;
  // The drag as the pixels it would cover in one 1/60 s frame at its present speed.
  const float d60 = d * kReferenceFrame / dt;
  // Multiplying by the absolute value keeps the sign, so left and right turn alike. Because of the
  // rescaling, 20 pixels in a 1/30 s frame turn as much as 10 pixels in a 1/60 s frame.
  const float turn = (kTurnLinear * d60 + kTurnSquare * d60 * std::abs(d60)) * kReferenceFrame;
  return std::clamp(turn, -kTurnLimit, kTurnLimit);
}

void WormBodyManager::UpdateVelocity() {
  if (stateNow() != GameState::Play) return;
  engine::Rigidbody* head = HeadRigidbody.get();
  if (!head) return;
  const float n = static_cast<float>(WormBodySeg2Num);
  const int level = LevelManager::singleston ? LevelManager::singleston->leveNum() : 1;
  const float d = touchControlWorm ? touchControlWorm->minusTwoDouchDistacne : 0.f;
  const float turn = Turn(d, scene().clock().deltaTime());
  // Replaces the whole velocity in world axes: the worm runs along z whatever its yaw, and its
  // vertical speed starts from 0 again each frame.
  head->setVelocity(engine::Vec3(0.f, 0.f, ForwardSpeed(n, level)) + turn * engine::kRight);
  const engine::Quat yaw = engine::fromEuler(engine::Vec3(0.f, kYawPerTurn * turn, 0.f));
  // Written only when it changes: a written pose teleports the body.
  engine::Transform& t = head->transform();
  // A quaternion and its negative are the same rotation, hence the absolute value; a result near 1
  // means that the pose already fits.
  if (std::abs(glm::dot(t.rotation(), yaw)) < 1.f - 1e-7f) t.setRotation(yaw);
}

// --- Length keeping ------------------------------------------------------------------------------

std::vector<BodySeg2*> WormBodyManager::GetBodySeg2List() {
  // The head is part of the list when it sits under WormBase, so a count of 1 means the head
  // alone. Inactive children are left out.
  std::vector<BodySeg2*> list;
  engine::GameObject* base = WormBase.get();
  if (!base || !base->activeInHierarchy()) return list;
  // Every segment is spawned as a child of WormBase (and the head sits there too): the children in
  // order are the hierarchy order, without walking each segment's own parts.
  list.reserve(base->transform().childCount());
  for (engine::Transform* c : base->transform().children())
    if (c->gameObject().activeInHierarchy())
      if (auto* seg = c->gameObject().getComponent<BodySeg2>()) list.push_back(seg);
  return list;
}

// Moves the chain one step towards the target: from 2 segments to a target of 5 takes three
// frames.
void WormBodyManager::UpdateSegment() {
  if (stateNow() != GameState::Play) return;
  // A target pushed below 0 is levelled to 0, so that the next pick-up isn't swallowed by the
  // debt.
  WormBodySeg2Num = std::max<int32_t>(WormBodySeg2Num, 0);
  const std::vector<BodySeg2*> list = GetBodySeg2List();
  const int c = static_cast<int>(list.size());
  const int n = WormBodySeg2Num;
  if (n > c)
    grow(c, list);
  else if (n < c)
    shrink(c, list);
}

void WormBodyManager::grow(int c, const std::vector<BodySeg2*>& list) {
  // One segment a frame, through the rows of the chain's shape: the tail first, then the first body
  // segment in front of it, then further segments, always behind the one in front of the tail.
  engine::GameObject* head = WormHead.get();
  if (!head) return;
  if (c <= 1) {
    // The head's body lies along its forward axis, so the tail is spawned behind it on that axis
    // and pitched by 90 degrees. From then on the up axis of each segment points along the chain.
    LastSeg = CreateSeg1(head, Tail, 2, 90.f);
    return;
  }
  if (c == 2) {
    // The new segment takes over tag 2 behind the head, and the tail moves back to tag 3.
    LastSeg = CreateSeg1(head, Body1, 2, 90.f);
    ResetTail(LastSeg.get(), 3);
    return;
  }
  // The segment in front of the tail holds the tag c - 1; find it again if the handle was lost.
  BodySeg2* last = LastSeg ? LastSeg->getComponent<BodySeg2>() : nullptr;
  // With three segments tagged 1, 2 and 3, the one in front of the tail has tag 2, which is c - 1.
  // A handle with another tag is stale and would break the order.
  if (!last || last->indexTag != c - 1) {
    last = GetBodySeg2ByTag(list, c - 1);
    LastSeg = last ? &last->gameObject() : nullptr;
  }
  if (!LastSeg) return;
  // With c = 4 the new segment goes behind tag 3 and takes tag 4, and the tail moves on to 5. No
  // pitch is added, as the segment in front already has it.
  LastSeg = CreateSeg2(LastSeg.get(), Body2, c, 0.f);
  ResetTail(LastSeg.get(), c + 1);
}

// Undoes grow case by case, and leaves LastSeg at the segment that the next growth starts from.
void WormBodyManager::shrink(int c, const std::vector<BodySeg2*>& list) {
  if (c == 1) {
    // The head alone took one more hit.
    if (LevelManager::singleston) LevelManager::singleston->DieDeal();
    return;
  }
  if (c == 2) {
    if (TailSegment* t = tail()) {
      // Cut loose first, so that the throw doesn't pull the head along through the joint.
      unlink(t->gameObject());
      t->Blast();
    }
    LastSeg = WormHead;
    return;
  }
  if (c == 3) {
    for (BodySeg2* s : list)
      if (auto* first = s->gameObject().getComponent<BodySeg1>()) {
        unlink(s->gameObject());
        first->Blast();
        break;
      }
    LastSeg = WormHead;
    // Only the head and the tail remain, so the tail is hung straight on the head with tag 2.
    ResetTailDelete(WormHead.get(), 2);
    return;
  }
  removeOne(list);
}

// Takes out the segment in front of the tail. With tags 1 to 5, the tail being 5, it blasts 4,
// makes 3 the last segment and gives the tail tag 4, so the tags stay without a gap.
void WormBodyManager::removeOne(const std::vector<BodySeg2*>& list) {
  BodySeg2* s = GetMaxBodySeg2(list);
  if (!s) return;
  unlink(s->gameObject());
  BodySeg2* p = GetBodySeg2ByTag(list, s->indexTag - 1);
  const int tag = s->indexTag;
  s->Blast();
  // If no segment has that tag, the handle is left empty and grow searches by tag again.
  LastSeg = p ? &p->gameObject() : nullptr;
  if (p) ResetTail(&p->gameObject(), tag);
}

// Spawns a segment behind one whose chain axis is its forward axis, which is the head. Returns
// null when the segment in front, the template or WormBase is absent, and then LastSeg is empty
// too.
engine::GameObject* WormBodyManager::CreateSeg1(engine::GameObject* lastSeg, const engine::Template* t, int indexTag,
                                                float xDegreeAdjust) {
  if (!lastSeg || !t || !WormBase) return nullptr;
  const engine::Transform& from = lastSeg->transform();
  engine::GameObject* seg = scene().instantiate(*t, from.position() - distanceForTwoSeg * from.forward(), from.rotation(),
                                                &WormBase->transform());
  seg->transform().rotate(engine::Vec3(xDegreeAdjust, 0.f, 0.f), true);
  if (auto* b = seg->getComponent<BodySeg2>()) b->indexTag = indexTag;
  if (auto* joint = seg->getComponent<engine::Joint>()) joint->setConnectedBody(bodyOf(lastSeg));
  return seg;
}

// Works like CreateSeg1, but steps back along the up axis, because the segment in front is already
// pitched.
engine::GameObject* WormBodyManager::CreateSeg2(engine::GameObject* lastSeg, const engine::Template* t, int indexTag,
                                                float xDegreeAdjust) {
  if (!lastSeg || !t || !WormBase) return nullptr;
  const engine::Transform& from = lastSeg->transform();
  engine::GameObject* seg =
      scene().instantiate(*t, from.position() - distanceForTwoSeg * from.up(), from.rotation(), &WormBase->transform());
  seg->transform().rotate(engine::Vec3(xDegreeAdjust, 0.f, 0.f), true);
  if (auto* b = seg->getComponent<BodySeg2>()) b->indexTag = indexTag;
  if (auto* joint = seg->getComponent<engine::Joint>()) joint->setConnectedBody(bodyOf(lastSeg));
  return seg;
}

TailSegment* WormBodyManager::tail() const {
  // A blasted tail stays in the hierarchy until the end of the frame, so one that is being
  // destroyed must not be taken for the current tail.
  for (TailSegment* t : gameObject().getComponentsInChildren<TailSegment>())
    if (!t->gameObject().isDestroying()) return t;
  return nullptr;
}

void WormBodyManager::ResetTail(engine::GameObject* seg, int tailIndexTag) {
  TailSegment* t = tail();
  if (!t || !seg) return;
  t->SetIndexTag(tailIndexTag);
  // The joint is released before the tail is moved and connected again at the new place, so it
  // never spans the jump.
  unlink(t->gameObject());
  const engine::Transform& from = seg->transform();
  t->transform().setPositionAndRotation(from.position() - distanceForTwoSeg * from.up(), from.rotation());
  if (auto* joint = t->gameObject().getComponent<engine::Joint>()) joint->setConnectedBody(bodyOf(seg));
}

void WormBodyManager::ResetTailDelete(engine::GameObject* seg, int tailIndexTag) {
  TailSegment* t = tail();
  if (!t || !seg) return;
  t->SetIndexTag(tailIndexTag);
  unlink(t->gameObject());
  const engine::Transform& from = seg->transform();
  // The tail sits closer to the head than to a body segment: with a spacing of 1 it is 0.6 behind.
  // It takes the head's rotation first and is then pitched to lie along the chain.
  t->transform().setPositionAndRotation(from.position() - 0.6f * distanceForTwoSeg * from.forward(), from.rotation());
  t->transform().rotate(engine::Vec3(90.f, 0.f, 0.f), true);
  if (auto* joint = t->gameObject().getComponent<engine::Joint>()) joint->setConnectedBody(bodyOf(seg));
}

BodySeg2* WormBodyManager::GetMaxBodySeg2(const std::vector<BodySeg2*>& list) {
  // Below four segments shrink handles each length itself, so there is nothing to pick here.
  if (list.size() < 4) return nullptr;
  BodySeg2* best = nullptr;
  int32_t top = 0;
  for (BodySeg2* s : list) {
    // The tail is passed over although its tag is the highest, because it stays on as the end of
    // the chain.
    if (!s || s->gameObject().getComponent<TailSegment>() || s->indexTag <= top) continue;
    best = s;
    top = s->indexTag;
  }
  return best;
}

// Finds the segment furthest back in the chain that has a flat to fly to, or null when none has
// one.
BodySeg2* WormBodyManager::GetMaxFlyBodySeg2(const std::vector<BodySeg2*>& list) {
  BodySeg2* best = nullptr;
  int32_t top = 0;
  for (BodySeg2* s : list) {
    if (!s || !s->targetFlat || s->indexTag <= top) continue;
    best = s;
    top = s->indexTag;
  }
  return best;
}

BodySeg2* WormBodyManager::GetBodySeg2ByTag(const std::vector<BodySeg2*>& list, int tag) {
  BodySeg2* found = nullptr;
  // If two segments share the tag, the later one in the hierarchy wins.
  for (BodySeg2* s : list)
    if (s && s->indexTag == tag) found = s;
  return found;
}

// --- Reset ---------------------------------------------------------------------------------------

void WormBodyManager::Init() {
  LastSeg = nullptr;
  // Matches the head that DeleteAllSegment leaves, so the first frame of play neither grows nor
  // shrinks the worm.
  WormBodySeg2Num = 1;
  if (SnakeHeadSegment* head = snakeHeadSegment.get()) head->ResetLevel();
  DeleteAllSegment();
  if (engine::GameObject* head = WormHead.get())
    if (auto* seg = head->getComponent<BodySeg2>()) seg->EndFlight();
  // A drag still held from the last attempt must not steer the new one.
  if (TouchControlWorm* steer = touchControlWorm.get()) steer->cancleContral();
  // A win screen still waiting from the last attempt is called off.
  if (winScreen_) stopSequence(winScreen_);
  winScreen_ = 0;
  headStopped_ = false;
}

void WormBodyManager::DeleteAllSegment() {
  // The head is kept and reused, since ResetLevel puts it back at its start.
  for (BodySeg2* s : GetBodySeg2List())
    if (!s->gameObject().getComponent<SnakeHeadSegment>()) scene().destroy(&s->gameObject());
}

// --- The end of a run ----------------------------------------------------------------------------

void WormBodyManager::followWin() {
  const GameState state = stateNow();
  // Back before or in play, a pending win screen no longer applies, even if Init was not what led
  // here.
  if (state == GameState::WaitPlay || state == GameState::Play) {
    if (winScreen_) stopSequence(winScreen_);
    winScreen_ = 0;
  }
  // Done once per loss; the flag is cleared again by Init.
  if (state == GameState::Lost && !headStopped_) {
    // The worm stops where it lost.
    if (engine::Rigidbody* head = HeadRigidbody.get()) head->setVelocity(engine::Vec3(0.f));
    headStopped_ = true;
  }
  if (state == GameState::Win) {
    const std::vector<BodySeg2*> list = GetBodySeg2List();
    // The win dance waits until every listed segment has arrived or is being destroyed. The empty
    // list is ruled out first, because all_of is true for it.
    const bool noneFlies = !list.empty() && std::all_of(list.begin(), list.end(), [](BodySeg2* s) {
      return s->gameObject().isDestroying() || (s->ifFlyToFlat && s->ifArrived);
    });
    if (noneFlies && GameStatusManager::singleton) GameStatusManager::singleton->SetGameWinDance();
  }
  // The state is read afresh because the call above may just have changed it; the delay can then
  // start in this frame. A non-zero winScreen_ keeps it from starting twice.
  if (stateNow() == GameState::WinDance && !winScreen_) {
    winScreen_ = after(kWinScreenDelay, [] {
      GameStatusManager* gsm = GameStatusManager::singleton;
      // The state may have moved on during the delay, so it is checked again before the screen is
      // shown.
      if (!gsm || gsm->gameState != GameState::WinDance) return;
      if (EndSHowUi::singleton) EndSHowUi::singleton->WinSHow();
      gsm->gameState = GameState::WinPass;
    });
  }
}
