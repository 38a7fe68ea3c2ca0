#pragma once
// Marks an object that carries a pointer trail. It has no behaviour of its own.

#include "engine/Component.h"

class MouseTrail : public engine::Component {};
