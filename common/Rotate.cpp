/*
 * Scales the turn by frame duration, so the speed does not depend on frame rate.
 */
#include "common/Rotate.h"

#include "engine/Scene.h"

void Rotate::update() { transform().rotate(eulerAngles * speed * scene().clock().deltaTime(), true); }
