#pragma once
// A letter marker of the swipe-the-letter track: a sign that hangs ahead of the player's racer (the
// object named "Player") and sinks towards it. A swipe in the sign's direction blasts the front sign
// away; one that arrives hits the racer with the bounce pieces among its children. Once the race is
// won, the signs still blasted fly into the glass tower, each breaking the flat it claimed.
//
// Body by state: a sign not yet blasted is a kinematic body the script places every frame (it never
// falls, its speed stays nothing); a blast in play makes it a falling body thrown off the track; a
// blast in Win sends it off for half a second without gravity, then it flies, kinematic, to its flat.

#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "race/EDirect.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine
class FlatObject;
class PlayerAcard;

class EScript : public engine::Component {
 public:
  /// How far ahead of the racer the sign hangs, and how high above it (both shrink as it sinks).
  float distance = 3.f;
  float height = 5.f;
  /// Sideways offset: 2 x a random integer from -2 to 2, drawn when the sign is created.
  float initX = 0.f;
  /// The racer's node (the object named "Player"), found when the sign is created.
  engine::Handle<engine::GameObject> target;
  /// Order along the track; the lowest not yet blasted is the front sign. Setting.
  int32_t Enum = 0;
  /// The swipe direction that blasts it. Setting.
  EDirect directEnum = EDirect::Up;
  bool ifBlast = false;
  /// Set when the racer judges it as the front sign.
  bool ifFront = false;
  /// Its own body, found when created.
  engine::Rigidbody* rgb = nullptr;
  /// Sinking speed, units per second; a wrong swipe raises it by 3.
  float dropSpeed = 1.f;
  /// Per-axis speed of the flight to a glass flat, units per second.
  float flyToFlatSpeedAdjust = 1.f;
  /// The flat this sign flies to, claimed at its blast in Win.
  engine::Handle<FlatObject> targetFlat;
  /// The flight has begun.
  bool ifFlyToFlat = false;
  /// The racer's component.
  engine::Handle<PlayerAcard> playerAcard;

  /// A blasted sign in play is removed this long after the blast, seconds.
  static constexpr float kBlastLifetime = 10.f;
  /// In Win the sign hangs this much further ahead of the racer.
  static constexpr float kWinAhead = 3.f;
  /// In Win every read of the speed raises it by this much per second (three reads a frame).
  static constexpr float kWinSpeedUp = 0.8f;
  /// The distance shrinks at this share of the speed.
  static constexpr float kDistanceShare = 0.6f;
  /// A flight ends this far in front of its flat.
  static constexpr float kFlatStandOff = 3.5f;
  /// Blast forces in play and in Win, and the wait before the flight in Win.
  static constexpr float kPlayBlastForce = 300.f, kWinBlastForce = 60.f, kFlightDelay = 0.5f;

  /// The front sign: not blasted, the smallest number; among equals the first found (the earlier made).
  static EScript* GetMinEnum(engine::Scene& scene);
  /// The not-blasted sign with the largest number; among equals the first found.
  static EScript* GetMaxEnum(engine::Scene& scene);

  /// A matching swipe: the sign is thrown off (in Win towards a glass flat).
  void Blast();
  /// The blast direction; takes the box colliders off the sign's direct children first.
  engine::Vec3 GetForceFromDirect();
  /// In Win: claims the lowest glass flat still standing and not yet claimed, if any.
  void BlastWinGlass();
  /// After `delyTime` seconds: stops the sign and begins its flight.
  void DelayZeroTheSpeed(float delyTime);
  /// The sinking step: the offsets shrink by the speed (held in the tutorial pause and before the start).
  void DirectPlayStop();
  /// The sinking speed for one read (in Win each read raises it first).
  float GetSpeed();
  /// The sign's body by state: kinematic while it hangs, gravity only for a sign blasted in play.
  void GravityControl();
  /// Where the sign hangs now, from the racer's pose and the offsets.
  engine::Vec3 HangPosition() const;
  /// The flight's end: the point in front of the claimed flat.
  engine::Vec3 FlightAim() const;

  void awake() override;
  void lateUpdate() override;

 private:
  void place(engine::Vec3 p);
  void flyToFlat();
  bool blastInWin_ = false;
};
