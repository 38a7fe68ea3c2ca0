/*
 * Scales the current screen width into a shuttle step, caching nothing between calls.
 */
#include "race/ShuttleStep.h"

#include "engine/Scene.h"

float shuttle::Step(const engine::Scene& scene) { return scene.input().screenWidth() * kStepPerPixel; }
