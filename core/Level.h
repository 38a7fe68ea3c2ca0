#pragma once
// Marks the root of a hand-made level layout, so that CreateLevel finds and removes the previous
// layout before it builds the next. No behaviour.

#include "engine/Component.h"

class Level : public engine::Component {};
