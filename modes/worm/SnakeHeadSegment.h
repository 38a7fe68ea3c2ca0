#pragma once
// The worm's head. Minimal form: marks the head's object; the worm body work completes it in place.

#include "engine/Component.h"

class SnakeHeadSegment : public engine::Component {};
