// The front screen: its cards follow the scene table, a tap opens a mode and a drag only scrolls, the
// mode played last is marked across runs, and leaving a mode through its back control reports nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/SceneHost.h"
#include "content/common/BackControl.h"
#include "content/common/SceneRegistry.h"
#include "content/menu/LastMode.h"
#include "content/menu/MenuScene.h"
#include "content/menu/ModeMenu.h"
#include "core/GameStatusManager.h"
#include "core/KeyName.h"
#include "engine/FileStore.h"
#include "engine/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "support/LongRun.h"
#include "engine/ui/UiRect.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

struct Menu {
  engine::MemoryServices services;
  engine::Scene scene{services.services};
  std::vector<std::string> opened;
  bool quit = false;
  content::ModeMenu* menu = nullptr;

  explicit Menu(const std::vector<const content::SceneEntry*>& cards = content::playableScenes()) {
    content::SceneSettings s;
    s.openScene = [this](std::string_view m) { opened.emplace_back(m); };
    s.quit = [this] { quit = true; };
    content::buildMenu(scene, s, cards);
    menu = scene.find("ModeMenu")->getComponent<content::ModeMenu>();
    frames(1);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) scene.tick(kFrame);
  }
  engine::Vec2 cardCentre(size_t i) const {
    return menu->cards[i].object->getComponent<engine::UiRect>()->screenRect().center();
  }
  /// A finger from `from` to `to` over `steps` frames.
  void swipe(engine::Vec2 from, engine::Vec2 to, int steps) {
    scene.input().touchDown(3, from);
    frames(1);
    for (int i = 1; i <= steps; ++i) {
      scene.input().touchMove(3, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
      frames(1);
    }
    scene.input().touchUp(3, to);
    frames(2);
  }
};

/// Ten stand-in modes, more than fit on one screen.
std::vector<content::SceneEntry> manyModes() {
  static const char* names[] = {"m0", "m1", "m2", "m3", "m4", "m5", "m6", "m7", "m8", "m9"};
  std::vector<content::SceneEntry> entries;
  for (const char* n : names) entries.push_back({n, "", nullptr, n, "a hint"});
  return entries;
}

}  // namespace

TEST(ModeMenu, CardsFollowTheSceneTableInOrder) {
  std::vector<std::string> expected;
  for (const auto& e : content::sceneEntries())
    if (!e.title.empty()) expected.emplace_back(e.mode);
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(expected.front(), "race");
  Menu m;
  std::vector<std::string> shown;
  for (const auto& c : m.menu->cards) shown.push_back(c.mode);
  EXPECT_EQ(shown, expected);
  for (const auto& e : content::sceneEntries())  // developer scenes and the menu itself get no card
    if (e.title.empty()) {
      EXPECT_EQ(std::count(shown.begin(), shown.end(), std::string(e.mode)), 0) << e.mode;
    }
}

TEST(ModeMenu, ATapOpensTheCardsModeAndADragOnlyScrolls) {
  const auto modes = manyModes();
  std::vector<const content::SceneEntry*> cards;
  for (const auto& e : modes) cards.push_back(&e);
  Menu m(cards);
  ASSERT_GT(m.menu->maxScroll, 0.f);

  // A drag up across several cards scrolls the column with the finger and opens nothing.
  const engine::Vec2 second = m.cardCentre(1);
  m.swipe(second, second + engine::Vec2(0.f, 400.f), 8);
  EXPECT_TRUE(m.opened.empty());
  EXPECT_NEAR(m.menu->scroll(), 400.f, 1.f);
  EXPECT_NEAR(m.cardCentre(1).y, second.y + 400.f, 1.f);
  // Dragged far past the end, the column stops at its last card.
  m.swipe({540.f, 300.f}, {540.f, 1500.f}, 4);
  m.swipe({540.f, 300.f}, {540.f, 1500.f}, 4);
  EXPECT_FLOAT_EQ(m.menu->scroll(), m.menu->maxScroll);

  // A tap (a few pixels of wobble) on a card opens that mode, once.
  const engine::Vec2 c = m.cardCentre(9);
  m.swipe(c, c + engine::Vec2(6.f, -5.f), 2);
  EXPECT_EQ(m.opened, std::vector<std::string>{"m9"});
  // A press off every card opens nothing; the mouse works as a finger does.
  m.scene.input().mouseDown({540.f, 1700.f});
  m.frames(1);
  m.scene.input().mouseUp({540.f, 1700.f});
  m.frames(1);
  EXPECT_EQ(m.opened.size(), 1u);
}

TEST(ModeMenu, EscapeInTheMenuQuits) {
  Menu m;
  m.scene.input().keyPress("Escape");
  m.frames(1);
  EXPECT_TRUE(m.quit);
}

