#pragma once
// A wall of cubes across the push course, with its cost shown on a label. The first touch of a cube
// with a burst template blasts the whole wall once: every cube turns dynamic and tumbles away, plays
// its burst and goes 10 s later, and the label is cleared.

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Template.h"

namespace engine {
class TextLabel;
}

class QuilloPushWall : public engine::Component {
 public:
  /// Blasted cubes are removed this long after the blast, seconds.
  static constexpr float kCubeLifetime = 10.f;

  /// Label shown on the wall. Setting.
  std::string sTextValue;
  /// True once the wall has been blasted; never cleared.
  bool IfBlast = false;
  /// The first text label on the wall or its descendants, found when it starts.
  engine::Handle<engine::TextLabel> text;

  /// Blasts the wall with a cube's burst template; nothing when already blasted or without one.
  void Blast(const engine::Template* BlastObject);
  /// Bursts every cube where it stands (no fall, label kept), once.
  void BlastEveryCube();
  /// Sets IfBlast and bursts every cube, each removed 10 s later.
  void BlastEveryCubeDeal();
  bool GetIfBlast() const { return IfBlast; }

  void start() override;
};
