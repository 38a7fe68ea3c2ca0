/*
 * Selects the single axis about which RotateObject spins its object.
 */
#pragma once

#include <cstdint>

enum class RotationAxis : int32_t { X = 0, Y = 1, Z = 2 };
