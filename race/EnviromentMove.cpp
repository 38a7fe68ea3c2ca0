/*
 * Grows the track one piece at a time while the racer runs. start reads the level and places the
 * first piece; update then compares the racer's z with the newest piece and adds an obstacle or,
 * past levelLong, the podium. New pieces go through createTrackObject, which lists them for the
 * restart, and Remember, which makes them the newest and stores where the next one attaches.
 * ResetTrack tears the pieces down and calls SetLevel again, so start and restart share one path.
 */
#include "race/EnviromentMove.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/GameStatusManager.h"
#include "core/KeyName.h"
#include "core/LevelManager.h"
#include "core/LevelShow.h"
#include "drawing/DrawStep.h"
#include "drawing/MouseDraw.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/render/Renderer.h"
#include "race/AiDrawStep.h"
#include "race/BagManager.h"
#include "race/BulletPile.h"
#include "race/PlayerAcard.h"
#include "race/PlayerSkin.h"

EnviromentMove* EnviromentMove::singleton = nullptr;

namespace {
constexpr const char* kJumpChild = "JumpForceHight";
constexpr const char* kDepthChild = "CuboidOriginal";
constexpr const char* kPodiumTag = "WinPodium";
}  // namespace

// --- Life -----------------------------------------------------------------------------------

void EnviromentMove::awake() {
  RegisterSingleton();
  // The name comes from a virtual method, so a derived builder can follow a different object.
  PlayerObj = scene().find(PlayerObjectName());
  mouseDraw = scene().findObjectOfType<MouseDraw>();
}

void EnviromentMove::RegisterSingleton() { singleton = this; }
void EnviromentMove::ClearSingleton() {
  // Only the current holder clears the pointer; if another builder has registered since, its
  // registration survives this one's destruction.
  if (singleton == this) singleton = nullptr;
}
void EnviromentMove::onDestroy() { ClearSingleton(); }

void EnviromentMove::start() { SetLevel(); }

const char* EnviromentMove::PlayerObjectName() const { return "Player"; }

int EnviromentMove::leveHint() const {
  return scene().store().getInt(KeyName::Of(scene().services()).levelhintkey, 0);
}

// --- Level table and first piece ------------------------------------------------------------

EnviromentMove::LevelPlan EnviromentMove::PlanForLevel(int levelNum, int templates) const {
  // These four rows ignore `templates`, so the kinds can exceed what exists; CreateNextObstacle
  // clamps them when it draws.
  switch (levelNum) {
    case 1: return {1, 30.f};
    case 2: return {2, 30.f};
    case 3: return {3, 60.f};
    case 4: return {4, 80.f};
    default: break;
  }
  const int m = std::min(levelNum, templates);
  // Both values stop growing once the templates run out: with 8 templates, level 6 gives 6 kinds
  // and length 100, level 20 gives 8 kinds and length 120.
  return {m, 10.f * static_cast<float>(m) + 40.f};
}

void EnviromentMove::setLevelNumObstacles(int levelNum) {
  const LevelPlan plan = PlanForLevel(levelNum, static_cast<int>(obstacles.size()));
  levelNumOfObstacles = plan.kinds;
  levelLong = plan.length;
}

void EnviromentMove::SetLevel() {
  const int level = LevelManager::singleston ? LevelManager::singleston->leveNum() : 1;
  setLevelObstacle(level);
}

void EnviromentMove::setLevelObstacle(int levelNum) {
  // A stored level below 1 can only come from a damaged settings file; it plays as level 1.
  levelNum = std::max(levelNum, 1);
  setLevelNumObstacles(levelNum);
  const int count = static_cast<int>(obstacles.size());
  int k = levelNum - 1;
  // Levels beyond the list draw their first piece at random: with 8 templates, level 8 still takes
  // index 7, while level 9 draws from the whole list.
  if (k > count - 1) k = scene().random().range(0, count);
  nowCreateNum = k;
  // The shortage is only reported; building goes on with the templates there are.
  if (count < levelNumOfObstacles && ReportsShortage()) engine::log::error(kShortageError);
  if (count == 0) return;
  // The zero position tells createTrackObject to use the origin, without drop or gap.
  Remember(createTrackObject(obstacles[static_cast<size_t>(k)], engine::Vec3(0.f), 0.f));
}

// --- Building -------------------------------------------------------------------------------

