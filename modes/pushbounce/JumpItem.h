#pragma once
// A one-shot trigger: when its body enters, it runs the scene actions named in
// `onTriggerEnterActions` (the list the hook's own name cannot hold in C++) and goes.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Rigidbody;
}

class JumpItem : public engine::Component {
 public:
  /// Scene actions run on entry. Setting.
  std::vector<std::string> onTriggerEnterActions;
  /// The only body that sets it off. Setting.
  engine::Handle<engine::Rigidbody> triggerBody;

  void onTriggerEnter(engine::Collider& other) override;

 private:
  bool used_ = false;
};
