#pragma once
// The coin counter at the top of the screen and the stored coin count. One per scene (on the
// counter), reached through `singleston`, set when it is created and cleared when it goes. The count
// lives in the store under KeyName::goldnumkey: every read and write goes there, so coins survive
// between runs and a fresh installation shows 0.

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Scene;
class UiText;
}  // namespace engine

class GoldManager : public engine::Component {
 public:
  static GoldManager* singleston;

  /// The text widget of the child named "Text", found when the counter starts.
  engine::Handle<engine::UiText> numText;

  /// The stored coin count (0 when absent).
  int goldNum() const;
  void setGoldNum(int value);
  /// goldNum := goldNum + value.
  void setGold(int value);

  /// The stored count of a scene's product, read and raised without a counter (a coin that lands
  /// while the scene is being torn down still counts).
  static int StoredGold(engine::Scene& scene);
  static void AddStoredGold(engine::Scene& scene, int value);

  static constexpr const char* kTextName = "Text";

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;
};