engine::GameObject* EnviromentMove::createTrackObject(const engine::Template* t, engine::Vec3 position,
                                                      float widthOfTwoObject) {
  if (!t) return nullptr;
  engine::Vec3 at(0.f);
  // With the default drop, an attachment point of (0, 4, 20) and a gap of 2.3 place the piece at
  // (0, 3.8, 22.3).
  if (position != engine::Vec3(0.f)) at = {position.x, position.y - AttachDrop(), position.z + widthOfTwoObject};
  engine::Transform* parent = obstacleParent ? &obstacleParent->transform() : nullptr;
  engine::GameObject* piece = scene().instantiate(*t, at, engine::kIdentity, parent);
  if (piece) ostaclesList.push_back(piece);
  return piece;
}

void EnviromentMove::Remember(engine::GameObject* piece) {
  // A failed creation leaves the previous newest piece and its attachment point in force.
  if (!piece) return;
  nowObstacles = piece;
  attach_ = GetObstacleHighestPosition(piece);
  attachKnown_ = true;
}

engine::Vec3 EnviromentMove::NextAttachPoint() const {
  // The live search below runs only while nothing is cached, the state ResetTrack leaves until the
  // next Remember.
  if (attachKnown_) return attach_;
  return GetObstacleHighestPosition(nowObstacles.get());
}

void EnviromentMove::CreateNextObstacle() {
  // Only kinds that exist can be drawn, whatever the table asks for.
  const int kinds = std::min<int>(levelNumOfObstacles, static_cast<int>(obstacles.size()));
  if (kinds <= 0) return;
  // Redraws until the index differs from the newest piece's. With one kind the loop must be
  // skipped, because no other index could come up and it would not end; with two kinds the pieces
  // alternate.
  int i = scene().random().range(0, kinds);
  while (i == nowCreateNum && kinds != 1) i = scene().random().range(0, kinds);
  nowCreateNum = i;
  const engine::Vec3 p = NextAttachPoint();
  // This asks about the piece being left behind, so it must run before Remember replaces
  // nowObstacles.
  const float h = IfHaveJump() ? kJumpRaise : 0.f;
  Remember(createTrackObject(obstacles[static_cast<size_t>(i)], {p.x, p.y + h, p.z}, kAttachGap));
}

void EnviromentMove::CreateNextPodium() {
  // Once the podium is the newest piece, later requests end here, so update can keep asking after
  // each interval.
  if (nowObstacles && nowObstacles->compareTag(kPodiumTag)) return;
  const engine::Vec3 p = NextAttachPoint();
  const float h = IfHaveJump() ? kJumpRaise : 0.f;
  engine::GameObject* podium = createTrackObject(podiumObstacle, {p.x, p.y + h, p.z}, kAttachGap);
  if (!podium) return;
  Remember(podium);
  engine::Vec3 at = podium->transform().position();
  // The origin was placed at the attachment point; moving it on by half the depth brings the near
  // edge there instead. An origin at z 100 with depth 12 moves to 106. The depth is measured on
  // the finished instance, so this has to follow its creation.
  at.z += 0.5f * getMaxMeshFilterWidth(podium);
  podium->transform().setPosition(at);
}

bool EnviromentMove::IfHaveJump() const { return nowObstacles && nowObstacles->findChild(kJumpChild); }

engine::Vec3 EnviromentMove::GetObstacleHighestPosition(engine::GameObject* piece) {
  engine::Vec3 best(0.f);
  if (!piece) return best;
  // Starting at 0 with a strict comparison leaves out piles at or below that height, and among
  // equally high piles the first one found wins.
  float height = 0.f;
  for (BulletPile* pile : piece->getComponentsInChildren<BulletPile>(true)) {
    const engine::Vec3 p = pile->transform().position();
    if (p.y > height) {
      height = p.y;
      best = p;
    }
  }
  return best;
}

float EnviromentMove::MeshDepthOfChild(engine::GameObject* piece, const std::string& childName) {
  if (!piece) return 0.f;
  engine::GameObject* child = piece->findChild(childName);
  if (!child) return 0.f;
  const float childScaleZ = child->transform().localScale().z;
  float result = 0.f;
  for (engine::MeshRenderer* part : child->getComponentsInChildren<engine::MeshRenderer>(true)) {
    if (!part->mesh) continue;
    const float depth = part->mesh->bounds().size().z;
    if (depth * part->transform().localScale().z > result) result = depth * childScaleZ;
  }
  return result;
}

