/*
 * Lays out a scrolling column of game cards under a fixed title band and hands it to a ModeMenu
 * component, which does the scrolling and the taps. buildMenuScene passes the registry's playable
 * scenes to buildMenu, which makes the camera, the canvas and the list, fills in one card per
 * entry and registers each card's rectangle with the ModeMenu. Creation order is drawing order
 * here: glows, cards, then the header on top. Scrolling to the last played mode comes at the end,
 * once the cards and the scroll limit exist.
 */
#include "content/menu/MenuScene.h"

#include <string>

#include "content/menu/LastMode.h"
#include "content/menu/ModeIcons.h"
#include "content/menu/ModeMenu.h"
#include "core/KeyName.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/Widgets.h"

namespace content {

namespace {

using engine::GameObject;
using engine::UiImage;
using engine::UiRect;
using engine::UiText;
using engine::Vec2;
using engine::Vec4;

constexpr Vec4 kNight{0.09f, 0.1f, 0.22f, 1.f};
constexpr Vec4 kCardFace{0.16f, 0.18f, 0.34f, 1.f};
constexpr Vec4 kCardShadow{0.05f, 0.06f, 0.14f, 1.f};
constexpr Vec4 kGold{1.f, 0.82f, 0.2f, 1.f};
constexpr Vec4 kMist{0.78f, 0.82f, 0.95f, 1.f};
constexpr Vec4 kWhite{1.f};
// Card i takes entry i % 6, so the number of entries must stay in step with the 6 in buildCard.
constexpr Vec4 kTileColors[] = {{1.f, 0.6f, 0.3f, 1.f},  {0.35f, 0.75f, 0.5f, 1.f}, {0.4f, 0.6f, 0.95f, 1.f},
                                {0.85f, 0.45f, 0.55f, 1.f}, {0.6f, 0.5f, 0.9f, 1.f},  {0.3f, 0.75f, 0.8f, 1.f}};

// The layout on the 1080 x 1920 canvas.
constexpr float kHeaderBottom = 1560.f;  // cards scroll beneath the header
constexpr float kListBottom = 60.f;
// With kCardGap this makes a step of 270 + 34 = 304 units per card, used for both the card
// positions and the scroll height.
constexpr Vec2 kCardSize{960.f, 270.f};
constexpr float kCardGap = 34.f;
constexpr float kCorner = 40.f;

GameObject* rect(engine::Scene& scene, const char* name, GameObject* parent, Vec2 anchor, Vec2 at, Vec2 size,
                 Vec2 pivot = Vec2(0.5f)) {
  GameObject* o = scene.createObject(name, parent);
  o->addComponent<UiRect>(anchor, size, pivot)->setAnchoredPosition(at);
  return o;
}

UiImage* paint(GameObject* o, Vec4 color, const char* sprite = "") {
  auto* img = o->addComponent<UiImage>(color);
  img->sprite = sprite;
  // ModeMenu finds the tapped card from its rectangle, so the pictures need not take raycasts.
  img->raycastTarget = false;
  return img;
}

UiText* text(GameObject* o, const std::string& s, float size, Vec4 color, engine::TextAlign align) {
  auto* t = o->addComponent<UiText>(s, size);
  t->color = color;
  t->alignment = align;
  return t;
}

/// A rectangle with rounded corners: two crossing boxes and a disc in each corner.
void roundedPanel(engine::Scene& scene, GameObject* o, Vec2 size, float r, Vec4 color) {
  // For a card face of 960 x 270 with r = 40 the boxes are 960 x 190 and 880 x 270, and discs 80
  // wide sit at (+-440, +-95). The parts overlap, so a translucent colour would show the seams.
  rect(scene, "Across", o, Vec2(0.5f), {0.f, 0.f}, {size.x, size.y - 2.f * r})->addComponent<UiImage>(color)->raycastTarget = false;
  rect(scene, "Down", o, Vec2(0.5f), {0.f, 0.f}, {size.x - 2.f * r, size.y})->addComponent<UiImage>(color)->raycastTarget = false;
  for (int i = 0; i < 4; ++i) {
    // Bit 0 of i picks left or right, bit 1 bottom or top: i = 1 is the bottom right corner.
    const Vec2 c((i & 1 ? 1.f : -1.f) * (size.x * 0.5f - r), (i & 2 ? 1.f : -1.f) * (size.y * 0.5f - r));
    paint(rect(scene, "Corner", o, Vec2(0.5f), c, Vec2(2.f * r)), color, "circle");
  }
}

void buildCard(engine::Scene& scene, ModeMenu& menu, GameObject* list, const SceneEntry& e, int index, int level,
               bool last) {
  // At scroll 0 the first card's top is at 1520 and its centre at 1385; the second's top is at
  // 1216.
  const float top = kHeaderBottom - 40.f - static_cast<float>(index) * (kCardSize.y + kCardGap);
  GameObject* card = rect(scene, "Card", list, {0.5f, 0.f}, {0.f, top - kCardSize.y * 0.5f}, kCardSize);
  // The mark is 10 units larger than the face on each side, and its corner radius grows by the
  // same 10 so the gold rim keeps an even width.
  if (last) roundedPanel(scene, rect(scene, "Mark", card, Vec2(0.5f), {0.f, 0.f}, kCardSize + Vec2(20.f)),
                         kCardSize + Vec2(20.f), kCorner + 10.f, kGold);
  else roundedPanel(scene, rect(scene, "Shadow", card, Vec2(0.5f), {0.f, -12.f}, kCardSize), kCardSize, kCorner, kCardShadow);
  // Made after the mark or shadow, so it covers all of it but the rim or the lower strip.
  roundedPanel(scene, rect(scene, "Face", card, Vec2(0.5f), {0.f, 0.f}, kCardSize), kCardSize, kCorner, kCardFace);

  GameObject* tile = rect(scene, "Picture", card, {0.f, 0.5f}, {150.f, 0.f}, {226.f, 226.f});
  roundedPanel(scene, tile, {226.f, 226.f}, 34.f, kTileColors[index % 6] * Vec4(0.55f, 0.55f, 0.55f, 1.f));
  drawModeIcon(scene, rect(scene, "Icon", tile, Vec2(0.5f), {0.f, 0.f}, {226.f, 226.f}), e.mode);

  // The left-edge pivot starts the text at x = 300, clear of the picture, which ends at 150 + 113
  // = 263.
  text(rect(scene, "Title", card, {0.f, 0.5f}, {300.f, 52.f}, {620.f, 80.f}, {0.f, 0.5f}), std::string(e.title), 62.f,
       kWhite, engine::TextAlign::MiddleLeft);
  text(rect(scene, "Hint", card, {0.f, 0.5f}, {300.f, -18.f}, {620.f, 60.f}, {0.f, 0.5f}), std::string(e.hint), 40.f,
       kMist, engine::TextAlign::MiddleLeft);
  GameObject* pill = rect(scene, "Level", card, {0.f, 0.5f}, {300.f, -82.f}, {220.f, 54.f}, {0.f, 0.5f});
  // A radius of half the height leaves the crossing box no height, so the pill is a middle box
  // with round ends.
  roundedPanel(scene, pill, {220.f, 54.f}, 27.f, {0.27f, 0.29f, 0.45f, 1.f});
  text(rect(scene, "Number", pill, Vec2(0.5f), {0.f, 0.f}, {220.f, 54.f}), "LEVEL " + std::to_string(level), 34.f,
       kGold, engine::TextAlign::MiddleCenter);
  if (last)
    text(rect(scene, "LastPlayed", card, {1.f, 0.5f}, {-40.f, -82.f}, {300.f, 54.f}, {1.f, 0.5f}), "LAST PLAYED", 32.f,
         kGold, engine::TextAlign::MiddleRight);
  menu.cards.push_back({std::string(e.mode), card});
}

void buildHeader(engine::Scene& scene, GameObject* canvas) {
  GameObject* band = rect(scene, "Header", canvas, {0.5f, 1.f}, {0.f, 0.f}, {1080.f, 1920.f - kHeaderBottom}, {0.5f, 1.f});
  paint(band, kNight);
  text(rect(scene, "Title", band, {0.5f, 1.f}, {0.f, -175.f}, {1000.f, 170.f}), "TAMBLO", 150.f, kGold,
       engine::TextAlign::MiddleCenter);
  text(rect(scene, "Subtitle", band, {0.5f, 1.f}, {0.f, -290.f}, {1000.f, 70.f}), "Pick a game and tap to play", 46.f,
       kMist, engine::TextAlign::MiddleCenter);
}

}  // namespace

SceneProbe buildMenuScene(engine::Scene& scene, const SceneSettings& settings) {
  return buildMenu(scene, settings, playableScenes());
}

SceneProbe buildMenu(engine::Scene& scene, const SceneSettings& settings, const std::vector<const SceneEntry*>& cards) {
  scene.beginBuild();
  GameObject* cam = scene.createObject("Main Camera");
  cam->setTag("MainCamera");
  cam->addComponent<engine::Camera>()->backgroundColor = kNight;

  GameObject* canvas = scene.createObject("Canvas");
  canvas->addComponent<engine::Canvas>()->sortOrder = 100;
  // A few soft discs behind the cards.
  for (int i = 0; i < 5; ++i)
    paint(rect(scene, "Glow", canvas, {0.f, 0.f}, {120.f + 230.f * i, 260.f + 250.f * ((i * 3) % 5)}, Vec2(400.f)),
          {0.13f, 0.15f, 0.3f, 1.f}, "circle");
  GameObject* list = scene.createObject("Cards", canvas);
  auto* menu = scene.createObject("ModeMenu")->addComponent<ModeMenu>();
  menu->list = list;
  menu->open = settings.openScene;
  menu->quit = settings.quit;

  // One level number serves the whole menu, so each card shows the same level; 1 when none is
  // stored.
  const int level = scene.store().getInt(KeyName::Of(scene.services()).levelnumkey, 1);
  // 0 when nothing is stored, which matches no card because modeNumber never returns 0.
  const int last = lastModeNumber(scene);
  for (size_t i = 0; i < cards.size(); ++i)
    buildCard(scene, *menu, list, *cards[i], static_cast<int>(i), level, modeNumber(cards[i]->mode) == last);
  // Five cards need 5 * 304 + 40 = 1560 units against a view of 1500, so they scroll by 60; four
  // need 1256 and do not scroll.
  const float height = static_cast<float>(cards.size()) * (kCardSize.y + kCardGap) + 40.f;
  menu->maxScroll = std::max(0.f, height - (kHeaderBottom - kListBottom));
  buildHeader(scene, canvas);  // over the cards that scroll beneath it
  scene.endBuild();

  for (const auto* e : cards)
    if (modeNumber(e->mode) == last) menu->scrollIntoView(e->mode, kHeaderBottom, kListBottom);
  return {};
}

}  // namespace content
