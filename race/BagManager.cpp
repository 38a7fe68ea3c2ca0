#include "race/BagManager.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "race/BulletBean.h"
#include "race/PlayerAcard.h"

void BagManager::start() { playerAcard = gameObject().getComponentInParent<PlayerAcard>(); }

std::vector<BulletBean*> BagManager::Bullets() {
  // A bullet spent earlier in this frame is still in the tree until the frame ends; leaving it out
  // keeps the bag showing exactly one object per bullet when two are spent in one frame.
  std::vector<BulletBean*> out;
  for (BulletBean* b : gameObject().getComponentsInChildren<BulletBean>(true))
    if (!b->gameObject().isDestroying()) out.push_back(b);
  return out;
}

void BagManager::AddBullets(int addNum) {
  for (int n = 0; n < addNum; ++n) {
    bulletsNum += 1;
    const int b = bulletsNum;
    engine::Vec3 point;
    if (b == 1) {
      point = transform().position() - adjustVector3;
    } else {
      if (!lastBullet) {
        if (BulletBean* top = GetMaxNoBulletBean(Bullets())) lastBullet = &top->gameObject();
      }
      // With no bullet object left to stack on (a count raised past bullets already spent), the new
      // bullet starts again from the bag's first place.
      const engine::Vec3 from =
          lastBullet ? lastBullet->transform().position() : transform().position() - adjustVector3;
      const bool newRow = (b - 1) % kBulletsPerRow == 0;
      const float r = newRow ? -2.f * kColumnStep : kColumnStep;
      const float u = newRow ? kRowStep : 0.f;
      point = from + r * transform().right() + u * transform().up();
    }
    CreateBagBullet(point);
  }
}

void BagManager::CreateBagBullet(engine::Vec3 point) {
  if (!BulletTemplate) return;
  engine::GameObject* bullet = scene().instantiate(*BulletTemplate, point, engine::kIdentity, nullptr);
  if (!bullet) return;
  bullet->transform().setParent(&transform(), true);
  BulletBean* bean = bullet->getComponent<BulletBean>();
  if (!bean) bean = bullet->addComponent<BulletBean>();
  bean->bulletNo = bulletsNum;
  lastBullet = bullet;
}

void BagManager::JumpMinusBullet(int minusBulletNum) {
  bulletsNum -= minusBulletNum;
  const std::vector<BulletBean*> bullets = Bullets();
  if (BulletBean* top = GetMaxNoBulletBean(bullets)) {
    scene().destroy(&top->gameObject());
    BulletBean* next = GetBulletBean(bullets, bulletsNum);
    lastBullet = next ? &next->gameObject() : nullptr;
  }
}

void BagManager::ClearBullet() {
  bulletsNum = 0;
  for (BulletBean* bean : Bullets()) scene().destroy(&bean->gameObject());
  lastBullet = nullptr;
}

BulletBean* BagManager::GetMaxNoBulletBean(const std::vector<BulletBean*>& bullets) {
  BulletBean* best = nullptr;
  int32_t bestNo = 0;
  for (BulletBean* b : bullets)
    if (b && b->bulletNo > bestNo) {
      best = b;
      bestNo = b->bulletNo;
    }
  return best;
}

BulletBean* BagManager::GetBulletBean(const std::vector<BulletBean*>& bullets, int no) {
  for (BulletBean* b : bullets)
    if (b && b->bulletNo == no) return b;
  return nullptr;
}
