#pragma once
// Platform class of the device the game runs on.

#include <cstdint>

enum class EuipmentType : int32_t { android = 0, ios = 1, pc = 2 };
