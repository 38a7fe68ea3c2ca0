// The block-stack race: three block lines side by side, the player's in the middle. In each, the far
// block flies toward the front of the line and joins it only when turned to fit; the player turns the
// middle field's far block with taps while the two computer fields turn their own once a second. The
// characters run (the player's) or walk (the computer's) along their lines toward the goal gates; the
// player wins at the gate and loses by running off the end of the line. From level 5 a puddle on the
// way makes the characters stagger.

#include "content/blockstack/BlockstackScene.h"

#include "content/blockstack/BlockCharacter.h"
#include "content/blockstack/BlockControls.h"
#include "content/blockstack/BlockCourse.h"
#include "content/blockstack/BlockTemplates.h"
#include "content/blockstack/BlockstackAutoPlayer.h"
#include "content/common/Environment.h"
#include "content/common/Scaffold.h"
#include "content/common/ShapePart.h"
#include "core/LevelManager.h"
#include "input/InputPub.h"
#include "engine/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "modes/blockstack/CreateTetrisBlock.h"
#include "modes/blockstack/FistLongBase.h"
#include "modes/blockstack/FistLongFar.h"
#include "modes/blockstack/TetrisCube.h"
#include "modes/blockstack/TetrisPlayerAcard.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

/// The starting far block hangs here above the line, in the field's frame.
const Vec3 kStartFar{0.f, 1.5f, 3.f};
constexpr float kPadBack = 6.5f;  // the start pad reaches this far behind the base

GameObject* startingBlock(engine::Scene& s, GameObject& field, Vec3 local, int tag, TetrisType role) {
  GameObject* o = s.instantiate(*blockTemplate(s, "long"), field.transform().transformPoint(local), engine::kIdentity,
                                &field.transform());
  auto* cube = o->getComponent<TetrisCube>();
  cube->indexTag = tag;
  cube->TetrisType = role;
  if (role == TetrisType::Base) {
    o->setName("StartBase");
    o->addComponent<FistLongBase>();
  } else {
    o->setName("StartFar");
    o->addComponent<FistLongFar>();
  }
  return o;
}

GameObject* goalGate(engine::Scene& s, GameObject& field, CreateTetrisBlock* f) {
  GameObject* gate = s.createObject("Goal", &field);
  const Vec4 post{0.95f, 0.95f, 0.95f, 1.f};
  const Vec4 banner{0.2f, 0.85f, 0.35f, 1.f};
  part(*gate, "PostL", Vec3(-0.85f, kLineTop + 1.1f, 0.f), Vec3(0.14f, 2.2f, 0.14f), post);
  part(*gate, "PostR", Vec3(0.85f, kLineTop + 1.1f, 0.f), Vec3(0.14f, 2.2f, 0.14f), post);
  part(*gate, "Banner", Vec3(0.f, kLineTop + 2.2f, 0.f), Vec3(1.9f, 0.35f, 0.12f), banner);
  auto* trigger = gate->addComponent<engine::BoxCollider>(Vec3(1.6f, 2.f, 0.4f));
  trigger->setCenter(Vec3(0.f, kLineTop + 1.f, 0.f));
  trigger->setIsTrigger(true);
  gate->addComponent<BlockGoalGate>()->field = f;
  return gate;
}

void restartBlockstack(engine::Scene& scene) {
  LevelManager* levels = LevelManager::singleston;
  if (!levels) return;
  levels->ReStartLevel();
  levels->DeleteAllMetris();
  if (auto* fall = scene.findObjectOfType<BlockFallVolume>(true)) fall->ReleaseAll();
  levels->ResetPlayerAcare();
  levels->ResetLongFirst();
  if (auto* layout = scene.findObjectOfType<BlockLevelLayout>(true)) layout->Lay();
}

}  // namespace

