#pragma once
// Marker on the walls a turtle walks between. No behaviour.

#include "engine/Component.h"

class TurtalWallTrigger : public engine::Component {};
