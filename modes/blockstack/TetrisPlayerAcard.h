#pragma once
// The character of a block field. It runs along its line while the game is in Play (its clips' root
// motion moves it), can be switched to a walk or a drunken gait by the scene's triggers, and
// celebrates with confetti, fireworks and sounds at the goal. With IfAi set it stands in a
// computer-played field: its field's far blocks turn by themselves and its win is only celebrated;
// the player's character (IfAi cleared) ends the level as won, once, and only from Play.
//
// Animation parameters set: "Run", "Walking", "Drunk", "IfWin".

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Sequence.h"
#include "modes/blockstack/PlayerPub.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

class TetrisPlayerAcard : public PlayerPub {
 public:
  /// A computer-played field. The scene clears it on the player's character. Setting.
  bool IfAi = true;
  /// Confetti of the win. Setting.
  engine::Handle<engine::ParticleSystem> confettiCelebration;
  /// Fireworks of the win; carries a ParticleRandomPosition. Setting.
  engine::Handle<engine::ParticleSystem> bouncyFireworks;
  /// Marker whose local position is the character's centre of mass. Setting.
  engine::Handle<engine::GameObject> tf;
  /// Earliest game time of the next celebration.
  float celeRepeatDelayTime = -99.f;
  /// World position when created.
  engine::Vec3 oriPosition{0.f};

  /// Celebrations closer together than this are ignored, seconds.
  static constexpr float kCelebrationGap = 1.5f;
  /// The fireworks sound follows the victory sound after this long, seconds.
  static constexpr float kFireWorksDelay = 1.5f;

  void SetIfWin(bool ifwin);
  /// Confetti, fireworks at the character, the victory sound and, 1.5 s later, the fireworks sound;
  /// at most once per 1.5 s.
  void PlayConfettiCelebration();
  /// Both effects stop and the sound manager releases its win lock.
  void StopConfettiCelebration();
  /// Waits `time` seconds of game time, then plays the fireworks sound.
  void PlayFireWorks(float time);
  /// Back to the start of the level: place, turn, still body, gaits and win cleared, celebration
  /// stopped and its pending fireworks sound cancelled.
  void Reset();
  /// The goal: AiWinPass in a computer-played field, else PlayerWinPass.
  void WinPassDeal();
  /// Celebrates without touching the game state.
  void AiWinPass();
  /// The level is won: win screen, WinPass, level raised once; only from Play.
  void PlayerWinPass();

  void awake() override;
  void update() override;

 private:
  engine::Quat oriRotation_{1.f, 0.f, 0.f, 0.f};
  engine::SequenceId fireWorks_ = 0;
};
