/*
 * Feeds argument lists to the option parser, which returns either filled options or an error
 * message, and checks values, defaults and refusals.
 */
#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

// Adds the program name as the first argument, as main would receive it, so the cases list only
// real options. The vector is taken by value, so the insertion leaves the caller's list unchanged.
std::variant<app::Options, std::string> parse(std::vector<const char*> args) {
  args.insert(args.begin(), "tamblo");
  return app::parseOptions(static_cast<int>(args.size()), args.data());
}

}  // namespace

TEST(Options, ReadsEveryFlagOfBothRunners) {
  auto r = parse({"--headless", "--mode", "empty", "--level=4", "--seed", "99", "--frames", "120", "--input", "in.json",
                  "--data-dir", "/tmp/d", "--frame-seconds", "0.02", "--autoplay", "--window", "720x1280",
                  "--screenshot", "shot.png", "--look", "off"});
  ASSERT_TRUE(std::holds_alternative<app::Options>(r)) << std::get<std::string>(r);
  const auto& o = std::get<app::Options>(r);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.mode, "empty");
  EXPECT_EQ(o.level, 4);
  EXPECT_EQ(o.seed, 99u);
  // The argument is the length in seconds used when none was given. Here --frames wins, so the
  // result is 120 and not the 600 that 10 s would make.
  EXPECT_EQ(o.frameCount(10), 120);
  EXPECT_EQ(o.inputFile, "in.json");
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_DOUBLE_EQ(o.frameSeconds, 0.02);
  EXPECT_TRUE(o.autoplay);
  EXPECT_EQ(o.windowWidth, 720);
  EXPECT_EQ(o.windowHeight, 1280);
  EXPECT_EQ(o.screenshotFile, "shot.png");
  EXPECT_FALSE(o.look);
}

TEST(Options, DefaultsAndSecondsBecomeFrames) {
  auto d = std::get<app::Options>(parse({}));
  EXPECT_FALSE(d.headless);
  EXPECT_EQ(d.level, 0);
  EXPECT_TRUE(d.look);
  EXPECT_DOUBLE_EQ(d.frameSeconds, 1.0 / 60.0);
  EXPECT_EQ(d.frameCount(10), 600);
  auto s = std::get<app::Options>(parse({"--seconds", "2"}));
  // 2 s at 1/60 s per frame is 120 frames; the given length replaces the 10 s default.
  EXPECT_EQ(s.frameCount(10), 120);
}

TEST(Options, RejectsBadOptionsNamingThem) {
  struct Case {
    std::vector<const char*> args;
    const char* named;
  };
  // A number has to be valid to its last character, so 3x fails, and 1e3 is refused as a frame
  // count. When --frames and --seconds are both given, the message names --seconds.
  const Case cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"--level"}, "--level"},
      {{"--level", "-1"}, "--level"},
      {{"--level", "3x"}, "--level"},
      {{"--seed", "-5"}, "--seed"},
      {{"--frames", "1e3"}, "--frames"},
      {{"--seconds", "nan"}, "--seconds"},
      {{"--frame-seconds", "0"}, "--frame-seconds"},
      {{"--mode", "nowhere"}, "--mode"},
      {{"--window", "100"}, "--window"},
      {{"--window", "0x5"}, "--window"},
      {{"--frames", "5", "--seconds", "1"}, "--seconds"},
      {{"--headless=yes"}, "--headless"},
      {{"--input", ""}, "--input"},
      {{"--look", "dim"}, "--look"},
      {{"--look"}, "--look"},
  };
  for (const Case& c : cases) {
    auto r = parse(c.args);
    ASSERT_TRUE(std::holds_alternative<std::string>(r)) << c.named;
    EXPECT_NE(std::get<std::string>(r).find(c.named), std::string::npos) << std::get<std::string>(r);
  }
}
