#pragma once
// One panel of a panel wall (SwordBarrierWall). Its label says what it does to the sword count: "+N"
// adds N, "XN" multiplies by N, "??" adds a random amount. The sword runner passing it applies it,
// if the wall is not used yet; then the wall is used and the panel goes.
//
// The course makes panels trigger volumes, so that the runner runs through them; a panel reacts to a
// body entering it exactly as to a contact beginning.

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class GameObject;
class TextLabel;
}  // namespace engine
class SwordBarrierWall;

class WallItem : public engine::Component {
 public:
  /// The panel's number N. Setting.
  int addNum = 0;
  /// 0 = add N, 1 = multiply by N, 2 = add a random amount. Setting.
  int addType = 1;
  /// The first text on the panel's object or its descendants, looked up when the object is created.
  engine::Handle<engine::TextLabel> showText;
  /// On the panel's object or its ancestors, looked up when the object is created.
  engine::Handle<SwordBarrierWall> swordBarrierWall;

  void awake() override;
  /// Shows the label.
  void start() override;
  void onCollisionEnter(const engine::Collision& collision) override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  /// A body on the "Player" layer reached the panel.
  void Reached(engine::GameObject& body);
};
