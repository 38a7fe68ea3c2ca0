#pragma once
// The floating name label of a racer's skin: a first name from a fixed table of 81, never one that
// another visible label already shows, and one of ten flags.

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Transform.h"
#include "engine/render/Labels.h"

class AiChangName : public engine::Component {
 public:
  /// How many of the flag images a pick draws from.
  static constexpr int kFlagChoices = 10;
  /// The name table, in index order.
  static const std::vector<std::string>& NameTable();

  /// Where the name is shown. Setting.
  engine::Handle<engine::TextLabel> playerNameText;
  /// The flag images; at least kFlagChoices. Setting.
  std::vector<std::shared_ptr<const engine::Sprite>> sprites;
  /// The name table, filled when the component is created.
  std::vector<std::string> names;
  /// Shows the flag; the label's own, taken when the component is created.
  engine::Handle<engine::SpriteRenderer> spriteRenderer;
  /// The name this label shows now.
  std::string playerName = "Aiden";

  /// Picks a flag and a name that no active label of the scene shows.
  void SetMyNameAndFlag();
  /// Picks a name that none of `aiChangNames` (this one included) shows now. When every name of
  /// the table is taken the label keeps its name rather than drawing for ever.
  void SetMyName(const std::vector<AiChangName*>& aiChangNames);

  void awake() override;
};
