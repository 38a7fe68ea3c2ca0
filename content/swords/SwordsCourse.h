#pragma once
// The sword course in the scene: the ground and side walls, the panel walls ("+N" green, "XN" blue,
// "??" purple), the "Wall" blocks, the fruit walls (a frame of apples with the trigger in front), the
// finish line with its fireworks. SwordsLevel builds it from the stored level and renews it, and the
// runner with it, on a restart; it also moves the progress slider with the runner.

#include <vector>

#include "content/swords/SwordsLayout.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class GameObject;
class TextLabel;
}  // namespace engine
class SwordsPlayerAcard;

namespace content {

/// Name of the scene action the finish line runs: the fireworks go off.
inline constexpr const char* kSwordsFireworksAction = "swords.fireworks";

/// What the course offers the eye, for the autoplayer: it reads these only through the screen.
struct SwordsCourseView {
  std::vector<engine::Handle<engine::TextLabel>> panelLabels;
  std::vector<engine::Handle<engine::GameObject>> blocks;
  engine::Handle<engine::GameObject> leftWall, rightWall;
};

class SwordsLevel : public engine::Component {
 public:
  /// The object holding the runner and the finish line (the finish line finds the runner below it).
  engine::Handle<engine::GameObject> world;
  engine::Handle<SwordsPlayerAcard> runner;

  /// Destroys the course and builds the one of the stored level.
  void Rebuild();
  /// The restart of the mode: the common restart, a new course, the runner back at the start with a
  /// fresh ring of the starting count.
  void Restart();
  /// The finish line's fireworks go off.
  void PlayFireworks();

  const SwordsLayout& layout() const { return layout_; }
  const SwordsCourseView& view() const { return view_; }
  /// Changes whenever the course is rebuilt.
  int version() const { return version_; }

  /// Builds the first course (the stored level is known once the managers are up).
  void start() override;
  void update() override;

 private:
  void BuildFinish();
  SwordsLayout layout_;
  SwordsCourseView view_;
  engine::Handle<engine::GameObject> course_, finish_;
  int version_ = 0;
};

}  // namespace content
