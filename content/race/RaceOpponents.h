#pragma once
// The drawing race's computer opponents and the racers' shared extras.
//
// An opponent is the race runner (RaceRunner.h) retagged "AiPlayer", with eyes (AiRayObstacle, a
// fan of rays on the "Obstacle" layer), its own stroke builder (AiDrawStep), a bag of bullets drawn on
// its back, several skins (a shirt colour and a hat each) of which PlayerSkin shows one, and in each
// skin a floating name label with a flag of coloured stripes. Every racer also wears the leader's
// crown, which the ranking shows on the leader only.

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
class Camera;
class GameObject;
class Scene;
class SpriteRenderer;
class TextLabel;
struct Sprite;
struct Template;
}  // namespace engine

class AiChangName;
class PlayerAcard;

namespace content {

/// The opponents' physics layer: the one rays skip by default (see Physics.h).
inline constexpr int kOpponentLayer = 2;
/// The layer of the opponents' drawn steps: they meet the opponents, not the player's racer.
inline constexpr int kOpponentStepLayer = 12;

/// The flags of the name labels (more than the ten a label draws from).
const std::vector<std::shared_ptr<const engine::Sprite>>& raceFlags();

/// Adds the bag of bullets on the back and the crown above the head to a racer built from the
/// runner template (call inside the scene's build scope, before the racer wakes).
void addRacerExtras(engine::GameObject& racer);

/// Registers the opponent template ("Opponent") and returns it.
const engine::Template* opponentTemplate(engine::Scene& scene);

/// Lays out the racers' name tags on the screen each frame, the way a phone player reads them: one
/// row per racer over its head (flag, name, rank; the player's racer shows its rank alone, in
/// gold), a fixed size on the screen whatever the racer's distance, never over the HUD band at the
/// top, never over one another (a tag that would land on another moves up, aside or down; one that
/// fits nowhere fades out), drawn over the scenery. Tags of racers off the screen or far behind the
/// player's racer fade out, and every tag fades out once the race is over. The tags move and fade
/// smoothly.
class RaceNameTags : public engine::Component {
 public:
  /// Screen rectangle of a tag, logical pixels (origin bottom-left, y up).
  struct Box {
    engine::Vec2 min{0.f}, max{0.f};
    bool overlaps(const Box& o, float gap) const {
      return min.x < o.max.x + gap && o.min.x < max.x + gap && min.y < o.max.y + gap && o.min.y < max.y + gap;
    }
  };
  /// One racer's tag as laid out this frame.
  struct Tag {
    engine::Handle<PlayerAcard> racer;
    engine::Handle<AiChangName> names;  // the shown skin's name label, found again when the skin changes
    Box box;            // where the tag is shown now (smoothed)
    float alpha = 0.f;  // shown now, 0..1 (smoothed)
    bool wanted = false;  // the layout found it a place this frame
    bool placed = false;  // has been shown since it last faded out
    engine::Vec2 wantMin{0.f};  // where the racer alone would put the tag (last frame)
  };

  // --- Settings (sizes are fractions of the screen height) ---
  /// The HUD widgets' root: its active top-anchored children make the band tags keep out of.
  engine::Handle<engine::GameObject> hud;
  /// Height of a name line, and of a rank number.
  float nameHeight = 0.026f;
  float rankHeight = 0.032f;
  /// Height of a flag (its width is 1.5 times that).
  float flagHeight = 0.022f;
  /// Where a tag sits: this far above the racer's feet in the world (clear of the crown) ...
  float anchorHeight = 1.85f;
  /// ... and this much space is kept between tags and below the HUD band.
  float spacing = 0.009f;
  /// Half the width of a racer's figure, world units: the opponents' tags keep off the player's.
  float figureHalfWidth = 0.35f;
  /// A racer this far (world units along the track) behind the player's racer starts to fade,
  /// and is gone at `hideBehind`.
  float fadeBehind = 6.f;
  float hideBehind = 10.f;
  /// Smoothing rates, per second.
  float moveRate = 14.f;
  float fadeRate = 8.f;
  /// The HUD band never takes more than this share of the screen height.
  float maxBand = 0.3f;

  /// Rescans the racers (also done by itself every second).
  void refresh();
  /// Lays the tags out for the current camera and writes the labels.
  void layout(float dt);
  const std::vector<Tag>& tags() const { return tags_; }
  /// Screen y (logical pixels) under which tags stay.
  float bandBottom() const;
  /// Width of a line of text at a line height of `size`, as the game's bold font draws it (close).
  static float estimateWidth(const std::string& text, float size);

  void start() override;
  void lateUpdate() override;

 private:
  std::vector<Tag> tags_;
  float sinceScan_ = 0.f;
};

}  // namespace content
