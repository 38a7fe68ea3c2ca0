#pragma once
// Desktop convenience: the Return key presses the end screen's next button while it shows.

#include "engine/Component.h"

namespace content {

class ReturnPressesNext : public engine::Component {
 public:
  static constexpr const char* kKey = "Return";
  void update() override;
};

}  // namespace content
