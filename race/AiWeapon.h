#pragma once
// Marks a runner's weapon; it has no behaviour of its own.

#include "engine/Component.h"

class AiWeapon : public engine::Component {};
