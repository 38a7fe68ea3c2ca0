// Opponents of the drawing race: the runner's figure in other colours and hats, with a name and a
// flag floating over its head, a bag of bullets on its back, and the leader's crown.

#include "content/race/RaceOpponents.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/race/RacePieces.h"
#include "content/race/RaceRunner.h"
#include "content/common/Environment.h"
#include "content/common/RoundPart.h"
#include "content/common/ShapePart.h"
#include "content/race/StepTemplates.h"
#include "core/GameStatusManager.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Labels.h"
#include "engine/ui/UiRect.h"
#include "engine/render/Renderer.h"
#include "race/AiChangName.h"
#include "race/AiDrawStep.h"
#include "race/AiRayObstacle.h"
#include "race/BagManager.h"
#include "race/CrowCircle.h"
#include "race/PlayerAcard.h"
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
  if (lookEnabled(figure.scene())) {
    // Over the rounded figure's torso: a rounded shirt and a ring of a collar.
    roundPart(*s, "Shirt", {0.f, 0.82f, 0.f}, {0.37f, 0.27f, 0.25f}, d.shirt, PrimitiveType::Capsule);
    part(*s, "Collar", {0.f, kShoulderHeight + 0.02f, 0.f}, {0.2f, 0.04f, 0.18f}, d.trim, PrimitiveType::Cylinder);
  } else {
    part(*s, "Shirt", {0.f, 0.8f, 0.f}, {0.36f, 0.47f, 0.22f}, d.shirt);
    part(*s, "Collar", {0.f, kShoulderHeight, 0.f}, {0.2f, 0.04f, 0.16f}, d.trim);
  }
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
  if (lookEnabled(s)) pack->transform().setLocalPosition({0.f, 0.8f, -0.17f});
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
  part(*model, "Band", {0.f, 0.f, 0.f}, {0.34f, 0.06f, 0.34f}, gold, PrimitiveType::Cylinder)
      ->getComponent<engine::MeshRenderer>()
      ->ownMaterial()
      .gloss = 0.7f;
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

