// Opponent looks: a random skin, a first name no other visible label shows, a flag.

#include <gtest/gtest.h>

#include <set>

#include "race/AiChangName.h"
#include "race/PlayerSkin.h"
#include "race/RaceTestFixture.h"

namespace {

// Checks that opponents get a flag and a name no other label shows, and that one skin at a time is
// switched on. Labels built here carry ten flags to pick from and may hang under a skin model,
// which is how a skin change comes to rename them. The picks are random, so the tests either
// repeat over many seeds or rounds, or take every name so that the outcome is fixed.
AiChangName* addLabel(engine::Scene& s, engine::GameObject* parent = nullptr) {
  auto* obj = s.createObject("Label", parent);
  obj->addComponent<engine::SpriteRenderer>();
  auto* label = obj->addComponent<AiChangName>();
  for (int i = 0; i < 10; ++i) {
    auto flag = std::make_shared<engine::Sprite>();
    flag->name = "flag" + std::to_string(i);
    label->sprites.push_back(flag);
  }
  return label;
}

}  // namespace

TEST(Names, TableHoldsEightyOneNamesInOrder) {
  const auto& t = AiChangName::NameTable();
  ASSERT_EQ(t.size(), 81u);
  EXPECT_EQ(t.front(), "Aiden");
  EXPECT_EQ(t[18], "Alexande");
  EXPECT_EQ(t[41], "Sarah");
  EXPECT_EQ(t.back(), "Avery");
  EXPECT_EQ(std::set<std::string>(t.begin(), t.end()).size(), 81u);
}

TEST(Names, LabelsPickDistinctNamesAndAFlag) {
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    RaceFixture f(1, seed);
    std::vector<AiChangName*> labels;
    // All twelve labels exist before the first pick, because a pick has to avoid the names the
    // others are showing.
    for (int i = 0; i < 12; ++i) labels.push_back(addLabel(f.s()));
    std::set<std::string> shown;
    for (AiChangName* l : labels) {
      l->SetMyNameAndFlag();
      ASSERT_TRUE(l->spriteRenderer->sprite);
    }
    for (AiChangName* l : labels) shown.insert(l->playerName);
    EXPECT_EQ(shown.size(), labels.size()) << "seed " << seed;
    // Every label began as "Aiden", so nobody could take it while one still held it; the last
    // pick could, once all others had moved on.
    for (size_t i = 0; i + 1 < labels.size(); ++i) EXPECT_NE(labels[i]->playerName, "Aiden");
  }
}

TEST(Names, TextLabelShowsThePickedName) {
  RaceFixture f;
  AiChangName* l = addLabel(f.s());
  l->playerNameText = l->gameObject().addComponent<engine::TextLabel>();
  l->SetMyNameAndFlag();
  EXPECT_EQ(l->playerNameText->text, l->playerName);
}

TEST(Names, EveryNameTakenKeepsTheOldNameInsteadOfHanging) {
  RaceFixture f;
  std::vector<AiChangName*> labels;
  // One label per table entry leaves no name free, so label 5 can only keep entry 5, the name it
  // already holds.
  for (const std::string& n : AiChangName::NameTable()) {
    labels.push_back(addLabel(f.s()));
    labels.back()->playerName = n;
  }
  labels[5]->SetMyName(labels);
  EXPECT_EQ(labels[5]->playerName, AiChangName::NameTable()[5]);
}

TEST(Skins, ChosenSkinIsTheOnlyOneOn) {
  RaceFixture f(1, 3);
  auto* racer = f.s().createObject("Racer");
  auto* skin = racer->addComponent<PlayerSkin>();
  for (int i = 0; i < 4; ++i) {
    auto* model = f.s().createObject("Skin" + std::to_string(i), racer);
    addLabel(f.s(), model);
    skin->skins.push_back(model);
  }
  f.frame();
  EXPECT_EQ(skin->skinNum, 4);
  std::set<int> seen;
  // With even picks among four skins, 40 rounds would miss one of them with a chance of about 4 x
  // 0.75^40, or 0.00004; the fixed seed makes the result repeatable as well.
  for (int round = 0; round < 40; ++round) {
    skin->StartGameChangeSkin();
    int on = 0;
    for (int i = 0; i < 4; ++i)
      if (skin->skins[static_cast<size_t>(i)]->activeSelf()) {
        ++on;
        seen.insert(i);
      }
    EXPECT_EQ(on, 1);
  }
  EXPECT_EQ(seen.size(), 4u);
}

TEST(Skins, SingleSkinStaysOnAndNeverRepeatsItsName) {
  RaceFixture f(1, 11);
  auto* racer = f.s().createObject("Racer");
  auto* skin = racer->addComponent<PlayerSkin>();
  auto* model = f.s().createObject("Skin", racer);
  AiChangName* label = addLabel(f.s(), model);
  skin->skins.push_back(model);
  f.frame();
  // With one skin the model cannot change, so the name is the only visible difference; the old
  // name is copied first because the call overwrites it.
  for (int round = 0; round < 60; ++round) {
    const std::string before = label->playerName;
    skin->StartGameChangeSkin();
    EXPECT_TRUE(model->activeSelf());
    EXPECT_NE(label->playerName, before);
  }
}
