#pragma once
// Marker on the push mode's traps: the push character checks for it. No behaviour.

#include "engine/Component.h"

class Trap : public engine::Component {};
