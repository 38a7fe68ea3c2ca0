#pragma once
// The level-spine test scene lives with the core tests; this name is kept for the suites that use it.
#include "core/SpineFixture.h"
