#pragma once
// The tutorial's guide zone near the start of the first levels. Only its presence is used so far: the
// bounce sensor never bounces a runner off it. The tutorial hints complete it in place.

#include "engine/Component.h"

class GuideTrigger : public engine::Component {};
