/*
 * Builds the track of the sliding scenes by overriding steps of EnviromentMove. While there is a
 * current piece, each update tries to add the podium, and the "WinPodium" tag test ends this once
 * the podium is that piece. New pieces are placed from the current piece's "StartPedal" child, or
 * from the piece's own position when it has none.
 */
#include "race/SlideeEnviromentMove.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/GameData.h"
#include "core/GameStatusManager.h"
#include "drawing/MouseDraw.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

SlideeEnviromentMove* SlideeEnviromentMove::singleton = nullptr;

namespace {
constexpr const char* kPedalChild = "StartPedal";
constexpr float kPodiumGap = 4.f;
}  // namespace

void SlideeEnviromentMove::RegisterSingleton() { singleton = this; }
// Compares first, so clearing an old builder after a new one has registered leaves the new one in
// place.
void SlideeEnviromentMove::ClearSingleton() {
  if (singleton == this) singleton = nullptr;
}

const char* SlideeEnviromentMove::PlayerObjectName() const { return GameData::playerName; }

EnviromentMove::LevelPlan SlideeEnviromentMove::PlanForLevel(int levelNum, int templates) const {
  LevelPlan plan = EnviromentMove::PlanForLevel(levelNum, templates);
  if (levelNum == 1) plan.length = 3.f;
  return plan;
}

void SlideeEnviromentMove::update() {
  if (nowObstacles) CreateNextPodium();
}

float SlideeEnviromentMove::GetNextObstacleDistance() const {
  if (!nowObstacles) return 0.f;
  engine::GameObject* pedal = nowObstacles->findChild(kPedalChild);
  return pedal ? 0.5f * pedal->transform().localScale().z : 0.f;
}

void SlideeEnviromentMove::CreateNextObstacle() {
  // Draws from the first levelNumOfObstacles templates, capped by how many exist: 5 allowed with 3
  // templates gives 3.
  const int kinds = std::min<int>(levelNumOfObstacles, static_cast<int>(obstacles.size()));
  if (kinds <= 0 || !nowObstacles) return;
  // Redraws until the kind differs from the previous one. With a single kind that might never end,
  // hence the test for 1.
  int i = scene().random().range(0, kinds);
  while (i == nowCreateNum && kinds != 1) i = scene().random().range(0, kinds);
  nowCreateNum = i;
  engine::GameObject* pedal = nowObstacles->findChild(kPedalChild);
  const engine::Vec3 p = pedal ? pedal->transform().position() : nowObstacles->transform().position();
  Remember(createTrackObject(obstacles[static_cast<size_t>(i)], p, GetNextObstacleDistance()));
}

void SlideeEnviromentMove::CreateNextPodium() {
  if (!nowObstacles || nowObstacles->compareTag("WinPodium")) return;
  engine::GameObject* pedal = nowObstacles->findChild(kPedalChild);
  const engine::Vec3 p = pedal ? pedal->transform().position() : nowObstacles->transform().position();
  // Half the pedal's z scale plus the gap: a scale of 10 gives 5 + 4 = 9.
  const float w = (pedal ? 0.5f * pedal->transform().localScale().z : 0.f) + kPodiumGap;
  engine::GameObject* podium = createTrackObject(podiumObstacle, p, w);
  if (!podium) return;
  Remember(podium);
  engine::Vec3 at = podium->transform().position();
  // The depth is measured on the created podium, so it is placed first and then shifted along z by
  // half its pedal's mesh depth.
  at.z += 0.5f * MeshDepthOfChild(podium, kPedalChild);
  podium->transform().setPosition(at);
}

void SlideeEnviromentMove::ResetLevel() {
  // The sliding track leaves the player's racer and its bag as they are.
  if (AudioManager::singleton) AudioManager::singleton->playWin = false;
  ResetTrack();
}
