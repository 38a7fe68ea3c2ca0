#pragma once
// The track builder of the sliding scenes: the same fields and table as EnviromentMove, but the
// podium comes straight after the first piece, at the piece's "StartPedal" child; the racer is the
// object named GameData::playerName; level 1 is 3 long; no 0.2 drop; no progress slider; and the
// restart neither resets the player's racer nor empties its bag.

#include "race/EnviromentMove.h"

class SlideeEnviromentMove : public EnviromentMove {
 public:
  static SlideeEnviromentMove* singleton;

  SlideeEnviromentMove() { levelLong = 1.f; }

  LevelPlan PlanForLevel(int levelNum, int templates) const override;
  void CreateNextPodium() override;
  void CreateNextObstacle() override;
  void ResetLevel() override;
  /// Half the z scale of the newest piece's "StartPedal" (0 without one).
  float GetNextObstacleDistance() const;

  void update() override;

 protected:
  const char* PlayerObjectName() const override;
  bool ReportsShortage() const override { return false; }
  float AttachDrop() const override { return 0.f; }
  void RegisterSingleton() override;
  void ClearSingleton() override;
};