namespace content {

// ---------------------------------------------------------------------------------------------
// Name tags

float RaceNameTags::estimateWidth(const std::string& text, float size) {
  // The bold face's advances, as shares of the line height: capitals and digits a little wider
  // than lower case, narrow letters narrower.
  float w = 0.f;
  for (unsigned char c : text) {
    if (c == ' ') w += 0.30f;
    else if (c == 'i' || c == 'l' || c == 'j' || c == 'I' || c == 't' || c == 'f' || c == 'r') w += 0.38f;
    else if (c == 'm' || c == 'w' || c == 'M' || c == 'W') w += 0.85f;
    else if (c >= 'A' && c <= 'Z') w += 0.66f;
    else if (c >= '0' && c <= '9') w += 0.60f;
    else w += 0.58f;
  }
  return w * size;
}

void RaceNameTags::start() { refresh(); }

void RaceNameTags::refresh() {
  std::vector<Tag> next;
  for (PlayerAcard* racer : scene().findObjectsOfType<PlayerAcard>(true)) {
    auto old = std::find_if(tags_.begin(), tags_.end(), [racer](const Tag& t) { return t.racer.get() == racer; });
    if (old != tags_.end()) {
      next.push_back(*old);
    } else {
      Tag t;
      t.racer = racer;
      next.push_back(t);
    }
  }
  tags_ = std::move(next);
  sinceScan_ = 0.f;
}

float RaceNameTags::bandBottom() const {
  engine::Camera* cam = engine::Camera::main(const_cast<engine::Scene&>(scene()));
  if (!cam) return 0.f;
  const float h = cam->screenSize().y;
  float bottom = h;
  if (engine::GameObject* root = hud.get())
    for (engine::Transform* c : root->transform().children()) {
      engine::GameObject& o = c->gameObject();
      if (!o.activeInHierarchy()) continue;
      auto* r = o.getComponent<engine::UiRect>();
      // Widgets hung from the top edge make the band; panels stretched over the screen do not.
      if (!r || r->anchorMin.y < 0.999f || r->anchorMax.y < 0.999f) continue;
      bottom = std::min(bottom, r->screenRect().min.y);
    }
  return std::max(bottom, h * (1.f - maxBand));
}

namespace {

struct TagParts {
  engine::TextLabel* name = nullptr;
  engine::SpriteRenderer* flag = nullptr;
  engine::TextLabel* rank = nullptr;
};

TagParts partsOf(PlayerAcard& racer, engine::Handle<AiChangName>& cached) {
  TagParts p;
  p.rank = racer.orderText.get();
  // The search below walks the whole figure: keep its answer while that label stays shown.
  AiChangName* names = cached.get();
  if (!names || !names->gameObject().activeInHierarchy()) {
    names = racer.gameObject().getComponentInChildren<AiChangName>();
    cached = names;
  }
  if (names) {
    p.name = names->playerNameText.get();
    if (p.name && !p.name->gameObject().activeInHierarchy()) p.name = nullptr;
    p.flag = names->spriteRenderer.get();
    if (p.flag && (!p.flag->sprite || !p.flag->gameObject().activeInHierarchy())) p.flag = nullptr;
  }
  return p;
}

float approach(float now, float goal, float k) { return now + (goal - now) * k; }

}  // namespace

void RaceNameTags::lateUpdate() {
  // Tags ease on real time: they fade out even while the end screen holds the world still.
  const float dt = scene().clock().unscaledDeltaTime();
  sinceScan_ += dt;
  if (sinceScan_ >= 1.f || std::any_of(tags_.begin(), tags_.end(), [](const Tag& t) { return !t.racer; })) refresh();
  layout(dt);
}

void RaceNameTags::layout(float dt) {
  engine::Camera* cam = engine::Camera::main(scene());
  if (!cam) return;
  const engine::Vec2 screen = cam->screenSize();
  const float H = screen.y, W = screen.x;
  if (H <= 0.f || W <= 0.f) return;
  const float band = bandBottom();
  const float gap = spacing * H;
  const float margin = 0.02f * W;

  bool racing = true;
  if (GameStatusManager* status = GameStatusManager::singleton) {
    const GameState s = status->gameState;
    racing = s == GameState::WaitPlay || s == GameState::Play || s == GameState::DirectPlay;
  }
  float playerZ = 0.f;
  bool havePlayer = false;
  for (const Tag& t : tags_)
    if (t.racer && t.racer->gameObject().compareTag("Player")) {
      playerZ = t.racer->transform().position().z;
      havePlayer = true;
    }

  // This frame's wish for every tag: its row over the racer's head, and how visible it should be.
  struct Plan {
    size_t index;
    TagParts parts;
    engine::Vec3 anchor;  // screen x, y and depth of the point over the head
    Box want;
    float fade = 0.f;
    int priority = 0;
    float nameW = 0.f, flagW = 0.f, rankW = 0.f;
  };
  std::vector<Plan> plans;
  const float nameH = nameHeight * H, rankH = rankHeight * H, flagH = flagHeight * H;
  const float inner = 0.3f * nameH;  // between the flag, the name and the rank
  for (size_t i = 0; i < tags_.size(); ++i) {
    Tag& tag = tags_[i];
    tag.wanted = false;
    PlayerAcard* racer = tag.racer.get();
    if (!racer || !racer->gameObject().activeInHierarchy()) continue;
    Plan p;
    p.index = i;
    p.parts = partsOf(*racer, tag.names);
    if (p.parts.rank && racer->playerOrder < 0) p.parts.rank = nullptr;
    if (!p.parts.rank && !p.parts.name) continue;
    const engine::Vec3 feet = racer->transform().position();
    p.anchor = cam->worldToScreen(feet + engine::Vec3(0.f, anchorHeight, 0.f));
    if (p.anchor.z <= cam->nearClipPlane) continue;
    const bool onScreen = p.anchor.x > -0.05f * W && p.anchor.x < 1.05f * W && p.anchor.y > 0.f && p.anchor.y < H;
    float fade = onScreen && racing ? 1.f : 0.f;
    if (havePlayer && !racer->gameObject().compareTag("Player")) {
      const float behind = playerZ - feet.z;
      fade *= 1.f - std::clamp((behind - fadeBehind) / std::max(hideBehind - fadeBehind, 1e-3f), 0.f, 1.f);
    }
    p.fade = fade;
    if (p.parts.flag) p.flagW = 1.5f * flagH;
    if (p.parts.name) p.nameW = estimateWidth(p.parts.name->text, nameH);
    if (p.parts.rank) p.rankW = estimateWidth(p.parts.rank->text, rankH);
    float width = p.rankW;
    if (p.parts.name) width += p.nameW + (p.parts.rank ? inner : 0.f);
    if (p.parts.flag) width += p.flagW + inner;
    const float rowH = std::max({p.parts.name ? nameH : 0.f, p.parts.rank ? rankH : 0.f, p.parts.flag ? flagH : 0.f});
    float x0 = p.anchor.x - 0.5f * width;
    float y0 = p.anchor.y + gap;
    if (y0 + rowH > band - gap) {
      // A racer high on the screen (a jump, the podium) keeps its tag under the band, beside its
      // head rather than over its crown.
      y0 = band - gap - rowH;
      const engine::Vec3 head = feet + engine::Vec3(0.f, anchorHeight, 0.f);
      const engine::Vec3 side = cam->worldToScreen(head + cam->transform().right() * 0.4f);
      x0 = std::max(x0, p.anchor.x + std::abs(side.x - p.anchor.x));
    }
    x0 = std::clamp(x0, margin, std::max(margin, W - margin - width));
    p.want = {{x0, y0}, {x0 + width, y0 + rowH}};
    // The player's racer first, then the opponents by rank: the leader's tag keeps its place.
    p.priority = racer->gameObject().compareTag("Player") ? -1 : (racer->playerOrder < 0 ? 1000 : racer->playerOrder);
    plans.push_back(p);
  }
  std::stable_sort(plans.begin(), plans.end(), [](const Plan& a, const Plan& b) { return a.priority < b.priority; });

  // Place the tags one by one: a tag landing on one already placed moves up over it, or, when
  // that reaches the band, beside it or down under it; a tag that fits nowhere fades out. A tag
  // follows its racer at once, while the layout's pushes ease in, as long as the eased place is free.
  const float moveK = 1.f - std::exp(-moveRate * std::max(dt, 0.f));
  const float fadeK = 1.f - std::exp(-fadeRate * std::max(dt, 0.f));
  std::vector<Box> placed;
  std::vector<bool> fits(plans.size(), false);
  auto clash = [&](const Box& b, float g) -> const Box* {
    for (const Box& o : placed)
      if (b.overlaps(o, g)) return &o;
    return nullptr;
  };
  auto figureBox = [&](const PlayerAcard& racer) {
    const engine::Vec3 feet = racer.transform().position(), side = cam->transform().right() * figureHalfWidth;
    const engine::Vec3 a = cam->worldToScreen(feet - side), b = cam->worldToScreen(feet + side);
    const engine::Vec3 c = cam->worldToScreen(feet + engine::Vec3(0.f, anchorHeight, 0.f) + side);
    return Box{{std::min(a.x, c.x), std::min(a.y, b.y)}, {std::max(b.x, c.x), std::max(c.y, a.y)}};
  };
  auto insideBand = [&](const Box& b) { return b.max.y <= band - gap + 0.5f && b.min.y >= 0.f; };
  for (size_t k = 0; k < plans.size(); ++k) {
    const Plan& p = plans[k];
    Tag& tag = tags_[p.index];
    if (p.fade <= 0.f) continue;
    const float rowH = p.want.max.y - p.want.min.y;
    const float rowW = p.want.max.x - p.want.min.x;
    enum Way { Up, Right, Left, Down };
    auto tryWay = [&](Way way, Box& out) {
      Box b = p.want;
      for (size_t step = 0; step <= placed.size(); ++step) {
        const Box* o = clash(b, gap * 0.5f);
        if (!o) {
          out = b;
          return insideBand(b) && b.min.x >= 0.f && b.max.x <= W;
        }
        if (way == Up || way == Down) {
          const float y = way == Up ? o->max.y + gap : o->min.y - gap - rowH;
          b.min.y = y;
          b.max.y = y + rowH;
        } else {
          // Side by side, tags keep a wider gap, so that one's rank does not read as the next one's.
          const float x = way == Right ? o->max.x + 3.f * gap : o->min.x - 3.f * gap - rowW;
          b.min.x = x;
          b.max.x = x + rowW;
        }
      }
      return false;
    };
    // Up over the others first, then beside them, and down under them last (over the racers).
    Box target;
    if (!tryWay(Up, target) && !tryWay(Right, target) && !tryWay(Left, target) && !tryWay(Down, target)) continue;
    fits[k] = true;
    if (tag.placed) {
      const engine::Vec2 pushNow = tag.box.min - tag.wantMin, push = target.min - p.want.min;
      const engine::Vec2 eased = pushNow + (push - pushNow) * moveK;
      const Box e{p.want.min + eased, p.want.max + eased};
      if (!clash(e, 0.f) && insideBand(e)) target = e;
    }
    tag.box = target;
    placed.push_back(target);
    // The player's own runner stays in sight: the opponents' tags keep off its figure.
    if (p.priority < 0) placed.push_back(figureBox(*tag.racer));
  }

  // Show and fade: the tags that stay first, then those on their way out.
  std::vector<bool> shown(tags_.size(), false);
  std::vector<size_t> order;
  for (int pass = 0; pass < 2; ++pass)
    for (size_t k = 0; k < plans.size(); ++k)
      if (fits[k] == (pass == 0)) order.push_back(k);
  for (size_t k : order) {
    const Plan& p = plans[k];
    Tag& tag = tags_[p.index];
    shown[p.index] = true;
    tag.wanted = fits[k];
    if (!fits[k]) {
      // Out of place: it stays where it was on its racer, or appears there.
      const engine::Vec2 pushNow = tag.placed ? tag.box.min - tag.wantMin : engine::Vec2(0.f);
      tag.box = {p.want.min + pushNow, p.want.max + pushNow};
    }
    tag.wantMin = p.want.min;
    tag.alpha = approach(tag.alpha, fits[k] ? p.fade : 0.f, fadeK);
    if (fits[k]) tag.placed = true;
    // A tag on its way out goes at once rather than fade over one that stays.
    if (!fits[k] && clash(tag.box, 0.f)) tag.alpha = 0.f;
    if (tag.alpha < 0.01f && !fits[k]) {
      tag.alpha = 0.f;
      tag.placed = false;
    }
    if (!fits[k] && tag.alpha >= 0.01f) placed.push_back(tag.box);

    // Write the labels: world points at the racer's depth that land on the tag's row.
    const float d = p.anchor.z;
    auto world = [&](float x, float y) { return cam->screenToWorld(engine::Vec3(x, y, d)); };
    const float cy = 0.5f * (tag.box.min.y + tag.box.max.y);
    const float perPixel = glm::length(world(tag.box.min.x, cy + 1.f) - world(tag.box.min.x, cy));
    const bool visible = tag.alpha > 0.01f;
    float x = tag.box.min.x;
    if (engine::SpriteRenderer* flag = p.parts.flag) {
      flag->setEnabled(visible);
      flag->drawOnTop = true;
      flag->transform().setPosition(world(x + 0.5f * p.flagW, cy));
      flag->size = {p.flagW * perPixel, flagH * perPixel};
      flag->tint.w = tag.alpha;
      x += p.flagW + inner;
    }
    auto text = [&](engine::TextLabel* label, float width, float height) {
      label->setEnabled(visible);
      label->drawOnTop = true;
      label->billboard = true;
      label->anchor = engine::TextAnchor::Left;
      label->transform().setPosition(world(x, cy));
      label->characterSize = height * perPixel;
      label->textColor = label == p.parts.rank && p.priority < 0 ? engine::Vec4(1.f, 0.86f, 0.3f, tag.alpha)
                                                                  : engine::Vec4(1.f, 1.f, 1.f, tag.alpha);
      label->shadowColor = engine::Vec4(0.1f, 0.12f, 0.2f, 0.55f * tag.alpha);
      x += width + inner;
    };
    if (p.parts.name) text(p.parts.name, p.nameW, nameH);
    if (p.parts.rank) text(p.parts.rank, p.rankW, rankH);
  }
  // Racers with nothing to show this frame (gone inactive, behind the camera) hide their labels.
  for (size_t i = 0; i < tags_.size(); ++i) {
    if (shown[i] || !tags_[i].racer) continue;
    tags_[i].alpha = 0.f;
    tags_[i].placed = false;
    TagParts parts = partsOf(*tags_[i].racer, tags_[i].names);
    if (parts.name) parts.name->setEnabled(false);
    if (parts.flag) parts.flag->setEnabled(false);
    if (parts.rank) parts.rank->setEnabled(false);
  }
}

}  // namespace content
