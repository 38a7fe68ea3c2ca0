#pragma once
// The bag of bullets on a racer's back. Bullet piles fill it, each bag-paid jump and each shot at the
// glass tower spends one. Every bullet is a small object below the bag, stacked in rows of three
// (0.06 apart) and rows 0.09 apart; spending removes the top bullet.

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
struct Template;
}  // namespace engine

class BulletBean;
class PlayerAcard;

class BagManager : public engine::Component {
 public:
  /// Bullets held. Not kept from going below 0: callers that care check it first.
  int32_t bulletsNum = 0;
  /// The bullet copied for each bullet added. Setting.
  const engine::Template* BulletTemplate = nullptr;
  /// The first bullet sits at the bag's position minus this offset (world axes).
  engine::Vec3 adjustVector3{-0.05f, 0.09f, 0.12f};
  /// The newest bullet object.
  engine::Handle<engine::GameObject> lastBullet;
  /// The racer above the bag, found when the bag starts.
  engine::Handle<PlayerAcard> playerAcard;

  /// Spacing of bullets in a row and of rows, world units.
  static constexpr float kColumnStep = 0.06f;
  static constexpr float kRowStep = 0.09f;
  static constexpr int kBulletsPerRow = 3;

  /// Adds `addNum` bullets, one object each, continuing the rows of three.
  void AddBullets(int addNum);
  /// Copies BulletTemplate at `point` (no rotation) below the bag; it becomes lastBullet.
  void CreateBagBullet(engine::Vec3 point);
  /// Spends `minusBulletNum` bullets; removes only the top bullet object, whatever the count.
  void JumpMinusBullet(int minusBulletNum);
  /// Empties the bag: the count goes to 0 and every bullet object below the bag is destroyed.
  void ClearBullet();

  /// The bullet with the largest bulletNo (ties keep the first; none when all are 0 or the list is empty).
  static BulletBean* GetMaxNoBulletBean(const std::vector<BulletBean*>& bullets);
  /// The first bullet whose bulletNo equals `no`, or none.
  static BulletBean* GetBulletBean(const std::vector<BulletBean*>& bullets, int no);

  /// Every bullet below the bag (objects destroyed this frame are still listed until its end).
  std::vector<BulletBean*> Bullets();

  void start() override;
};
