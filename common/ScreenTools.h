#pragma once
// A placeholder component some scenes carry; it does nothing.

#include "engine/Component.h"

class ScreenTools : public engine::Component {};
