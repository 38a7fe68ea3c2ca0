#pragma once
// Status of the gesture a controller follows.

#include <cstdint>

enum class MouseStatus : int32_t {
  Start = 0,     // a touch or press began (also when it was taken as the tap-to-start)
  Touching = 1,  // any later poll while held
  End = 2,       // released (initial)
};
