// The autoplayers' finger: each gesture reaches the input as a real finger's touches would, frame by
// frame, and a new gesture never continues an old finger.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "content/common/SyntheticFinger.h"
#include "engine/Input.h"

namespace {

// One frame: the finger queues, the input applies; returns what a reader sees that frame.
std::string frame(engine::Input& in, content::SyntheticFinger& f) {
  // The update must come before applyFrame, or the queued touch would be seen one frame late.
  f.update();
  in.applyFrame();
  std::string s;
  for (const auto& t : in.touches()) {
    // The phase's numeric value is the index, so the letters have to keep the order of
    // engine::TouchPhase.
    static const char* kPhase[] = {"B", "M", "S", "E", "C"};
    char buf[48];
    // Coordinates are cut to whole numbers. The gestures below are chosen to land on them: 0 to
    // 100 in 2 steps gives 50 and 100, and 0 to 30 in 3 steps gives 10, 20 and 30.
    std::snprintf(buf, sizeof buf, "%s(%d,%d)", kPhase[static_cast<int>(t.phase)], static_cast<int>(t.position.x),
                  static_cast<int>(t.position.y));
    s += buf;
  }
  return s;
}

// Gives one entry per frame, with an empty string where no touch exists.
std::vector<std::string> run(engine::Input& in, content::SyntheticFinger& f, int frames) {
  std::vector<std::string> seen;
  for (int i = 0; i < frames; ++i) seen.push_back(frame(in, f));
  return seen;
}

}  // namespace

TEST(SyntheticFinger, GesturesArriveFrameByFrame) {
  struct Case {
    const char* name;
    void (*start)(content::SyntheticFinger&);
    std::vector<std::string> seen;
  };
  const std::vector<Case> cases = {
      {"tap", [](content::SyntheticFinger& f) { f.tap({10, 20}); }, {"B(10,20)", "E(10,20)", ""}},
      {"held tap", [](content::SyntheticFinger& f) { f.tap({10, 20}, 3); },
       {"B(10,20)", "S(10,20)", "S(10,20)", "E(10,20)", ""}},
      {"stroke", [](content::SyntheticFinger& f) { f.stroke({0, 0}, {100, 40}, 2); },
       {"B(0,0)", "M(50,20)", "M(100,40)", "E(100,40)", ""}},
      {"press and drag", [](content::SyntheticFinger& f) {
         // Both calls come before any frame runs, yet the press still gets its own frame at the
         // start point before the drag moves.
         f.press({0, 0});
         f.dragTo({30, 0}, 3);
       },
       {"B(0,0)", "M(10,0)", "M(20,0)", "M(30,0)", "S(30,0)"}},
  };
  for (const auto& c : cases) {
    engine::Input in;
    content::SyntheticFinger f(in);
    c.start(f);
    // The expected list sets the number of frames. A closing empty entry checks that the finger is
    // gone after its end; the drag closes with a stationary touch, as nothing has released it.
    EXPECT_EQ(run(in, f, static_cast<int>(c.seen.size())), c.seen) << c.name;
  }
}

TEST(SyntheticFinger, HeldFingerLiftsOnReleaseAndANewGestureUsesANewFinger) {
  engine::Input in;
  content::SyntheticFinger f(in);
  // A press has no end of its own: the finger stays busy until release() has gone through a frame.
  f.press({5, 5});
  frame(in, f);
  const int first = in.touch(0).fingerId;
  EXPECT_TRUE(f.busy());
  f.release();
  EXPECT_EQ(frame(in, f), "E(5,5)");
  EXPECT_FALSE(f.busy());
  f.tap({7, 7});
  frame(in, f);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_NE(in.touch(0).fingerId, first);
}

TEST(SyntheticFinger, CancelLiftsAFingerMidStroke) {
  engine::Input in;
  content::SyntheticFinger f(in);
  f.stroke({0, 0}, {100, 0}, 10);
  // Three of the stroke's frames are played, so the finger is down and on its way when it is
  // cancelled.
  run(in, f, 3);
  f.cancel();
  // No update() runs here: cancel() itself has queued the lift, and applying the input is enough
  // to deliver it.
  in.applyFrame();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).phase, engine::TouchPhase::Ended);
  EXPECT_FALSE(f.busy());
  in.applyFrame();
  EXPECT_EQ(in.touchCount(), 0);
}

TEST(SyntheticFinger, TwoFingersOfOneBotHoldTogetherUnderTheirOwnIds) {
  engine::Input in;
  // The thumb gets its own number so that its ids keep apart from the stick's.
  content::SyntheticFinger stick(in), thumb(in, 100000);
  stick.press({10, 10});
  thumb.press({90, 10});
  for (int i = 0; i < 3; ++i) {
    stick.update();
    thumb.update();
    in.applyFrame();
    if (i == 0) {
      stick.tap({10, 10});  // each finger starts new gestures; their ids still never meet
      thumb.tap({90, 10});
    }
  }
  // After the third frame each finger has exactly one touch left.
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_NE(in.touch(0).fingerId, in.touch(1).fingerId);
}
