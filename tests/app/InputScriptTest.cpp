/*
 * Checks the script parser, which returns either a list of timed input events or an error message
 * in one variant. One test follows a valid script through sorting and conversion; the other feeds
 * malformed texts and looks for the part of the message that locates or names the mistake.
 */
#include <gtest/gtest.h>

#include "app/InputScript.h"

using engine::InputEvent;

// The entry at 0.5 is written first but comes third, after the touch events at 0.2 and 0.4. A
// finger makes a down event a touch, its absence a mouse event. The stationary entry yields
// nothing and the key entry yields a press and a release, so seven entries still give seven
// events.
TEST(InputScript, ReadsMouseTouchAndKeyEventsInTimeOrder) {
  auto r = app::parseInputScript(R"([
    {"t": 0.5, "kind": "down", "x": 540, "y": 300},
    {"t": 0.2, "kind": "down", "x": 10, "y": 20, "finger": 1},
    {"t": 0.3, "kind": "stationary", "finger": 1},
    {"t": 0.4, "kind": "cancel", "finger": 1},
    {"t": 0.6, "kind": "move", "x": 600, "y": 310},
    {"t": 0.7, "kind": "up", "x": 600, "y": 310},
    {"t": 1.0, "kind": "key", "key": "Return"}
  ])");
  // std::get in the message runs only when the assertion fails, which is when the variant holds
  // the string.
  ASSERT_TRUE(std::holds_alternative<std::vector<app::ScriptEvent>>(r)) << std::get<std::string>(r);
  const auto& ev = std::get<std::vector<app::ScriptEvent>>(r);
  std::vector<InputEvent::Kind> kinds;
  for (const auto& e : ev) kinds.push_back(e.event.kind);
  using K = InputEvent::Kind;
  EXPECT_EQ(kinds, (std::vector<K>{K::TouchDown, K::TouchCancel, K::MouseDown, K::MouseMove, K::MouseUp, K::KeyDown,
                                   K::KeyUp}));
  EXPECT_EQ(ev[0].event.id, 1);
  EXPECT_EQ(ev[0].event.position, engine::Vec2(10, 20));
  EXPECT_EQ(ev[5].event.key, "Return");
  EXPECT_DOUBLE_EQ(ev[2].t, 0.5);
}

TEST(InputScript, RejectsMalformedFilesNamingTheEntryAndLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"", "line 1"},
      {"[\n{\"t\":0,\"kind\":\"down\",\"x\":1,\"y\":2},\n{\"t\":1,", "line 3"},
      {"{\"t\":0}", "list of events"},
      {"[\n  1\n]", "entry 1 (line 2)"},
      {"[{\"t\":0,\"kind\":\"down\",\"x\":1,\"y\":2},\n\n {\"t\":-1,\"kind\":\"up\",\"x\":1,\"y\":2}]", "entry 2 (line 3)"},
      {"[{\"t\":\"0\",\"kind\":\"down\",\"x\":1,\"y\":2}]", "\"t\""},
      {"[{\"t\":0,\"kind\":\"tap\",\"x\":1,\"y\":2}]", "unknown kind \"tap\""},
      {"[{\"t\":0,\"kind\":\"down\",\"x\":1}]", "\"x\" and \"y\""},
      {"[{\"t\":0,\"kind\":\"down\",\"x\":1,\"y\":1e300}]", "\"x\" and \"y\""},
      {"[{\"t\":0,\"kind\":\"cancel\"}]", "needs \"finger\""},
      {"[{\"t\":0,\"kind\":\"down\",\"x\":1,\"y\":2,\"finger\":-1}]", "\"finger\""},
      {"[{\"t\":0,\"kind\":\"down\",\"x\":1,\"y\":2,\"finger\":1.5}]", "\"finger\""},
      {"[{\"t\":0,\"kind\":\"key\"}]", "key name"},
      {"[{\"t\":0,\"kind\":\"key\",\"key\":\"W\",\"x\":3}]", "takes no"},
      {"[{\"t\":0,\"kind\":\"down\",\"x\":1,\"y\":2,\"button\":1}]", "unknown field \"button\""},
  };
  for (const Case& c : cases) {
    auto r = app::parseInputScript(c.text);
    ASSERT_TRUE(std::holds_alternative<std::string>(r)) << c.text;
    EXPECT_NE(std::get<std::string>(r).find(c.message), std::string::npos)
        << "input: " << c.text << "\nmessage: " << std::get<std::string>(r);
  }
}
