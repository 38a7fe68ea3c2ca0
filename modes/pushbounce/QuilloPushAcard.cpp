/*
 * Translates the character's contacts into size changes, wins and losses. Trigger entries are
 * sorted by the components on the touched object, while solid contacts cover wall cubes and the
 * win floor. Size changes go to PlayerLevel, which judges them in its own update; falling and the
 * centre cube act at once. Pickups work in any game state, but traps, the cost of a wall and the
 * centre cube count only during play.
 */
#include "modes/pushbounce/QuilloPushAcard.h"

#include "common/QuilloFollwoPlayer.h"
#include "core/GameStatusManager.h"
#include "core/LevelManager.h"
#include "drawing/DrawStep.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/ParticleSystem.h"
#include "modes/pushbounce/BookCollect.h"
#include "modes/pushbounce/EndCenterCube.h"
#include "modes/pushbounce/FruitCollect.h"
#include "modes/pushbounce/PlayerLevel.h"
#include "modes/pushbounce/QuilloPushWall.h"
#include "modes/pushbounce/QuilloPushWallItemCube.h"
#include "race/ThirdPersonUserControl.h"
#include "race/Trap.h"

void QuilloPushAcard::awake() {
  ani = gameObject().getComponent<engine::Animator>();
  playerLevel = gameObject().getComponent<PlayerLevel>();
  onTapRepeatDo = std::make_unique<RepeatDo>(kTrapRepeatTime, &scene().clock());
}

void QuilloPushAcard::start() {
  if (QuilloFollwoPlayer::singleton) QuilloFollwoPlayer::singleton->player = &gameObject();
}

bool QuilloPushAcard::playing() const {
  return GameStatusManager::singleton && GameStatusManager::singleton->IfPlay();
}

void QuilloPushAcard::update() {
  // Checked each frame, so the loss is dealt again until the state leaves Play.
  if (playing() && transform().position().y <= kFallY && LevelManager::singleston)
    LevelManager::singleston->DieDeal();
}

void QuilloPushAcard::onTriggerEnter(engine::Collider& other) {
  engine::GameObject& o = other.gameObject();
  // These are independent tests, so an object carrying several of the components gets each
  // reaction in this order.
  if (o.getComponent<DrawStep>()) TriggerLastStair();
  // The leading :: names the pickup class, because inside this class plain FruitCollect means the
  // methods.
  if (auto* fruit = o.getComponent<::FruitCollect>()) FruitCollect(*fruit, kFruitAdd);
  if (o.getComponent<EndCenterCube>()) EndCenterCubeTrigger();
  if (o.getComponent<Trap>()) OnTrap();
  if (auto* book = o.getComponent<BookCollect>()) FruitCollect(*book, kBookAdd);
}

void QuilloPushAcard::onCollisionEnter(const engine::Collision& c) {
  engine::GameObject* other = c.gameObject;
  if (!other) return;
  if (auto* cube = other->getComponent<QuilloPushWallItemCube>()) KnockWall(*cube);
  // The end of the contact does not clear the flag, so running out of size later wins even away
  // from the floor.
  if (other->layer() == scene().layerFromName("WinFloor") && playerLevel) playerLevel->ifWinFloor = true;
}

// Does not check the state itself; EndCenterCubeTrigger and PlayerLevel::update test for play
// before they call it.
void QuilloPushAcard::WinDeal() {
  if (GameStatusManager::singleton) GameStatusManager::singleton->GameWin();
  if (engine::ParticleSystem* p = celeSystem.get()) p->play();
}

void QuilloPushAcard::KnockWall(QuilloPushWallItemCube& cube) {
  QuilloPushWall* wall = cube.gameObject().getComponentInParent<QuilloPushWall>();
  // A cube without a template returns here, before any size is lost, and so does any cube of a
  // wall already blasted.
  if (!wall || !cube.BlastObject || wall->IfBlast) return;
  // The wall bursts in any state; it costs size only while the run is on.
  if (playing() && playerLevel) playerLevel->LevelAdd(kWallAdd);
  // Blast sets IfBlast, so the wall's other cubes are turned away above: one wall costs 0.2
  // however many of its cubes are touched.
  wall->Blast(cube.BlastObject);
}

void QuilloPushAcard::EndCenterCubeTrigger() {
  if (!playing()) return;
  WinDeal();
  if (ani) ani->setBool("IfWin", true);
}

void QuilloPushAcard::OnTrap() {
  // The state is tested first, so a trap entered outside play never consults the limiter.
  if (!playing() || !onTapRepeatDo->IfCanRun()) return;
  if (playerLevel) playerLevel->LevelAdd(kTrapAdd);
}

void QuilloPushAcard::FruitCollect(::FruitCollect& fruitCollect, float levelAddNu) {
  fruitCollect.Collected();
  if (engine::ParticleSystem* p = collectStarSystem.get()) p->play();
  // The bounds of PlayerLevel still apply: at size 1.7 a fruit's 0.2 gives 1.8, not 1.9.
  if (playerLevel) playerLevel->LevelAdd(levelAddNu);
}

void QuilloPushAcard::FruitCollect(BookCollect& fruitCollect, float levelAddNu) {
  fruitCollect.Collected();
  if (engine::ParticleSystem* p = collectStarSystem.get()) p->play();
  if (playerLevel) playerLevel->LevelAdd(levelAddNu);
}

DrawStep* QuilloPushAcard::GetTheFrontSteps(const std::vector<DrawStep*>& steps) {
  DrawStep* front = nullptr;
  float frontZ = 0.f;
  for (DrawStep* s : steps) {
    if (!s) continue;
    const float z = s->transform().position().z;
    // The strict comparison against a start of 0 decides both rules: with steps at z -1, 4 and 4,
    // the first 4 is returned, and with only the -1 the result is null.
    if (z > frontZ) {
      front = s;
      frontZ = z;
    }
  }
  return front;
}

void QuilloPushAcard::TriggerLastStair() {
  DrawStep* front = GetTheFrontSteps(scene().findObjectsOfType<DrawStep>());
  if (!front) return;
  // With the front step at z 10 and an obgHeight of 0.5, the jump is allowed from z 9 onwards.
  // There is no upper limit, so a character already past that step jumps too.
  if (transform().position().z >= front->transform().position().z - 2.f * front->obgHeight)
    if (auto* control = gameObject().getComponent<ThirdPersonUserControl>()) control->StepJump();
}

void QuilloPushAcard::ForceLongJump() {
  if (auto* control = gameObject().getComponent<ThirdPersonUserControl>()) control->ForceBounceJump();
}
