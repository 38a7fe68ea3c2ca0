#pragma once
// The run of a letter race, level by level: the signs hung ahead of the runner, numbered in order,
// each facing a direction from the scene's seeded generator, one every few seconds of play (2.5 s on
// level 1 down to 1.2 s on level 20), the first one there from the start; the progress slider, which
// shows the share of the run's signs blasted; at the win a last row of 3 + L / 4 signs, in a rising
// staircase so the lowest is always the next, for the glass tower; and the end of the win (no sign
// hanging or flying, or 8 s at the latest): the win dance, then the win screen 1.5 s later.
//
// LettersCamera watches the runner from behind and above, so the signs hang across the top of the
// screen; on the podium it climbs and backs off to show the glass tower behind the signs.

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Template.h"

class EScript;

namespace content {

/// Seconds between signs on level `level` (2.5 on level 1, 1.2 from level 20 on).
float signInterval(int level);
/// Signs in the last row at the win on level `level`.
int winRowSigns(int level);

class LettersRun : public engine::Component {
 public:
  /// The sign template (EScript, painted by its direction). Setting.
  const engine::Template* signTemplate = nullptr;
  /// Every sign hangs below it. Setting.
  engine::Handle<engine::GameObject> signParent;
  /// The puff of a blast (a ParticleSystem, tinted with the sign's colour). Setting.
  const engine::Template* burstTemplate = nullptr;
  static constexpr float kBurstLifetime = 1.f;
  /// The per-axis speed a sign starts its flight with; once the flight has begun it is set so the
  /// flight takes about kFlightSeconds in all, and never below kMinFlightSpeed.
  float flightSpeed = 6.f;
  static constexpr float kFlightSeconds = 2.f, kMinFlightSpeed = 1.f;
  /// The win ends this long after it began at the latest, and the win screen follows the dance after
  /// this long, seconds.
  static constexpr float kWinLimit = 8.f;
  static constexpr float kDanceToPass = 1.5f;
  /// The last row: the first sign's height, the rise from sign to sign, the sideways places.
  static constexpr float kRowHeight = 2.5f, kRowRise = 1.1f;

  /// Signs made in this run, and how many of them were blasted.
  int32_t made() const { return made_; }
  int32_t blasted() const;
  /// Forgets the run (the restart): the next sign is number 1 again.
  void ResetRun();

  void update() override;

 private:
  struct Sign {
    engine::Handle<EScript> script;
    bool blasted = false;  // as last seen, kept once the sign has gone
    bool timed = false;    // its flight's speed has been set
  };
  EScript* hangSign(float height, float initX, bool row);
  void endWin();
  void burst(const EScript& sign);

  std::vector<Sign> signs_;
  int32_t made_ = 0;
  float playTime_ = 0.f;     // seconds of play since the last sign
  float winSince_ = -1.f;
  bool rowMade_ = false, winEnded_ = false;
  engine::SequenceId passSequence_ = 0;
};

class LettersCamera : public engine::Component {
 public:
  engine::Handle<engine::GameObject> runner;
  /// Offset from the runner's feet, and the point watched ahead of it, in play and on the podium.
  engine::Vec3 playOffset{0.f, 4.2f, -7.5f};
  engine::Vec3 playLook{0.f, 3.f, 5.f};
  engine::Vec3 winOffset{0.f, 7.f, -11.f};
  engine::Vec3 winLook{0.f, 4.5f, 9.f};
  /// Smoothing rate, per second.
  float smooth = 4.f;

  void start() override;
  void lateUpdate() override;

 private:
  void goal(engine::Vec3& at, engine::Vec3& look) const;
  engine::Vec3 look_{0.f};
};

}  // namespace content
