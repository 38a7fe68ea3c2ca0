// Opponents of the drawing race: the runner's figure in other colours and hats, with a name and a
// flag floating over its head, a bag of bullets on its back, and the leader's crown.

#include "content/RaceOpponents.h"

#include <string>

#include "content/RacePieces.h"
#include "content/RaceRunner.h"
#include "content/StepTemplates.h"
#include "engine/Scene.h"
#include "engine/render/Labels.h"
#include "engine/render/Renderer.h"
#include "race/AiChangName.h"
#include "race/AiDrawStep.h"
#include "race/AiRayObstacle.h"
#include "race/BagManager.h"
#include "race/CrowCircle.h"
#include "race/PlayerBullets.h"
#include "race/PlayerSkin.h"

namespace content {

namespace {

using engine::GameObject;
using engine::PrimitiveType;
using engine::Vec3;
using engine::Vec4;

constexpr float kShoulderHeight = 1.02f;  // of the runner's figure
constexpr float kHeadTop = kShoulderHeight + 0.32f;
constexpr float kNameHeight = 2.0f;
constexpr float kCrownHeight = 1.52f;  // resting on the head, over any hat
/// Eyes: rays at knee height, straight ahead and a little to each side.
constexpr float kEyeHeight = 0.35f;

void setLayerDeep(GameObject& o, int layer) {
  o.setLayer(layer);
  for (engine::Transform* c : o.transform().children()) setLayerDeep(c->gameObject(), layer);
}

Vec4 rgb(int r, int g, int b) { return {r / 255.f, g / 255.f, b / 255.f, 1.f}; }

GameObject* part(GameObject& parent, const char* name, Vec3 at, Vec3 size, Vec4 colour,
                 PrimitiveType shape = PrimitiveType::Box) {
  GameObject* o = parent.scene().createObject(name, &parent);
  o->transform().setLocalPosition(at);
  o->transform().setLocalScale(size);
  o->addComponent<engine::MeshRenderer>(shape, colour);
  return o;
}

enum class Hat { Cap, TopHat, Beanie, PartyHat, Headband };

struct SkinDef {
  const char* name;
  Vec4 shirt, hat, trim;
  Hat kind;
};

const SkinDef kSkins[] = {
    {"Red", rgb(220, 50, 50), rgb(40, 90, 200), rgb(255, 255, 255), Hat::Cap},
    {"Green", rgb(60, 170, 80), rgb(30, 30, 35), rgb(200, 40, 40), Hat::TopHat},
    {"Purple", rgb(140, 70, 200), rgb(250, 210, 40), rgb(250, 250, 250), Hat::Beanie},
    {"Teal", rgb(30, 170, 170), rgb(255, 120, 30), rgb(255, 230, 80), Hat::PartyHat},
    {"Pink", rgb(240, 110, 170), rgb(250, 250, 250), rgb(240, 60, 120), Hat::Headband},
};

void hat(GameObject& skin, const SkinDef& d) {
  switch (d.kind) {
    case Hat::Cap:
      part(skin, "Cap", {0.f, kHeadTop - 0.04f, 0.f}, {0.32f, 0.05f, 0.32f}, d.hat, PrimitiveType::Cylinder);
      part(skin, "Brim", {0.f, kHeadTop - 0.08f, 0.18f}, {0.26f, 0.02f, 0.18f}, d.hat);
      break;
    case Hat::TopHat:
      part(skin, "Brim", {0.f, kHeadTop - 0.05f, 0.f}, {0.42f, 0.015f, 0.42f}, d.hat, PrimitiveType::Cylinder);
      part(skin, "Crown", {0.f, kHeadTop + 0.1f, 0.f}, {0.26f, 0.14f, 0.26f}, d.hat, PrimitiveType::Cylinder);
      part(skin, "Band", {0.f, kHeadTop + 0.0f, 0.f}, {0.27f, 0.03f, 0.27f}, d.trim, PrimitiveType::Cylinder);
      break;
    case Hat::Beanie:
      part(skin, "Beanie", {0.f, kHeadTop - 0.06f, 0.f}, {0.33f, 0.22f, 0.33f}, d.hat, PrimitiveType::Sphere);
      part(skin, "Bobble", {0.f, kHeadTop + 0.07f, 0.f}, Vec3(0.09f), d.trim, PrimitiveType::Sphere);
      break;
    case Hat::PartyHat:
      for (int i = 0; i < 4; ++i) {
        const float w = 0.24f - 0.055f * static_cast<float>(i);
        part(skin, "Tier", {0.f, kHeadTop + 0.04f * static_cast<float>(i), 0.f}, {w, 0.025f, w}, i % 2 ? d.trim : d.hat,
             PrimitiveType::Cylinder);
      }
      break;
    case Hat::Headband:
      part(skin, "Band", {0.f, kHeadTop - 0.12f, 0.f}, {0.33f, 0.04f, 0.33f}, d.hat, PrimitiveType::Cylinder);
      part(skin, "Knot", {0.f, kHeadTop - 0.12f, -0.17f}, {0.08f, 0.06f, 0.05f}, d.trim);
      break;
  }
}

/// One skin: a shirt over the figure's torso, a hat, and the name label with its flag.
GameObject* skin(GameObject& figure, const SkinDef& d) {
  GameObject* s = figure.scene().createObject(std::string("Skin") + d.name, &figure);
  part(*s, "Shirt", {0.f, 0.8f, 0.f}, {0.36f, 0.47f, 0.22f}, d.shirt);
  part(*s, "Collar", {0.f, kShoulderHeight, 0.f}, {0.2f, 0.04f, 0.16f}, d.trim);
  hat(*s, d);
  GameObject* text = s->scene().createObject("NameText", s);
  text->transform().setLocalPosition({0.f, kNameHeight, 0.f});
  auto* label = text->addComponent<engine::TextLabel>("Aiden", Vec4(1.f));
  label->characterSize = 0.3f;
  label->bold = true;
  GameObject* tag = s->scene().createObject("NameFlag", s);
  tag->transform().setLocalPosition({0.f, kNameHeight + 0.24f, 0.f});
  auto* flag = tag->addComponent<engine::SpriteRenderer>();
  flag->size = {0.36f, 0.24f};
  auto* names = tag->addComponent<AiChangName>();
  names->playerNameText = label;
  names->sprites = raceFlags();
  return s;
}

}  // namespace

const std::vector<std::shared_ptr<const engine::Sprite>>& raceFlags() {
  static const std::vector<std::shared_ptr<const engine::Sprite>> flags = [] {
    const Vec4 red = rgb(206, 17, 38), white = rgb(255, 255, 255), blue = rgb(0, 56, 168);
    const Vec4 green = rgb(0, 146, 70), yellow = rgb(252, 209, 22), black = rgb(25, 25, 25);
    const Vec4 orange = rgb(255, 130, 0), sky = rgb(108, 172, 228), navy = rgb(0, 36, 125);
    const std::vector<std::pair<const char*, std::vector<Vec4>>> defs = {
        {"black red gold", {black, red, yellow}},   {"white blue red", {white, blue, red}},
        {"red white", {red, white}},                {"white red", {white, red}},
        {"red white red", {red, white, red}},       {"blue yellow", {blue, yellow}},
        {"sky white sky", {sky, white, sky}},       {"red yellow green", {red, yellow, green}},
        {"orange white green", {orange, white, green}}, {"navy white red", {navy, white, red}},
        {"green white green", {green, white, green}},   {"yellow blue red", {yellow, blue, red}},
        {"red white blue", {red, white, blue}},     {"white green red", {white, green, red}},
    };
    std::vector<std::shared_ptr<const engine::Sprite>> out;
    for (const auto& [name, bands] : defs) {
      auto s = std::make_shared<engine::Sprite>();
      s->name = name;
      s->bands = bands;
      out.push_back(s);
    }
    return out;
  }();
  return flags;
}

void addRacerExtras(GameObject& racer) {
  engine::Scene& s = racer.scene();
  GameObject* figure = racer.findChild("Figure");
  GameObject* holder = figure ? figure : &racer;
  // The bag: a small backpack on the back; bullets stack on it in rows of three (BagManager).
  GameObject* pack = part(*holder, "Backpack", {0.f, 0.8f, -0.16f}, {0.26f, 0.3f, 0.1f}, rgb(120, 80, 50));
  (void)pack;
  GameObject* bagObj = s.createObject("Bag", holder);
  bagObj->transform().setLocalPosition({0.f, 0.98f, -0.1f});
  auto* bag = bagObj->addComponent<BagManager>();
  bag->BulletTemplate = bagBulletTemplate(s);
  // The bullets lie behind the pack: the first place is the bag minus (-0.05, 0.09, 0.12).
  bagObj->addComponent<PlayerBullets>();

  // The crown: its node turned so that its own z axis points up, the model upright inside it.
  GameObject* crownNode = s.createObject("CrownSpin", &racer);
  crownNode->transform().setLocalPosition({0.f, kCrownHeight, 0.f});
  crownNode->transform().setLocalEulerAngles({-90.f, 0.f, 0.f});
  GameObject* model = s.createObject("CrownModel", crownNode);
  model->transform().setLocalEulerAngles({90.f, 0.f, 0.f});
  const Vec4 gold = rgb(255, 200, 40), gem = rgb(220, 30, 60);
  part(*model, "Band", {0.f, 0.f, 0.f}, {0.34f, 0.06f, 0.34f}, gold, PrimitiveType::Cylinder);
  for (int i = 0; i < 5; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / 5.f;
    GameObject* spike = part(*model, "Point", {0.14f * std::sin(a), 0.1f, 0.14f * std::cos(a)}, {0.06f, 0.1f, 0.06f},
                             gold);
    spike->transform().setLocalEulerAngles({0.f, a * 57.29578f, 0.f});
    part(*model, "Gem", {0.17f * std::sin(a), 0.f, 0.17f * std::cos(a)}, Vec3(0.05f), gem, PrimitiveType::Sphere);
  }
  auto* crown = racer.addComponent<CrowCircle>();
  crown->crown = crownNode;
  crown->rotateSpeed = 120.f;
}

const engine::Template* opponentTemplate(engine::Scene& scene) {
  if (const engine::Template* t = scene.findTemplate("Opponent")) return t;
  const engine::Template* runner = runnerTemplate(scene);
  // The opponents' steps: the player's step on a layer of their own, which the opponents meet and
  // the player's racer runs through.
  const engine::Template* playerStep = stepTemplates(scene).step;
  const engine::Template* step = scene.findTemplate("AiStep");
  if (!step)
    step = scene.addTemplate({"AiStep", [playerStep](GameObject& root) {
      playerStep->build(root);
      setLayerDeep(root, kOpponentStepLayer);
    }});
  return scene.addTemplate({"Opponent", [runner, step](GameObject& root) {
    runner->build(root);
    root.setName("Opponent");
    root.setTag("AiPlayer");
    // Every racer runs in the middle of the lane (the racer rules pull it to x = 0), so racers
    // overlap. The opponents sit on the layer that rays skip, so that no racer's ground rays land on
    // an opponent's capsule and turn it off its line.
    root.setLayer(kOpponentLayer);
    engine::Scene& s = root.scene();
    addRacerExtras(root);

    auto* eyes = root.addComponent<AiRayObstacle>();
    eyes->CollisionLayer = 1u << kObstacleLayer;
    eyes->HeightOffset = kEyeHeight;
    eyes->Angles = {0.f, -15.f, 15.f};

    GameObject* start = s.createObject("AiStart", &root);
    start->transform().setLocalPosition({0.f, 0.f, 0.55f});
    auto* draw = root.addComponent<AiDrawStep>();
    draw->PrintTemplate = step;
    draw->startObject = start;

    GameObject* figure = root.findChild("Figure");
    auto* skins = root.addComponent<PlayerSkin>();
    for (const SkinDef& d : kSkins) skins->skins.emplace_back(skin(figure ? *figure : root, d));
  }});
}

}  // namespace content
