/*
 * Collects a wall's fruits afresh from its object tree per call.
 */
#include "modes/collectslice/FruitsWall.h"

#include "engine/GameObject.h"
#include "modes/collectslice/Fruit.h"

std::vector<Fruit*> FruitsWall::GetAllFruit() { return gameObject().getComponentsInChildren<Fruit>(); }
