#pragma once
// Publishes the scene's one active gesture controller, chosen when the scene starts, so readers
// (stroke capture, finger hint, restart) reach it without knowing its subclass.

#include "engine/Component.h"
#include "engine/Handle.h"

class InputPub;

class InputManager : public engine::Component {
 public:
  static InputManager* singleton;

  /// The active controller; the last active one found when the scene starts.
  engine::Handle<InputPub> inputPub;

  void awake() override;
  void start() override;
  void onDestroy() override;
};
