#pragma once
// A tiny block-stack scene on top of the level spine: one field with a starting base and far block,
// a group parent, group templates of plain blocks, and one character; stepped by hand.

#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/SpineFixture.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "input/TapMyInput.h"
#include "modes/blockstack/CreateTetrisBlock.h"
#include "modes/blockstack/FistLongBase.h"
#include "modes/blockstack/FistLongFar.h"
#include "modes/blockstack/TetrisCube.h"
#include "modes/blockstack/TetrisGroup.h"
#include "modes/blockstack/TetrisPlayerAcard.h"

struct BlockFieldFixture : SpineFixture {
  CreateTetrisBlock* field = nullptr;
  TetrisCube* base = nullptr;
  TetrisCube* far = nullptr;
  TetrisPlayerAcard* character = nullptr;
  std::vector<const engine::Template*> groups;

  /// A block: shape name, length, attack angles as the mode's planks and combs have them.
  static void makeBlock(engine::GameObject& root, const std::string& shape, float length) {
    auto* c = root.addComponent<TetrisCube>();
    c->TetrisTypeName = shape;
    c->LengthOfCube = length;
    c->attackEulerAngles = shape == "long" ? std::vector<engine::Vec3>{engine::Vec3(0.f), engine::Vec3(0.f, 180.f, 0.f)}
                                           : std::vector<engine::Vec3>{engine::Vec3(0.f)};
    engine::GameObject* glow = root.scene().createObject("Glow", &root);
    auto* p = glow->addComponent<engine::ParticleSystem>();
    p->playOnAwake = false;
    p->looping = true;
    c->particle = p;
  }

  /// `groupCount` group templates of two planks; group i names its blocks "g<i>".
  void makeGroups(int groupCount) {
    for (int i = 0; i < groupCount; ++i) {
      std::string tag = "g";
      tag += std::to_string(i);
      std::string groupName = "Group";
      groupName += tag;
      const engine::Template* block = scene->addTemplate({tag, [](engine::GameObject& r) { makeBlock(r, "long", 1.f); }});
      groups.push_back(scene->addTemplate({groupName, [block](engine::GameObject& r) {
        auto* g = r.addComponent<TetrisGroup>();
        g->firstCube = block;
        g->secondCube = block;
      }}));
    }
  }

  /// Builds the spine (level `level`), then the field with `groupCount` templates; `ai` sets IfAi.
  void buildField(int level = 1, int groupCount = 0, bool ai = false, engine::Vec3 farAt = {0.f, 0.f, 3.f}) {
    build<TapMyInput>(level);
    makeGroups(groupCount);
    engine::Scene& s = *scene;
    s.beginBuild();
    engine::GameObject* f = s.createObject("Field");
    f->transform().setPosition(engine::Vec3(5.f, 0.f, 0.f));
    field = f->addComponent<CreateTetrisBlock>();
    field->obstaclesGroup = groups;
    engine::GameObject* b = s.createObject("Base", f);
    b->transform().setLocalPosition(engine::Vec3(0.f));
    makeBlock(*b, "long", 1.f);
    base = b->getComponent<TetrisCube>();
    base->indexTag = 1;
    base->TetrisType = TetrisType::Base;
    b->addComponent<FistLongBase>();
    engine::GameObject* fa = s.createObject("Far", f);
    fa->transform().setLocalPosition(farAt);
    makeBlock(*fa, "long", 1.f);
    far = fa->getComponent<TetrisCube>();
    far->indexTag = 2;
    far->TetrisType = TetrisType::Far;
    fa->addComponent<FistLongFar>();
    field->GroupParent = s.createObject("Groups", f);
    engine::GameObject* ch = s.createObject(ai ? "Rival" : GameData::playerName, f);
    ch->addComponent<engine::Rigidbody>()->setUseGravity(false);
    ch->addComponent<engine::Animator>();
    engine::GameObject* marker = s.createObject("Centre", ch);
    marker->transform().setLocalPosition(engine::Vec3(0.f, 0.4f, 0.f));
    character = ch->addComponent<TetrisPlayerAcard>();
    character->IfAi = ai;
    character->tf = marker;
    for (const char* n : {"Confetti", "Fireworks"}) {
      auto* p = s.createObject(n, ch)->addComponent<engine::ParticleSystem>();
      p->playOnAwake = false;
      (n[0] == 'C' ? character->confettiCelebration : character->bouncyFireworks) = p;
    }
    s.endBuild();
  }

  void play() { gsm->gameState = GameState::Play; }
  engine::Vec3 pos(const TetrisCube* c) const { return c->transform().position(); }
  bool glowing(const TetrisCube* c) const { return c->particle && c->particle->isPlaying(); }
  /// The field's blocks with their tags, in field order.
  std::vector<TetrisCube*> blocks() const {
    std::vector<TetrisCube*> out;
    for (const auto& h : field->cubes())
      if (h) out.push_back(h.get());
    return out;
  }
};
