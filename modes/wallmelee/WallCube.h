#pragma once
// Marks a visible cube of a wall: a wall course's, a panel wall's, or a wall that knocks down the
// column of caught cubes. No behaviour of its own: the walls look their cubes up by this marker.

#include "engine/Component.h"

class WallCube : public engine::Component {};
