/*
 * Shows the worm's run and keeps its chain of beads in order. The head's eyes and mouth and the
 * beads' colours and bobbing are set in lateUpdate from the worm manager, the segment tags and the
 * game state, while BeadGrip alone works in fixedUpdate and changes the bodies' motion. A dying
 * bead makes no effect itself: it leaves a request in a queue held by the scene, which WormBursts
 * empties in its update. WormRunWatch turns the head's position into level progress and switches
 * cameras when the run is won or starts over.
 */
#include "content/worm/WormLook.h"

#include <algorithm>
#include <cmath>

#include "common/CameraFollowPlayer45Degree.h"
#include "common/CameraManager.h"
#include "common/WinCamera.h"
#include "content/worm/WormPieces.h"
#include "core/GameStatusManager.h"
#include "core/LevelShow.h"
#include "engine/Scene.h"
#include "engine/SceneSystem.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "modes/worm/BodySeg2.h"
#include "modes/worm/SnakeHeadSegment.h"
#include "modes/worm/TouchControlWorm.h"
#include "modes/worm/WormBodyManager.h"

namespace content {

namespace {

GameState stateNow() {
  // Without a manager the game counts as waiting, so beads lie still and a destroyed bead asks for
  // no burst.
  return GameStatusManager::singleton ? GameStatusManager::singleton->gameState : GameState::WaitPlay;
}

/// Bursts asked for this frame, made on the next.
class BurstQueue : public engine::SceneSystem {
 public:
  using SceneSystem::SceneSystem;
  // Holds plain pointers, so a template must outlive its stay here.
  std::vector<std::pair<const engine::Template*, engine::Vec3>> due;
};

}  // namespace

// --- HeadLook ------------------------------------------------------------------------------------

void HeadLook::start() {
  // Takes the starting length as the baseline, so the mouth does not open for segments the worm
  // begins with.
  if (WormBodyManager* w = WormBodyManager::singleton) lastTarget_ = w->WormBodySeg2Num;
}

void HeadLook::lateUpdate() {
  const float dt = scene().clock().deltaTime();
  const float now = scene().clock().time();
  WormBodyManager* worm = WormBodyManager::singleton;
  float drag = 0.f;
  if (worm && worm->touchControlWorm) drag = worm->touchControlWorm->minusTwoDouchDistacne;
  // The eyes glance toward the drag and drift back when it stops.
  const float want = std::clamp(drag / 40.f, -1.f, 1.f);
  // Closes a share of the remaining distance, about a sixth per frame at 60 frames per second. The
  // clamp keeps a long frame from overshooting.
  look_ += (want - look_) * std::clamp(dt * 10.f, 0.f, 1.f);
  for (const char* eye : {"EyeL", "EyeR"})
    if (engine::GameObject* e = gameObject().findChild(eye))
      if (engine::GameObject* pupil = e->findChild("Pupil")) pupil->transform().setLocalPosition(engine::Vec3(0.28f * look_, 0.05f, 0.32f));
  if (worm) {
    // Only growth opens the mouth. A loss just lowers the baseline below, so regaining a segment
    // opens it again.
    if (worm->WormBodySeg2Num > lastTarget_) mouthUntil_ = now + mouthOpenTime;
    lastTarget_ = worm->WormBodySeg2Num;
  }
  if (engine::GameObject* mouth = gameObject().findChild("Mouth")) {
    const float open = now < mouthUntil_ ? 1.f : 0.f;
    mouth->transform().setLocalScale(engine::Vec3(0.22f, 0.04f + 0.12f * open, 0.08f));
  }
}

// --- BeadLook ------------------------------------------------------------------------------------

void BeadLook::start() {
  segment_ = gameObject().getComponent<BodySeg2>();
  bead_ = gameObject().findChild("Bead");
}

void BeadLook::lateUpdate() {
  BodySeg2* seg = segment_.get();
  engine::GameObject* bead = bead_.get();
  if (!seg || !bead) return;
  if (seg->indexTag != shownTag_) {
    shownTag_ = seg->indexTag;
    if (auto* r = bead->getComponent<engine::MeshRenderer>()) r->material = shownTag_ % 2 ? odd : even;
  }
  // A small bob, passed down the chain like a wave.
  const float running = stateNow() == GameState::Play ? 1.f : 0.f;
  const float t = scene().clock().time();
  // Each segment lags the one before it by 0.9 radians, so a full wave spans about seven beads.
  // Outside play the amplitude is zero and the bead settles at its centre.
  const float bob = running * 0.05f * std::sin(t * 12.f - 0.9f * static_cast<float>(seg->indexTag));
  // Straight up in the world, in the segment's own axes (a segment is not scaled).
  const engine::Vec3 local = bob == 0.f ? engine::Vec3(0.f) : glm::inverse(transform().rotation()) * engine::Vec3(0.f, bob, 0.f);
  if (local != bead->transform().localPosition()) bead->transform().setLocalPosition(local);
}

// Scene teardown also destroys beads and must not queue new effects.
void BeadLook::onDestroy() {
  if (!burst || scene().tearingDown()) return;
  const GameState s = stateNow();
  if (s == GameState::Play || s == GameState::Win || s == GameState::Lost) WormBursts::Request(scene(), burst, transform().position());
}

// --- BeadGrip -----------------------------------------------------------------------------------

void BeadGrip::start() {
  body_ = gameObject().getComponent<engine::Rigidbody>();
  joint_ = gameObject().getComponent<engine::Joint>();
}

// Runs each physics step on a bead whose joint still links it to a body. It either puts a badly
// displaced bead back in line or damps its sideways slide.
void BeadGrip::fixedUpdate() {
  engine::Rigidbody* rb = body_.get();
  engine::Joint* joint = joint_.get();
  if (!rb || rb->isKinematic() || !joint || !joint->connectedBody()) return;
  engine::Rigidbody* frontBody = joint->connectedBody();
  const engine::Transform& front = frontBody->transform();
  // The chain's way forward at the segment in front: the head's forward, a bead's up.
  const bool frontIsHead = frontBody->gameObject().getComponent<SnakeHeadSegment>() != nullptr;
  const engine::Vec3 frontWay = frontIsHead ? front.forward() : front.up();
  const engine::Vec3 gap = transform().position() - front.position();
  const float spacing = WormBodyManager::singleton ? WormBodyManager::singleton->distanceForTwoSeg : 0.3f;
  // With a spacing of 0.3, a bead more than 0.15 ahead of the front segment's centre counts as
  // folded over.
  if (glm::dot(gap, frontWay) > 0.5f * spacing || glm::length(gap) > kRelinkStretch * spacing) {
    // Folded well past the segment in front or torn away from it (a hard knock): back in line behind it.
    engine::Quat r = front.rotation();
    // The quarter turn about x brings the bead's up onto the head's forward, since beads point
    // along the chain with their up axis.
    if (frontIsHead) r = r * engine::fromEuler(engine::Vec3(90.f, 0.f, 0.f));
    transform().setPositionAndRotation(front.position() - spacing * frontWay, r);
    // Matching the front body's speed drops whatever the knock gave the bead, which would
    // otherwise carry it out of line again.
    rb->setVelocity(frontBody->velocity());
    return;
  }
  engine::Vec3 along = front.position() - transform().position();
  // Only the horizontal direction counts, so gravity and bumps keep their effect on height.
  along.y = 0.f;
  const float len = glm::length(along);
  // Directly above or below the front segment there is no direction to normalise.
  if (len < 1e-4f) return;
  along /= len;
  const engine::Vec3 v = rb->velocity();
  const engine::Vec3 flat(v.x, 0.f, v.z);
  // The part of the horizontal velocity across the chain. With the chain along z, velocity (2, 0,
  // 5) and grip 0.5, slip is (2, 0, 0) and the result is (1, 0, 5).
  const engine::Vec3 slip = flat - along * glm::dot(flat, along);
  rb->setVelocity(v - grip * slip);
}

// --- WormBursts ----------------------------------------------------------------------------------

void WormBursts::Request(engine::Scene& scene, const engine::Template* burst, engine::Vec3 at) {
  // The burst must not be null, as update dereferences it unchecked; BeadLook tests it before
  // asking.
  scene.system<BurstQueue>().due.emplace_back(burst, at);
}

void WormBursts::update() {
  auto& due = scene().system<BurstQueue>().due;
  for (const auto& [t, at] : due) {
    engine::GameObject* fx = scene().instantiate(*t, at, engine::kIdentity);
    scene().destroy(fx, 1.2f);
  }
  due.clear();
}

// --- PieceBob ------------------------------------------------------------------------------------

void PieceBob::start() {
  base_ = transform().localPosition();
  // Pieces at different z bob out of step: 1.1 units apart gives about 0.41 radians.
  phase_ = 0.37f * base_.z;
}

void PieceBob::update() {
  const float t = scene().clock().time();
  // Offsets the stored base rather than the current position, so the motion cannot drift.
  transform().setLocalPosition(base_ + engine::Vec3(0.f, height * std::sin(speed * t + phase_), 0.f));
}

// --- WormRunWatch --------------------------------------------------------------------------------

void WormRunWatch::lateUpdate() {
  const GameState s = stateNow();
  if (WormTrack* track = WormTrack::current(scene())) finishZ = track->finishZ;
  if (engine::GameObject* h = head.get(); h && LevelShow::singleton && s == GameState::Play) {
    // Progress is measured from z = 0: a head at 86 with the finish at 215 shows 0.4. The lower
    // bound of 1 avoids dividing by zero before a finish is known.
    LevelShow::singleton->SetSliderValue(std::clamp(h->transform().position().z / std::max(finishZ, 1.f), 0.f, 1.f));
  }
  CameraManager* cams = cameras.get();
  if (!cams) return;
  // All three winning states count as one, so moving between them does not switch the camera
  // again.
  const bool won = s == GameState::Win || s == GameState::WinDance || s == GameState::WinPass;
  if (won && !winView_) {
    // The win camera starts where the follower stands, so the view does not jump.
    if (cams->winCamera && cams->cameraFollowPlayer45Degree)
      cams->winCamera->transform().setPosition(cams->cameraFollowPlayer45Degree->transform().position());
    cams->SetWinCamera();
    winView_ = true;
  } else if (!won && winView_) {
    // Leaving the winning states, as on a new run, hands the view back once.
    cams->SetNormalCamera();
    winView_ = false;
  }
}

}  // namespace content