float EnviromentMove::getMaxMeshFilterWidth(engine::GameObject* piece) { return MeshDepthOfChild(piece, kDepthChild); }

// --- Every frame ----------------------------------------------------------------------------

void EnviromentMove::update() {
  if (!nowObstacles || !PlayerObj) return;
  const float playerZ = PlayerObj->transform().position().z;
  const float now = scene().clock().time();
  // A newest piece at z 50 lets the next one come from racer z 47 on. The track length is then
  // checked against the racer, not the pieces, so obstacles may already reach past levelLong when
  // the podium is attached.
  if (playerZ - nowObstacles->transform().position().z >= -kCreateAhead && now > createTime) {
    createTime = now + kCreateInterval;
    if (playerZ > levelLong)
      CreateNextPodium();
    else
      CreateNextObstacle();
  }
  SetLevelShowValue();
}

float EnviromentMove::Progress() const {
  if (!PlayerObj) return 0.f;
  return ProgressAt(PlayerObj->transform().position().z);
}

// Until the podium stands, its place is unknown and levelLong plus 2 serves as the goal: on level
// 1, z 16 of 32 gives 0.5. With the podium in place the share is measured to its near edge, so the
// value can step when it appears. Results may fall outside 0 to 1.
float EnviromentMove::ProgressAt(float playerZ) const {
  if (nowObstacles && nowObstacles->compareTag(kPodiumTag)) {
    const float edge = nowObstacles->transform().position().z - 0.5f * getMaxMeshFilterWidth(nowObstacles.get());
    // A podium at the very start would divide by nothing: the racer is there already.
    if (edge <= 1e-4f) return 1.f;
    return playerZ / edge;
  }
  return playerZ / (levelLong + 2.f);
}

void EnviromentMove::SetLevelShowValue() {
  if (LevelShow::singleton) LevelShow::singleton->SetSliderValue(Progress());
}

// --- Restart --------------------------------------------------------------------------------

void EnviromentMove::ResetLevel() {
  if (AudioManager::singleton) AudioManager::singleton->playWin = false;
  if (PlayerObj) {
    if (auto* racer = PlayerObj->getComponent<PlayerAcard>()) racer->Reset();
    if (auto* bag = PlayerObj->getComponentInChildren<BagManager>(true)) bag->ClearBullet();
  }
  ResetTrack();
}

void EnviromentMove::ResetTrack() {
  // Puts the creation interval in the past, so a wait left over from the last run does not delay
  // the new track.
  createTime = -999.f;
  // The pieces are destroyed at once, so the sweep below already finds their handles empty.
  for (auto& piece : ostaclesList)
    if (engine::GameObject* o = piece.get()) scene().destroyNow(o);
  // The dead entries carry nothing; dropping them keeps the list from growing over a long session.
  std::erase_if(ostaclesList, [](const engine::Handle<engine::GameObject>& h) { return !h; });
  // The cached point belongs to a piece that has just gone; it must not be used if no new first
  // piece gets built.
  attachKnown_ = false;
  if (GameStatusManager::singleton) {
    GameStatusManager::singleton->ResumeGame();
    GameStatusManager::singleton->gameState = GameState::WaitPlay;
  }
  if (mouseDraw) mouseDraw->lastCreateObject = nullptr;
  // Reads the level number again, so a level change made before the restart takes effect here.
  SetLevel();
  DestroySteps();
  ResetAiPlayer();
}

void EnviromentMove::DestroySteps() {
  // The whole object goes, not just its DrawStep component.
  for (DrawStep* step : scene().findObjectsOfType<DrawStep>(true)) scene().destroyNow(&step->gameObject());
}

void EnviromentMove::ResetAiPlayer() {
  // The bag is looked up below the opponent and the skin through its parents; a part that is not
  // found is skipped without holding up the others.
  for (AiDrawStep* ai : scene().findObjectsOfType<AiDrawStep>()) {
    ai->ResetData();
    if (auto* racer = ai->gameObject().getComponent<PlayerAcard>()) racer->Reset();
    // Every racer starts a new race with an empty bag: an opponent's bullets would otherwise pile
    // up race after race, thousands of bullet objects on its back in a long session.
    if (auto* bag = ai->gameObject().getComponentInChildren<BagManager>(true)) bag->ClearBullet();
    if (auto* skin = ai->gameObject().getComponentInParent<PlayerSkin>()) skin->StartGameChangeSkin();
  }
}
