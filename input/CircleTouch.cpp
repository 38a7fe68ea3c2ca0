/*
 * Defines the class's static pointer, which starts out null.
 */
#include "input/CircleTouch.h"

CircleTouch* CircleTouch::singleton = nullptr;
