/*
 * Defines the shared pointer, null until a ShowHintStep awakes.
 */
#include "drawing/ShowHintStep.h"

ShowHintStep* ShowHintStep::singleton = nullptr;
