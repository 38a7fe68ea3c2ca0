#pragma once
// A cube of the walls that knock down the column of caught cubes. A marker with no behaviour of its own.

#include "engine/Component.h"

class WallCube : public engine::Component {};
