#pragma once
// Marker component on a racer's bullet display; it has no behaviour.

#include "engine/Component.h"

class PlayerBullets : public engine::Component {};