SceneProbe buildBlockstackScene(engine::Scene& scene, const SceneSettings& settings) {
  scene.beginBuild();
  ScaffoldOptions options;
  options.restart = restartBlockstack;
  options.cameraPosition = Vec3(0.f, 4.5f, kCharacterStartZ - 5.f);
  options.cameraEuler = Vec3(35.f, 0.f, 0.f);
  options.fieldOfView = 68.f;
  options.lightEuler = Vec3(50.f, -25.f, 0.f);
  Scaffold spine = buildScaffold(scene, settings, options);
  // The world round the play: sky, distance and scenery (drawn only; the rules never see it).
  addEnvironment(scene, settings, palettes::cloudKingdom());
  spine.camera->backgroundColor = Vec4(0.58f, 0.8f, 0.96f, 1.f);

  const std::vector<const engine::Template*> groups = groupTemplates(scene);
  const BlockCharacterLook looks[3] = {
      {.shirt = {0.3f, 0.55f, 0.95f, 1.f}, .trousers = {0.25f, 0.25f, 0.3f, 1.f}},
      {.shirt = {0.95f, 0.3f, 0.3f, 1.f}, .trousers = {0.2f, 0.3f, 0.65f, 1.f}},
      {.shirt = {0.35f, 0.8f, 0.35f, 1.f}, .trousers = {0.3f, 0.25f, 0.2f, 1.f}},
  };

  std::vector<engine::Handle<CreateTetrisBlock>> fields;
  std::vector<engine::Handle<GameObject>> gates;
  CreateTetrisBlock* playerField = nullptr;
  TetrisPlayerAcard* playerCharacter = nullptr;
  for (int i = 0; i < 3; ++i) {
    const bool isPlayer = i == 1;
    GameObject* fieldObj = scene.createObject(isPlayer ? "PlayerField" : "RivalField");
    fieldObj->transform().setPosition(Vec3(kFieldSpacing * static_cast<float>(i - 1), 0.f, 0.f));
    auto* field = fieldObj->addComponent<CreateTetrisBlock>();
    field->obstaclesGroup = groups;

    // The start pad the character stands on before the line, then the two starting blocks.
    GameObject* pad = part(*fieldObj, "StartPad", Vec3(0.f, 0.f, -0.5f * kPadBack - 0.45f),
                           Vec3(kBlockWidth, kBlockHeight, kPadBack), Vec4(0.55f, 0.6f, 0.66f, 1.f));
    pad->addComponent<engine::BoxCollider>(Vec3(1.f));
    startingBlock(scene, *fieldObj, Vec3(0.f), 1, TetrisType::Base);
    startingBlock(scene, *fieldObj, kStartFar, 2, TetrisType::Far);
    field->GroupParent = scene.createObject("Groups", fieldObj);

    GameObject* character = buildBlockCharacter(*fieldObj, Vec3(0.f, kLineTop, kCharacterStartZ), isPlayer, looks[i]);
    gates.emplace_back(goalGate(scene, *fieldObj, field));
    fields.emplace_back(field);
    if (isPlayer) {
      playerField = field;
      playerCharacter = character->getComponent<TetrisPlayerAcard>();
    }
  }

  // The puddle across the three lanes (placed by the layout from level 5), and the fall volume.
  GameObject* puddle = scene.createObject("Puddle");
  for (int i = 0; i < 3; ++i)
    part(*puddle, "Water", Vec3(kFieldSpacing * static_cast<float>(i - 1), kLineTop + 0.02f, 0.f),
         Vec3(kBlockWidth + 0.3f, 0.03f, BlockLevelLayout::kPuddleLength), Vec4(0.25f, 0.5f, 0.95f, 0.6f));
  auto* wet = puddle->addComponent<engine::BoxCollider>(Vec3(3.f * kFieldSpacing, 1.5f, BlockLevelLayout::kPuddleLength));
  wet->setCenter(Vec3(0.f, kLineTop + 0.75f, 0.f));
  wet->setIsTrigger(true);
  puddle->addComponent<BlockPuddle>();

  GameObject* fall = scene.createObject("FallVolume");
  fall->transform().setPosition(Vec3(0.f, -6.f, 60.f));
  auto* fallBox = fall->addComponent<engine::BoxCollider>(Vec3(40.f, 2.f, 260.f));
  fallBox->setIsTrigger(true);
  fall->addComponent<BlockFallVolume>();

  auto* layout = scene.createObject("LevelLayout")->addComponent<BlockLevelLayout>();
  layout->fields = fields;
  layout->gates = gates;
  layout->puddle = puddle;
  layout->startZ = kCharacterStartZ;

  auto* turn = scene.createObject("TurnControl")->addComponent<BlockTurnControl>();
  turn->controller = spine.controller;
  turn->field = playerField;
  auto* follow = spine.camera->gameObject().addComponent<BlockFieldCamera>();
  follow->field = playerField;
  follow->character = playerCharacter;
  auto* progress = scene.createObject("Progress")->addComponent<BlockProgress>();
  progress->player = playerCharacter;
  progress->layout = layout;

  if (settings.autoplay) scene.createObject("BlockstackAutoPlayer")->addComponent<BlockstackAutoPlayer>()->lane = playerField;
  scene.endBuild();
  return spine.probe();
}

}  // namespace content
