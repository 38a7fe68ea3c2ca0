#pragma once
// How the worm looks alive: the head's eyes turn toward the drag and its mouth opens at a pick-up,
// the beads bob as the worm runs and take their colour from their place in the chain, and a burst of
// bits flies where a segment is lost. Also the orbs' glow and the switch to the win camera.

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Template.h"

namespace engine {
class GameObject;
class Joint;
class Material;
class MeshRenderer;
class Rigidbody;
}  // namespace engine
class BodySeg2;
class CameraManager;
class CameraFollowPlayer45Degree;
class WinCamera;

namespace content {

/// The head's face: children "EyeL", "EyeR" (each with a child "Pupil") and "Mouth".
class HeadLook : public engine::Component {
 public:
  /// Seconds the mouth stays open after a pick-up.
  float mouthOpenTime = 0.3f;
  void start() override;
  void lateUpdate() override;

 private:
  float look_ = 0.f;
  float mouthUntil_ = -1.f;
  int lastTarget_ = 1;
};

/// One bead: its visible child "Bead" bobs with the run, coloured by the bead's tag (odd / even); when
/// it goes during play or the win, it leaves a burst behind.
class BeadLook : public engine::Component {
 public:
  std::shared_ptr<engine::Material> odd, even;
  const engine::Template* burst = nullptr;
  void start() override;
  void lateUpdate() override;
  void onDestroy() override;

 private:
  engine::Handle<BodySeg2> segment_;
  engine::Handle<engine::GameObject> bead_;
  int shownTag_ = -1;
};

/// A bead's grip on the ground: every physics step it loses most of its sideways slip (across the
/// line to the segment in front), the way a crawling body grips, so the chain runs in the head's track
/// instead of swinging out; along the chain it slides freely, so the joints carry little load. A bead
/// knocked out of line (folded past the segment in front, or torn away) is put back behind it.
class BeadGrip : public engine::Component {
 public:
  /// Share of the sideways slip taken away per physics step.
  float grip = 0.6f;
  /// A bead this many spacings from the segment in front, or ahead of it, is put back in line.
  static constexpr float kRelinkStretch = 2.5f;
  void start() override;
  void fixedUpdate() override;

 private:
  engine::Handle<engine::Rigidbody> body_;
  engine::Handle<engine::Joint> joint_;
};

/// Makes the bursts that beads asked for as they went (an object is not made while another goes).
class WormBursts : public engine::Component {
 public:
  static void Request(engine::Scene& scene, const engine::Template* burst, engine::Vec3 at);
  void update() override;
};

/// Orbs and coins on the track bob and spin.
class PieceBob : public engine::Component {
 public:
  float height = 0.12f;
  float speed = 3.f;
  void start() override;
  void update() override;

 private:
  engine::Vec3 base_{0.f};
  float phase_ = 0.f;
};

/// The progress slider: the head's distance over the finish's; and the win camera on at the win.
class WormRunWatch : public engine::Component {
 public:
  engine::Handle<engine::GameObject> head;
  engine::Handle<CameraManager> cameras;
  float finishZ = 1.f;
  void lateUpdate() override;

 private:
  bool winView_ = false;
};

}  // namespace content
