#pragma once
// Direction of a swipe and of a letter marker on the swipe-the-letter track.

#include <cstdint>

enum class EDirect : int32_t { Up = 0, Down = 1, Left = 2, Right = 3 };
