#pragma once
// The brain of a friendly runner released by a burst wall. For now a marker that the walls count
// (Wall::GetAiPlayerNum); the runner's following of the fighter comes with the fighter's own mode.

#include "engine/Component.h"

class RodBeatAi : public engine::Component {};
