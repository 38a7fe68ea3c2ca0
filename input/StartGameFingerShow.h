#pragma once
// Marks the start screen's finger picture. It has no behaviour of its own: FingerLeftAndRight sweeps
// the picture and shows it while the level waits for the first tap.

#include "engine/Component.h"

class StartGameFingerShow : public engine::Component {};