TEST(ModeMenu, TheModePlayedLastIsMarkedInTheNextRun) {
  const auto dir = std::filesystem::temp_directory_path() / "tamblo-menu-last";
  std::filesystem::remove_all(dir);
  {  // a first run plays the race
    engine::FileStore store(dir);
    engine::MemoryAnalytics analytics;
    engine::Services services{&store, &analytics, "Tamblo", dir.string()};
    app::SceneHost host(services, 1, {});
    host.open(*content::findScene("race"));
    store.flush();
  }
  engine::FileStore store(dir);  // the next run reads it from disk
  engine::MemoryAnalytics analytics;
  engine::Services services{&store, &analytics, "Tamblo", dir.string()};
  engine::Scene scene(services);
  content::buildMenuScene(scene, {});
  EXPECT_EQ(content::lastModeNumber(scene), content::modeNumber("race"));
  auto* menu = scene.find("ModeMenu")->getComponent<content::ModeMenu>();
  for (const auto& c : menu->cards)
    EXPECT_EQ(c.object->findChild("Mark") != nullptr, c.mode == "race") << c.mode;
  std::filesystem::remove_all(dir);
}

TEST(SceneHost, BackFromAModeInPlayReportsNothingAndKeepsTheLevel) {
  engine::MemoryServices services;
  app::SceneHost host(services.services, 1, {.level = 3});
  host.open(*content::findScene("race"));
  auto tick = [&](int n) {
    for (int i = 0; i < n; ++i) {
      host.scene().tick(kFrame);
      host.applyRequests();
    }
  };
  tick(2);
  host.scene().input().touchDown(0, {540.f, 700.f});  // tap to start
  tick(2);
  host.scene().input().touchUp(0, {540.f, 700.f});
  tick(30);
  ASSERT_EQ(GameStatusManager::singleton->gameState, GameState::Play);
  const size_t reports = services.analytics.reports.size();

  // A press on the back control: the race never sees it, and the menu opens after that frame.
  const engine::Vec2 back = content::BackControl::kCentre;
  host.scene().input().touchDown(1, back);
  host.scene().tick(kFrame);
  EXPECT_EQ(GameStatusManager::singleton->gameState, GameState::Play);
  EXPECT_TRUE(host.applyRequests());
  EXPECT_EQ(host.entry().mode, "menu");
  EXPECT_EQ(services.analytics.reports.size(), reports);
  EXPECT_EQ(services.store.getInt(KeyName::Of(services.services).levelnumkey, 0), 3);
  EXPECT_EQ(GameStatusManager::singleton, nullptr);
}

TEST(SceneHost, RoundTripsThroughEveryModeFreeEverything) {
  TAMBLO_LONG_RUN();
  engine::MemoryServices services;
  app::SceneHost host(services.services, 1, {.autoplay = true});
  const auto modes = content::playableScenes();
  int objects = 0, bodies = 0;
  for (int round = 0; round <= 50; ++round) {
    host.open(*modes[static_cast<size_t>(round) % modes.size()]);
    for (int i = 0; i < 90; ++i) host.scene().tick(kFrame);  // into play: the bot taps to start
    host.open(*content::findScene("menu"));
    host.scene().tick(kFrame);
    if (round == 0) {  // the menu's baseline, once a last mode is marked
      objects = engine::GameObject::liveCount();
      bodies = engine::Rigidbody::liveCount();
      continue;
    }
    ASSERT_EQ(engine::GameObject::liveCount(), objects) << "round " << round;
    ASSERT_EQ(engine::Rigidbody::liveCount(), bodies) << "round " << round;
  }
}

TEST(SceneHost, TheArenasBackKeyQuitsWhenStartedDirectlyAndReturnsWhenStartedFromTheMenu) {
  engine::MemoryServices services;
  auto escape = [](app::SceneHost& host) {
    host.scene().input().keyPress("Escape");
    host.scene().tick(kFrame);
  };
  {  // `--mode arena`: the back key quits, as the arena asks
    app::SceneHost host(services.services, 1, {});
    host.open(*content::findScene("arena"));
    host.scene().tick(kFrame);
    escape(host);
    EXPECT_TRUE(host.quitRequested());
    EXPECT_FALSE(host.applyRequests());
  }
  {  // from the menu: the same key goes back to the menu
    app::SceneHost host(services.services, 1, {});
    host.open(*content::findScene("menu"));
    host.scene().tick(kFrame);
    auto* menu = host.scene().find("ModeMenu")->getComponent<content::ModeMenu>();
    menu->open("arena");
    ASSERT_TRUE(host.applyRequests());
    ASSERT_EQ(host.entry().mode, "arena");
    host.scene().tick(kFrame);
    escape(host);
    EXPECT_FALSE(host.quitRequested());
    EXPECT_TRUE(host.applyRequests());
    EXPECT_EQ(host.entry().mode, "menu");
    // In the menu the back key quits the game.
    escape(host);
    EXPECT_TRUE(host.quitRequested());
  }
}
