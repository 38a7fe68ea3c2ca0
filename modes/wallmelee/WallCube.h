#pragma once
// Marks a visible cube of a wall (a wall course's or a panel wall's). No behaviour: the walls that
// fade as passed look their cubes up by this marker.

#include "engine/Component.h"

class WallCube : public engine::Component {};
