#pragma once
// Marks the object under which the bounce-cube runner's character and its column live. No behaviour.

#include "engine/Component.h"

class PlayerParent : public engine::Component {};
